/*
 * Turns a C++ type into words that say how a file writes it, and a held value into the JSON that a
 * file would contain. JsonFormOf picks a JsonForm, whose container versions build their text from
 * that of the element. Enumerations, references and other classes take their name from the type
 * registry through FormOfType when the text is asked for, not when a field is described, so the
 * order in which types register does not matter. JsonDefaultOf covers fewer types and answers a
 * discarded value for the rest.
 */
#pragma once

#include <array>
#include <map>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Value.h"
#include "engine/math/Color.h"

namespace Engine {

class AnimationCurve;
struct Gradient;

namespace Detail {

/// A registered type's name, after `prefix`; or the C++ name, for a type that is not registered.
std::string FormOfType(std::type_index type, std::string_view prefix);
/// An enumerator's registered name.
std::string EnumeratorNameOf(std::type_index type, int number);

/// How a file writes a `T`, in words, for the reference of the built-in components.
template <class T>
struct JsonForm {
    static std::string Text() {
        // This test comes before the integral one because bool is an integral type too and would
        // otherwise read "whole number".
        if constexpr (std::same_as<T, bool>) {
            return "boolean";
        } else if constexpr (std::is_integral_v<T>) {
            return "whole number";
        } else if constexpr (std::is_floating_point_v<T>) {
            return "number";
        } else if constexpr (std::same_as<T, std::string>) {
            return "text";
        } else if constexpr (std::same_as<T, Json> || std::same_as<T, Value>) {
            return "any JSON";
        } else if constexpr (std::same_as<T, Vector2> || std::same_as<T, Vector2Int>) {
            return "[x, y]";
        } else if constexpr (std::same_as<T, Vector3>) {
            return "[x, y, z]";
        } else if constexpr (std::same_as<T, Vector4>) {
            return "[x, y, z, w]";
        } else if constexpr (std::same_as<T, Quaternion>) {
            return "Euler angles [x, y, z] in degrees";
        } else if constexpr (std::same_as<T, Rect>) {
            return "[x, y, width, height]";
        } else if constexpr (std::same_as<T, Color>) {
            return "colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
        } else if constexpr (std::same_as<T, AnimationCurve>) {
            // Comparing types needs no definition, so the forward declarations above are enough
            // for this branch and the next.
            return "curve: [[time, value], [time, value, in, out], …]";
        } else if constexpr (std::same_as<T, Gradient>) {
            return "gradient: {\"colors\": [[time, colour], …], \"alphas\": […]}";
        } else if constexpr (std::is_enum_v<T>) {
            return FormOfType(typeid(T), "name or number of ");
        } else {
            return FormOfType(typeid(T), "object: ");
        }
    }
};

template <class T>
struct JsonForm<std::vector<T>> {
    static std::string Text() { return "array of " + JsonForm<T>::Text(); }
};
template <class T, size_t Count>
struct JsonForm<std::array<T, Count>> {
    // A std::array<float, 3> gives "array of 3 × number".
    static std::string Text() { return fmt::format("array of {} × {}", Count, JsonForm<T>::Text()); }
};
template <class T>
struct JsonForm<std::optional<T>> {
    // The suffix follows the whole inner text: an optional std::vector<int> gives "array of whole
    // number, or null".
    static std::string Text() { return JsonForm<T>::Text() + ", or null"; }
};
template <class T, class Order>
struct JsonForm<std::map<std::string, T, Order>> {
    static std::string Text() { return "object of " + JsonForm<T>::Text(); }
};
template <class T>
struct JsonForm<Ref<T>> {
    static std::string Text() { return FormOfType(typeid(T), "path to a "); }
};
template <class T>
struct JsonForm<std::shared_ptr<T>> {
    static std::string Text() { return FormOfType(typeid(T), "location of a "); }
};

template <class T>
std::string JsonFormOf() {
    // A const vector would match no container version, hence the stripping of const and
    // references.
    return JsonForm<std::remove_cvref_t<T>>::Text();
}

/// The value as a file would write it; discarded where the reference shows no default.
template <class T>
Json JsonDefaultOf(const Value& value) {
    using Stored = std::remove_cvref_t<T>;
    if constexpr (std::same_as<Stored, bool> || std::is_arithmetic_v<Stored> || std::same_as<Stored, std::string>) {
        return Json(value.As<Stored>());
    } else if constexpr (std::is_enum_v<Stored>) {
        // A number without an enumerator comes out as its digits in a string, such as "7".
        return Json(EnumeratorNameOf(typeid(Stored), static_cast<int>(value.As<Stored>())));
    } else if constexpr (std::same_as<Stored, Vector2> || std::same_as<Stored, Vector3> ||
                         std::same_as<Stored, Vector4>) {
        const Stored vector = value.As<Stored>();
        Json array = Json::array();
        for (int i = 0; i < Stored::length(); ++i) {
            array.push_back(vector[i]);
        }
        return array;
    } else if constexpr (std::same_as<Stored, Color>) {
        const Color colour = value.As<Color>();
        return Json::array({colour.r, colour.g, colour.b, colour.a});
    } else {
        // Quaternion, Rect and the containers, among others, end here. A discarded value differs
        // from a JSON null, so a caller can tell "no default shown" from a default.
        return Json(Json::value_t::discarded);
    }
}

}  // namespace Detail
}  // namespace Engine
