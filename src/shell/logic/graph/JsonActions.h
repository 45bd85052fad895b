#pragma once

#include "shell/logic/graph/FlowAction.h"

enum class JsonValueType { INT, LONG, FLOAT, DOUBLE, BOOL, STRING, JObject, JArray };

/// An action that follows a key path of `FlowGraphComponent`. A key that is an `Int` is an index; any other is a name.
class JsonAction : public FlowAction {
public:
    std::vector<Engine::ValueSlot> keys;
    Engine::ValueSlot storeResult;

protected:
    Engine::Values Path() const;
    std::string LastKey() const { return keys.empty() ? "" : keys.back().ToString(); }

private:
    bool RunsInPreview() const final { return _flowGraphComponent->UseTestJsonMsg(); }
};

/// Reads a value into `storeResult`. One that no variable can hold goes into the cache, under that slot's text.
class ParseJson final : public JsonAction {
public:
    JsonValueType valueType = JsonValueType::INT;

private:
    void Run() override;
    void LogPreview() const override { LogResult(); }

    void Read();
    void LogResult() const;
};

/// Counts members or elements into `storeResult`.
class ParseJsonValueCount final : public JsonAction {
    void Run() override;
    void LogPreview() const override;
};
