/*
 * Reads typed members out of JSON objects, converting between strings, booleans and numbers. The
 * boolean and number getters share MemberOr, which checks for the member, then sends strings to
 * ParseJsonText and numbers to the conversion for the wanted type; GetStringValue takes the text
 * directly. The default stands in only for an absent member, while a value that cannot be
 * converted throws.
 */
#include "shell/logic/JsonExtensions.h"

#include <cmath>
#include <utility>

#include "engine/base/Errors.h"
#include "engine/base/Text.h"

using namespace Engine;

namespace {

template <class T>
T ToInteger(const Json& number) {
    if (number.is_number_float()) {
        // The lowest integer is exact as a double, and so is its opposite; the highest is not.
        constexpr double lowest = std::numeric_limits<T>::min();
        // Under the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5
        // gives 4.
        const double rounded = std::nearbyint(number.get<double>());
        // For int32_t, 2147483647.4 rounds to the highest value and passes, while 2147483647.5
        // rounds to 2147483648 and throws. NaN fails both comparisons and throws too. The test
        // precedes the cast, which is undefined out of range.
        if (rounded >= lowest && rounded < -lowest) return static_cast<T>(rounded);
    } else if (number.is_number_unsigned() ? std::in_range<T>(number.get<uint64_t>())
                                           : std::in_range<T>(number.get<int64_t>())) {
        // The range was tested at 64 bits before narrowing, so 4294967296 as int32_t throws
        // instead of becoming 0.
        return number.get<T>();
    }
    throw OutOfRangeError(fmt::format("{} does not fit into {} bits", number, sizeof(T) * 8));
}

template <class T>
T MemberOr(const Json& object, const std::string& name, T fallback) {
    // Has to come before object[name], since that operator on a const object requires the key to
    // exist. A member that is present but null does not get the fallback; it throws below.
    if (!JsonObjectExtensions::HasProperty(object, name)) return fallback;
    const Json& member = object[name];
    if (member.is_string()) return ParseJsonText<T>(member);
    if (member.is_boolean()) return member.get<bool>();
    if (!member.is_number()) {
        throw InvalidCastError(
            fmt::format("Cannot use the JSON {} \"{}\" as {}", member.type_name(), name, Demangle(typeid(T).name())));
    }
    // bool counts as integral, so it is excluded here. Otherwise 0.5 would round to 0 and read as
    // false, where the branch below makes it true.
    if constexpr (std::is_integral_v<T> && !std::same_as<T, bool>) {
        return ToInteger<T>(member);
    } else if constexpr (std::same_as<T, bool>) {
        return member.get<double>() != 0;
    } else {
        return ReadNumber<T>(member, fmt::format("The member \"{}\"", name));
    }
}

}  // namespace

template <class T>
T ParseJsonText(const Json& node) {
    const std::string text = JsonText(node);
    if constexpr (std::same_as<T, std::string>) {
        return text;
    } else if constexpr (std::same_as<T, bool>) {
        // Case and surrounding blanks are ignored, so " True " is true. The string "1" is refused,
        // although the number 1 counts as true in MemberOr.
        if (const std::string word = ToLower(Trim(text)); word == "true" || word == "false") return word == "true";
    } else if (const auto number = ParseNumber<T>(text)) {
        return *number;
    }
    throw FormatError(fmt::format("Cannot read \"{:.40}\" as {}", text, Demangle(typeid(T).name())));
}

// The template's body is in this source file, so others can link only to the types instantiated
// here; a further type needs its own line.
template bool ParseJsonText(const Json&);
template int32_t ParseJsonText(const Json&);
template int64_t ParseJsonText(const Json&);
template float ParseJsonText(const Json&);
template double ParseJsonText(const Json&);
template std::string ParseJsonText(const Json&);

// A null or an array throws here rather than counting as an object without the member.
bool JsonObjectExtensions::HasProperty(const Json& jsonObj, const std::string& propertyName) {
    if (!jsonObj.is_object()) {
        throw InvalidCastError(fmt::format("A JSON {} has no member \"{}\"", jsonObj.type_name(), propertyName));
    }
    return jsonObj.contains(propertyName);
}

std::string JsonObjectExtensions::GetStringValue(const Json& jsonObj, const std::string& propertyName,
                                                 const std::string& defaultValue) {
    return HasProperty(jsonObj, propertyName) ? JsonText(jsonObj[propertyName]) : defaultValue;
}

bool JsonObjectExtensions::GetBoolValue(const Json& jsonObj, const std::string& propertyName, bool defaultValue) {
    return MemberOr(jsonObj, propertyName, defaultValue);
}

int32_t JsonObjectExtensions::GetIntValue(const Json& jsonObj, const std::string& propertyName, int32_t defaultValue) {
    return MemberOr(jsonObj, propertyName, defaultValue);
}

int64_t JsonObjectExtensions::GetLongValue(const Json& jsonObj, const std::string& propertyName, int64_t defaultValue) {
    return MemberOr(jsonObj, propertyName, defaultValue);
}

float JsonObjectExtensions::GetFloatValue(const Json& jsonObj, const std::string& propertyName, float defaultValue) {
    return MemberOr(jsonObj, propertyName, defaultValue);
}

double JsonObjectExtensions::GetDoubleValue(const Json& jsonObj, const std::string& propertyName, float defaultValue) {
    // The default is a float, so T is named; deduced, it would be float and cost the member its
    // double precision.
    return MemberOr<double>(jsonObj, propertyName, defaultValue);
}

const Json& JsonArrayExtensions::ElementsOf(const Json& jsonArray) {
    // Null passes as an array without elements, as iterating over it yields nothing. The result
    // refers to the argument itself and must not outlive it.
    if (jsonArray.is_array() || jsonArray.is_null()) return jsonArray;
    throw InvalidCastError(fmt::format("A JSON {} is no array", jsonArray.type_name()));
}
