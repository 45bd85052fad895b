#pragma once

#include <array>
#include <stdexcept>
#include <string>

namespace Engine {

/// The base of our exceptions. It remembers the call stack from which it was thrown.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message);

    /// One line a frame, innermost first.
    std::string StackTrace() const;

private:
    std::array<void*, 24> _frames{};
    int _depth;
};

// clang-format off
struct ArgumentError : Error { using Error::Error; };
struct FormatError : Error { using Error::Error; };  ///< Text or bytes that are not what they should be.
struct InvalidCastError : Error { using Error::Error; };
struct InvalidOperationError : Error { using Error::Error; };
struct IoError : Error { using Error::Error; };
struct NotImplementedError : Error { using Error::Error; };
struct NullReferenceError : Error { using Error::Error; };
struct OutOfRangeError : Error { using Error::Error; };
// clang-format on

/// The stack trace of one of our exceptions; empty for any other.
std::string StackTraceOf(const std::exception& error);

/// What the exception being handled says, and where it was thrown from where that is known.
struct CaughtError {
    std::string Text;        ///< "unknown exception (int)" for one that is no `std::exception`.
    std::string StackTrace;  ///< Empty but for our own exceptions.
};

/// Describes the exception being handled. Only inside a `catch` block.
CaughtError DescribeCaught();

/// The C++ name of a type or symbol, from the compiler's mangled one.
std::string Demangle(const char* mangled);

}  // namespace Engine
