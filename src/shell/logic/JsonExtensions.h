#pragma once

#include <vector>

#include "engine/base/Json.h"

/// Typed members of a JSON object, with a default for one that is absent. Numbers, booleans and texts convert into each
/// other, and a fraction rounds to the nearest integer, a half to the even one. Null and containers are an
/// `InvalidCastError`, a text that does not parse is a `FormatError`, and too large a number an `OutOfRangeError`.
class JsonObjectExtensions {
public:
    /// A member that is null counts.
    static bool HasProperty(const Engine::Json& jsonObj, const std::string& propertyName);

    /// Any member has a text: see `Engine::JsonText`.
    static std::string GetStringValue(const Engine::Json& jsonObj, const std::string& propertyName,
                                      const std::string& defaultValue = {});

    static bool GetBoolValue(const Engine::Json& jsonObj, const std::string& propertyName, bool defaultValue = false);
    static int32_t GetIntValue(const Engine::Json& jsonObj, const std::string& propertyName, int32_t defaultValue = 0);
    static int64_t GetLongValue(const Engine::Json& jsonObj, const std::string& propertyName, int64_t defaultValue = 0);
    static float GetFloatValue(const Engine::Json& jsonObj, const std::string& propertyName, float defaultValue = 0);
    static double GetDoubleValue(const Engine::Json& jsonObj, const std::string& propertyName, float defaultValue = 0);
};

/// The text of a node, parsed as a `bool`, `int32_t`, `int64_t`, `float` or `double`, or kept as a `std::string`.
/// One that does not parse is a `FormatError`.
template <class T>
T ParseJsonText(const Engine::Json& node);

class JsonArrayExtensions {
public:
    /// Each element by `ParseJsonText`. Null gives an empty list.
    template <class T>
    static std::vector<T> ToListValues(const Engine::Json& jsonArray) {
        std::vector<T> values;
        for (const Engine::Json& element : ElementsOf(jsonArray)) {
            values.push_back(ParseJsonText<T>(element));
        }
        return values;
    }

private:
    static const Engine::Json& ElementsOf(const Engine::Json& jsonArray);
};
