#pragma once

#include "shell/logic/graph/FlowAction.h"

/// An action that reaches a class of the game, or of the host, through `CLRManager`. A preview reaches only the host's.
class CLRAction : public FlowAction {
public:
    std::string className;
    bool isMainAssemblyType = false;

protected:
    /// Into the slot's variable; or, for a literal, into the cache under the slot's text.
    void Store(Engine::ValueSlot& slot, const Engine::Value& result) const;

private:
    bool RunsInPreview() const final { return isMainAssemblyType; }
};

class CLRMemberAction : public CLRAction {
public:
    std::string methodName;  ///< Of the field, property or method.
    int32_t bindFlags = -1;
};

class CLRPropertyAction : public CLRMemberAction {
public:
    std::string targetKey;  ///< The object's name in the cache. A static member needs none.
    bool isField = false;
};

class SetCLRProperty final : public CLRPropertyAction {
public:
    Engine::VariableType properType = Engine::VariableType::Float;  ///< The kind as which `para` is read.
    Engine::ValueSlot para;

private:
    void Run() override;
    void LogPreview() const override;
};

class GetCLRProperty final : public CLRPropertyAction {
public:
    Engine::ValueSlot storeResult;

private:
    void Run() override;
    void LogPreview() const override;
};

class CallCLRMethod final : public CLRMemberAction {
public:
    Engine::ValueSlot targetKey;  ///< The object's name in the cache; empty or "none" for a static method.

    /// A literal text stands for the cached object of that name, if there is one; else "null" stands for null.
    std::vector<Engine::ValueSlot> parameters;

    bool hasResult = false;
    Engine::ValueSlot storeResult;

    /// Picks an overload by the kinds of `parameterTypes`. There a literal text names a cached type, so it takes a
    /// variable to ask for a text.
    bool useParamTypes = false;
    std::vector<Engine::ValueSlot> parameterTypes;

private:
    void Run() override;
    void LogPreview() const override;

    std::type_index ParameterType(const Engine::ValueSlot& slot) const;
    Engine::Value Argument(const Engine::ValueSlot& slot) const;
};

class GetObjectType final : public CLRAction {
public:
    bool hasResult = false;
    Engine::ValueSlot storeResult;

private:
    void Run() override;
    void LogPreview() const override;
};
