#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/base/Object.h"

namespace Engine {
namespace Detail {

template <class T, template <class...> class Template>
inline constexpr bool IsA = false;
template <template <class...> class Template, class... Args>
inline constexpr bool IsA<Template<Args...>, Template> = true;

/// `T`, or what a `Ref<T>`, `shared_ptr<T>` or `optional<T>` holds.
template <class T>
struct Held {
    using Type = T;
};
template <class T>
struct Held<Ref<T>> : Held<T> {};
template <class T>
struct Held<std::shared_ptr<T>> : Held<T> {};
template <class T>
struct Held<std::optional<T>> : Held<T> {};

}  // namespace Detail

/// Any value: an argument of an event, of a format or of a call by name.
///
/// It holds null, a boolean, a 32- or 64-bit integer, a float, a double, a text, a `Ref`, a `shared_ptr`, or a box
/// with a copy of anything else (a vector, an enumerator, a JSON node). Copies of a value share its box.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(const char* text) : _data(std::string(text)) {}
    Value(std::string_view text) : _data(std::string(text)) {}

    template <class T>
    Value(T value) requires(!std::same_as<T, Value>) {
        Store(std::move(value));
    }

    bool IsNull() const { return std::holds_alternative<std::monostate>(_data); }

    /// The type of what is held: for an object its own class, and `void` for null.
    std::type_index TypeId() const;

    /// Whether a `T` is held, without conversion. For an object, ask for its class, a base, or a `Ref` to either.
    template <class T>
    bool Is() const {
        return Find<typename Detail::Held<T>::Type>() != nullptr;
    }

    /// The `T` that is held, in place; null when it is something else.
    template <class T>
    T* Find() const {
        if constexpr (std::derived_from<T, Object>) {
            return dynamic_cast<T*>(HeldObject());
        } else {
            return static_cast<T*>(Address(typeid(T)));
        }
    }

    /// A copy of what is held, or `InvalidCastError`. Numbers widen (32-bit to 64-bit to float to double), an integer
    /// serves as an enumerator, and null as an empty reference, pointer, optional or text.
    template <class T>
    T As() const {
        if constexpr (std::same_as<T, Value>) {
            return *this;
        } else if constexpr (Detail::IsA<T, Ref>) {
            return IsNull() || IsDeadReference() ? T() : T(Require<typename Detail::Held<T>::Type>());
        } else if constexpr (Detail::IsA<T, std::shared_ptr>) {
            return IsNull() ? T() : T(Owner(typeid(T)), &Require<typename T::element_type>());
        } else if constexpr (Detail::IsA<T, std::optional>) {
            return IsNull() ? T() : T(As<typename T::value_type>());
        } else if constexpr (std::same_as<T, std::string>) {
            return IsNull() ? T() : Require<T>();
        } else if constexpr (std::is_enum_v<T>) {
            return Is<T>() ? *Find<T>() : static_cast<T>(As<int32_t>());
        } else if constexpr (std::is_arithmetic_v<T> && !std::same_as<T, bool>) {
            return AsNumber<T>();
        } else {
            return Require<T>();
        }
    }

    /// Null is empty, booleans read "True" and "False", and what has no text form shows its type's name.
    std::string ToString() const;

    /// Equal type and content; objects, containers and JSON nodes by identity.
    bool operator==(const Value& other) const;

private:
    struct BoxedType {
        const std::type_info& type;
        std::string (*toString)(const void*);
        bool (*equals)(const void*, const void*);
    };

    struct Box {
        std::shared_ptr<void> content;
        const BoxedType* kind;
        bool operator==(const Box& other) const;
    };

    template <class T>
    static std::string BoxToString([[maybe_unused]] const void* content) {
        if constexpr (std::is_enum_v<T>) {
            return std::to_string(static_cast<int64_t>(*static_cast<const T*>(content)));
        } else if constexpr (requires(const T& boxed) { boxed.ToString(); }) {
            return static_cast<const T*>(content)->ToString();
        } else if constexpr (std::is_constructible_v<fmt::formatter<T>>) {
            return fmt::format("{}", *static_cast<const T*>(content));
        } else {
            return Demangle(typeid(T).name());
        }
    }

    template <class T>
    static bool BoxEquals(const void* a, const void* b) {
        // A container claims `==` whether its elements have it or not, so only plain values are asked.
        if constexpr (std::is_trivially_destructible_v<T> && std::equality_comparable<T>) {
            return *static_cast<const T*>(a) == *static_cast<const T*>(b);
        } else {
            return a == b;
        }
    }

    template <class T>
    void Store(T value) {
        if constexpr (std::same_as<T, bool> || std::is_floating_point_v<T> || std::same_as<T, std::string>) {
            _data = std::move(value);
        } else if constexpr (std::is_integral_v<T>) {
            _data = static_cast<std::conditional_t<sizeof(T) < 4 || std::same_as<T, int32_t>, int32_t, int64_t>>(value);
        } else if constexpr (Detail::IsA<T, std::optional>) {
            if (value) Store(std::move(*value));
        } else if constexpr (Detail::IsA<T, Ref> || std::is_convertible_v<T, Object*>) {
            if (Ref<Object> ref(value); ref || ref.IsDead()) _data = std::move(ref);
        } else if constexpr (std::is_convertible_v<T, std::shared_ptr<Object>>) {
            if (value) _data = std::shared_ptr<Object>(std::move(value));
        } else if constexpr (Detail::IsA<T, std::shared_ptr>) {
            using Content = typename T::element_type;
            static constexpr BoxedType kind{typeid(Content), BoxToString<Content>, BoxEquals<Content>};
            if (value) _data = Box{std::move(value), &kind};
        } else {
            Store(std::make_shared<T>(std::move(value)));
        }
    }

    template <class T>
    T AsNumber() const {
        if (const auto* number = std::get_if<int32_t>(&_data)) return static_cast<T>(*number);
        if constexpr (!std::same_as<T, int32_t>) {
            if (const auto* number = std::get_if<int64_t>(&_data)) return static_cast<T>(*number);
        }
        if constexpr (std::same_as<T, double>) {
            if (const auto* number = std::get_if<float>(&_data)) return *number;
        }
        return Require<T>();
    }

    template <class T>
    T& Require() const {
        T* found = Find<T>();
        if (!found) ThrowInvalidCast(typeid(T));
        return *found;
    }

    Object* HeldObject() const;
    bool IsDeadReference() const;
    void* Address(const std::type_info& type) const;
    std::shared_ptr<void> Owner(const std::type_info& wanted) const;
    [[noreturn]] void ThrowInvalidCast(const std::type_info& wanted) const;

    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, Ref<Object>,
                 std::shared_ptr<Object>, Box>
        _data;
};

using Values = std::vector<Value>;

/// Replaces "{0}", "{1}", … by the text forms of `args`. "{0:F2}" writes a number with two decimals; "{{" and "}}"
/// stand for braces. A placeholder without its argument is a `FormatError`.
std::string FormatValues(std::string_view format, const Values& args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatValues(format, Values{Value(args)...});
}

}  // namespace Engine
