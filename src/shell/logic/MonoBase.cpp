/*
 * Swaps a placeholder for the component of the class that `hotLogic` names. It looks the type up,
 * adds that component to the same owner, copies the fields over by name and then destroys itself.
 * An empty name or a failed lookup ends before anything has changed.
 */
#include "shell/logic/MonoBase.h"

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"
#include "shell/logic/CLRManager.h"

using namespace Engine;

void MonoBase::Awake() {
    if (hotLogic.empty()) return;
    const Value found = CLRManager::Instance().GetType(hotLogic, false);
    if (!found.Is<const Type*>()) return;

    const Type& logicType = *found.As<const Type*>();
    if (const auto logic = Owner().AddComponent(logicType)) CopyFieldsTo(logic, logicType);
    // At once, or a copy of the object made in this frame would get the logic twice.
    DestroyImmediate(Ref<Component>(this));
}

void MonoBase::CopyFieldsTo(const Value& logic, const Type& logicType) {
    // `typeid(*this)` gives the dynamic type, so the fields that a subclass registered are found
    // as well.
    const Type* ownType = FindType(typeid(*this));
    if (!ownType) return;
    for (const Variable* field : ownType->Fields(BindingFlags::Instance | BindingFlags::Public)) {
        if (field->Name == "hotLogic") continue;
        try {
            const Variable* counterpart = logicType.FindField(field->Name);
            if (!counterpart) throw ArgumentError(logicType.Name() + " has no public field of that name");
            // The `try` surrounds one field at a time, so a failure here costs that field only and
            // the loop goes on.
            counterpart->Set(logic, field->Get(this));
        } catch (const Error& error) {
            Log::Warning(Format("Field copy failed: {0}\n{1}", field->Name, error.what()));
        }
    }
}

ENGINE_REFLECT(MonoBase) {
    type.Base<Component>().Field("hotLogic", &MonoBase::hotLogic);
}
