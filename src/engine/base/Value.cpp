#include "engine/base/Value.h"

#include "engine/base/Text.h"

namespace Engine {
namespace {

/// `placeholder` is what stands between the braces.
std::string Expand(std::string_view placeholder, const Values& args) {
    const size_t colon = placeholder.find(":F");
    const auto index = ParseNumber<size_t>(placeholder.substr(0, colon));
    if (!index || *index >= args.size()) throw FormatError(fmt::format("No argument for {{{}}}", placeholder));
    if (colon == std::string_view::npos) return args[*index].ToString();
    const int decimals = ParseNumber<uint8_t>(placeholder.substr(colon + 2)).value_or(2);
    return fmt::format("{:.{}f}", args[*index].As<double>(), decimals);
}

}  // namespace

std::type_index Value::TypeId() const {
    if (const Object* object = HeldObject()) return typeid(*object);
    if (const auto* box = std::get_if<Box>(&_data)) return box->kind->type;
    if (IsNull() || IsDeadReference()) return typeid(void);
    return std::visit([](const auto& held) { return std::type_index(typeid(held)); }, _data);
}

std::string Value::ToString() const {
    return std::visit(
        [this]<class T>(const T& held) -> std::string {
            if constexpr (std::same_as<T, bool>) {
                return held ? "True" : "False";
            } else if constexpr (std::is_arithmetic_v<T> || std::same_as<T, std::string>) {
                return fmt::to_string(held);
            } else if constexpr (std::same_as<T, Box>) {
                return held.kind->toString(held.content.get());
            } else {
                return HeldObject() ? Demangle(TypeId().name()) : "";
            }
        },
        _data);
}

bool Value::operator==(const Value& other) const {
    return HeldObject() ? HeldObject() == other.HeldObject() : _data == other._data;
}

bool Value::Box::operator==(const Box& other) const {
    return kind->type == other.kind->type && kind->equals(content.get(), other.content.get());
}

Object* Value::HeldObject() const {
    if (const auto* ref = std::get_if<Ref<Object>>(&_data)) return ref->Get();
    if (const auto* shared = std::get_if<std::shared_ptr<Object>>(&_data)) return shared->get();
    return nullptr;
}

bool Value::IsDeadReference() const {
    const auto* ref = std::get_if<Ref<Object>>(&_data);
    return ref && ref->IsDead();
}

void* Value::Address(const std::type_info& type) const {
    if (const auto* box = std::get_if<Box>(&_data)) return box->kind->type == type ? box->content.get() : nullptr;
    return const_cast<void*>(
        std::visit([&](const auto& held) -> const void* { return typeid(held) == type ? &held : nullptr; }, _data));
}

std::shared_ptr<void> Value::Owner(const std::type_info& wanted) const {
    if (const auto* box = std::get_if<Box>(&_data)) return box->content;
    if (const auto* shared = std::get_if<std::shared_ptr<Object>>(&_data)) return *shared;
    ThrowInvalidCast(wanted);
}

void Value::ThrowInvalidCast(const std::type_info& wanted) const {
    const std::string held = TypeId() == typeid(void) ? "null" : Demangle(TypeId().name());
    throw InvalidCastError(fmt::format("Cannot use {} as {}", held, Demangle(wanted.name())));
}

std::string FormatValues(std::string_view format, const Values& args) {
    std::string text;
    for (size_t i = 0; i < format.size(); ++i) {
        const std::string_view rest = format.substr(i);
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            text += format[i++];
        } else if (rest.starts_with('{')) {
            const size_t close = rest.find('}');
            if (close == std::string_view::npos) throw FormatError(fmt::format("Unclosed brace in \"{}\"", format));
            text += Expand(rest.substr(1, close - 1), args);
            i += close;
        } else {
            text += format[i];
        }
    }
    return text;
}

}  // namespace Engine
