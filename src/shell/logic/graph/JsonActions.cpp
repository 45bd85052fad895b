/*
 * Turns the key slots of an action into a path, lets the `FlowGraphComponent` read the JSON there,
 * and stores what it finds. Plain values of up to 32 bits and texts are set on the result slot.
 * 64-bit numbers and containers go into the cache under the slot's text.
 */
#include "shell/logic/graph/JsonActions.h"

#include "engine/reflect/Reflect.h"
#include "shell/core/GameLogger.h"

// Without `using namespace Engine`, which has a `ParseJson` of its own.

Engine::Values JsonAction::Path() const {
    Engine::Values path;
    for (const Engine::ValueSlot& key : keys) {
        // Only an `Int` slot stays a number and picks an element. Other kinds become texts, so a
        // slot with the text "0" asks for a member named 0, not for the first element.
        path.push_back(key.Kind() == Engine::VariableType::Int ? key.Get() : key.ToString());
    }
    return path;
}

void ParseJson::Run() {
    Read();
    // Comes after `Read`, so that the log shows the value just stored.
    LogResult();
}

void ParseJson::Read() {
    FlowGraphComponent& flow = *_flowGraphComponent;
    // Replaces what the cache held under that name.
    const auto cache = [&](Engine::Value value) { flow.SetObject(storeResult.ToString(), std::move(value)); };
    switch (valueType) {
        case JsonValueType::INT: return storeResult.Set(flow.ParseJsonIntValue(Path()));
        case JsonValueType::FLOAT: return storeResult.Set(flow.ParseJsonFloatValue(Path()));
        case JsonValueType::BOOL: return storeResult.Set(flow.ParseJsonBoolValue(Path()));
        case JsonValueType::STRING: return storeResult.Set(flow.ParseJsonStringValue(Path()));
        case JsonValueType::LONG: return cache(flow.ParseJsonLongValue(Path()));
        case JsonValueType::DOUBLE: return cache(flow.ParseJsonDoubleValue(Path()));
        case JsonValueType::JObject: return cache(flow.ParseJObjectValue(Path()));
        case JsonValueType::JArray: return cache(flow.ParseJArrayValue(Path()));
    }
    // Each case returns, so only a number that matches no enumerator gets here.
    throw Engine::OutOfRangeError(fmt::format("{} is no JsonValueType", static_cast<int>(valueType)));
}

void ParseJson::LogResult() const {
    // Only a bound slot is asked for its value; for a literal one the log gets a null instead.
    GameLogger::InfoFormat("parsejson {0} {1}  {2}  {3}", LastKey(), storeResult.VariableName(), storeResult,
                           storeResult.IsBound() ? storeResult.Get() : nullptr);
}

void ParseJsonValueCount::Run() {
    storeResult.Set(_flowGraphComponent->ParseJsonValueCount(Path()));
}

void ParseJsonValueCount::LogPreview() const {
    GameLogger::InfoFormat("ParseJsonValueCount {0} {1}  {2}  ", LastKey(), storeResult.VariableName(), storeResult);
}

ENGINE_REFLECT(JsonValueType) {
    type.EnumeratorsInOrder({"INT", "LONG", "FLOAT", "DOUBLE", "BOOL", "STRING", "JObject", "JArray"});
}

ENGINE_REFLECT(JsonAction) {
    type.Field("keys", &JsonAction::keys).Field("storeResult", &JsonAction::storeResult);
}

ENGINE_REFLECT(::ParseJson) {
    type.Base<JsonAction>().Field("valueType", &::ParseJson::valueType);
}

ENGINE_REFLECT(ParseJsonValueCount) {
    type.Base<JsonAction>();
}
