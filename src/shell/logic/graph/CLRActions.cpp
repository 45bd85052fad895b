/*
 * Implements the graph actions that read and write members, call methods and look up types by name
 * through `CLRManager`. Targets come from the cache of the `FlowGraphComponent`, values and
 * arguments from slots. Results go back through `Store` into a bound variable or into that cache,
 * where a later action can find them by name.
 */
#include "shell/logic/graph/CLRActions.h"

#include "engine/reflect/Reflect.h"
#include "shell/core/GameLogger.h"
#include "shell/logic/CLRManager.h"

using namespace Engine;

namespace {

// Tells a text written in the slot itself from one that a variable supplies. Only the first kind
// is tried as a name in the cache.
bool IsLiteralText(const ValueSlot& slot) {
    return slot.Kind() == VariableType::String && !slot.IsBound();
}

}  // namespace

// An unbound slot with the text "hero" puts the result into the cache as "hero", replacing what
// was there, and a later action reaches it with the target key "hero".
void CLRAction::Store(ValueSlot& slot, const Value& result) const {
    if (slot.IsBound()) {
        slot.Set(result);
    } else if (_flowGraphComponent) {  // The call may have destroyed it.
        _flowGraphComponent->SetObject(slot.ToString(), result);
    }
}

void SetCLRProperty::Run() {
    // A key that is not in the cache gives a null target, just as a static member has.
    const Value target = _flowGraphComponent->GetObject(targetKey);
    // `properType` decides how the slot is read, whatever kind the slot has; `Unknown` is read as
    // `Object`.
    const Value value = para.GetAs(properType == VariableType::Unknown ? VariableType::Object : properType);
    // Both setters take the same arguments, so a member pointer picks one and the call is written
    // once.
    const auto set = isField ? &CLRManager::SetFieldValue : &CLRManager::SetPropertyValue;
    (CLRManager::Instance().*set)(target, className, methodName, value, bindFlags, isMainAssemblyType);
}

void SetCLRProperty::LogPreview() const {
    GameLogger::InfoFormat("set property  {0} {1} {2} {3}", className, methodName, isMainAssemblyType, para);
}

void GetCLRProperty::Run() {
    const Value target = _flowGraphComponent->GetObject(targetKey);
    const auto get = isField ? &CLRManager::GetFieldValue : &CLRManager::GetPropertyValue;
    Store(storeResult, (CLRManager::Instance().*get)(target, className, methodName, bindFlags, isMainAssemblyType));
}

void GetCLRProperty::LogPreview() const {
    GameLogger::InfoFormat("get property  {0} {1} {2}", className, methodName, isMainAssemblyType);
}

void CallCLRMethod::Run() {
    const std::string key = targetKey.ToString();
    // "none" is tested before the cache is asked, so an object cached under that name can never be
    // the target.
    const Value target = key.empty() || key == "none" ? Value() : _flowGraphComponent->GetObject(key);

    CLRManager::TypeList types;
    // With `useParamTypes` off the loop does not start, so names in `parameterTypes` that are not
    // cached do no harm.
    for (size_t i = 0; useParamTypes && i < parameterTypes.size(); ++i) {
        types.push_back(ParameterType(parameterTypes[i]));
    }
    Values arguments;
    for (const ValueSlot& slot : parameters) {
        arguments.push_back(Argument(slot));
    }

    const Value result = CLRManager::Instance().InvokeMethod(target, className, methodName, bindFlags,
                                                             isMainAssemblyType, useParamTypes, types, arguments);
    // Without `hasResult` the returned value is dropped, and slot and cache stay as they were.
    if (hasResult) Store(storeResult, result);
}

std::type_index CallCLRMethod::ParameterType(const ValueSlot& slot) const {
    // A number, or a text from a variable, stands for the type that it holds. Only a literal text
    // goes on to the cache, and what it finds there must be a type.
    if (!IsLiteralText(slot)) return slot.HeldType();
    const Value cached = _flowGraphComponent->GetObject(slot.ToString());
    if (cached.Is<const Type*>()) return cached.As<const Type*>()->Id();
    throw InvalidCastError(fmt::format("No type is cached as \"{}\": store one with GetObjectType", slot.ToString()));
}

Value CallCLRMethod::Argument(const ValueSlot& slot) const {
    // An `Unknown` slot still passes a null, so the arguments after it keep their positions.
    if (slot.Kind() == VariableType::Unknown) return {};
    if (IsLiteralText(slot)) {
        const Value cached = _flowGraphComponent->GetObject(slot.ToString());
        // With "hero" in the cache, the literal "hero" passes that object. An uncached "null"
        // passes null, and an uncached "hello" falls through and is passed as the text itself.
        if (!cached.IsNull() || slot.ToString() == "null") return cached;
    }
    return slot.Get();
}

void CallCLRMethod::LogPreview() const {
    GameLogger::InfoFormat("call method {0} {1} {2}", className, methodName, isMainAssemblyType);
}

void GetObjectType::Run() {
    const Value type = CLRManager::Instance().GetType(className, isMainAssemblyType);
    // With a literal slot the type lands in the cache under that text, which is where
    // `ParameterType` looks for it.
    if (hasResult) Store(storeResult, type);
}

void GetObjectType::LogPreview() const {
    GameLogger::InfoFormat("call method {0} {1}", className, isMainAssemblyType);
}

ENGINE_REFLECT(CLRAction) {
    type.Field("className", &CLRAction::className).Field("isMainAssemblyType", &CLRAction::isMainAssemblyType);
}

ENGINE_REFLECT(CLRMemberAction) {
    type.Base<CLRAction>()
        .Field("methodName", &CLRMemberAction::methodName)
        .Field("bindFlags", &CLRMemberAction::bindFlags);
}

ENGINE_REFLECT(CLRPropertyAction) {
    type.Base<CLRMemberAction>()
        .Field("targetKey", &CLRPropertyAction::targetKey)
        .Field("isField", &CLRPropertyAction::isField);
}

ENGINE_REFLECT(SetCLRProperty) {
    type.Base<CLRPropertyAction>()
        .Field("properType", &SetCLRProperty::properType)
        .Field("para", &SetCLRProperty::para);
}

ENGINE_REFLECT(GetCLRProperty) {
    type.Base<CLRPropertyAction>().Field("storeResult", &GetCLRProperty::storeResult);
}

ENGINE_REFLECT(CallCLRMethod) {
    type.Base<CLRMemberAction>()
        .Field("targetKey", &CallCLRMethod::targetKey)
        .Field("parameters", &CallCLRMethod::parameters)
        .Field("hasResult", &CallCLRMethod::hasResult)
        .Field("storeResult", &CallCLRMethod::storeResult)
        .Field("useParamTypes", &CallCLRMethod::useParamTypes)
        .Field("parameterTypes", &CallCLRMethod::parameterTypes);
}

ENGINE_REFLECT(GetObjectType) {
    type.Base<CLRAction>()
        .Field("hasResult", &GetObjectType::hasResult)
        .Field("storeResult", &GetObjectType::storeResult);
}
