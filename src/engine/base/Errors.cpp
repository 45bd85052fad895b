/*
 * Records raw return addresses when an `Error` is made, and looks up their names only when the
 * trace is asked for.
 */
#include "engine/base/Errors.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/format.h>

#include <memory>

namespace Engine {

Error::Error(const std::string& message)
    : std::runtime_error(message), _depth(backtrace(_frames.data(), static_cast<int>(_frames.size()))) {}

std::string Error::StackTrace() const {
    std::string trace;
    // Frame 0 is the constructor of `Error` itself, so it is left out.
    for (int i = 1; i < _depth; ++i) {
        Dl_info symbol{};
        // A frame whose symbol `dladdr` cannot name is shown as its address.
        const bool named = dladdr(_frames[i], &symbol) != 0 && symbol.dli_sname != nullptr;
        trace += fmt::format("  at {}\n", named ? Demangle(symbol.dli_sname) : fmt::format("{}", _frames[i]));
    }
    return trace;
}

std::string StackTraceOf(const std::exception& error) {
    const auto* ours = dynamic_cast<const Error*>(&error);
    return ours ? ours->StackTrace() : std::string();
}

CaughtError DescribeCaught() {
    try {
        // Rethrowing lets the handlers below sort the exception by type; with none being handled,
        // this would end the program.
        throw;
    } catch (const std::exception& error) {
        return {error.what(), StackTraceOf(error)};
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        return {fmt::format("unknown exception ({})", type ? Demangle(type->name()) : "?"), {}};
    }
}

std::string Demangle(const char* mangled) {
    // The result is null for a name that is not mangled, such as "main", which is then returned as
    // it is.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr), free);
    return name ? name.get() : mangled;
}

}  // namespace Engine
