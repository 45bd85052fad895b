#include "engine/anim/AnimatorController.h"

#include "engine/reflect/Reflect.h"

namespace Engine {

std::shared_ptr<StateBehaviour> StateBehaviour::Clone() {
    const Type* type = FindType(typeid(*this));
    if (!type) throw InvalidOperationError(Demangle(typeid(*this).name()) + " needs an ENGINE_REFLECT to be copied");

    const std::shared_ptr<Object> copy = type->Create();
    for (const Variable* field : type->Fields(BindingFlags::Any)) {
        if (field->Setter && !field->IsStatic) field->Set(copy, field->Get(this));
    }
    return std::static_pointer_cast<StateBehaviour>(copy);
}

ENGINE_REFLECT(StateBehaviour) {}

ENGINE_REFLECT(AnimatorState) {
    type.Field("name", &AnimatorState::Name)
        .Field("clip", &AnimatorState::Clip)
        .Field("next", &AnimatorState::Next)
        .Field("behaviours", &AnimatorState::Behaviours);
}

ENGINE_REFLECT(AnimatorController) {
    type.Base<Asset>().Field("states", &AnimatorController::States);
}

}  // namespace Engine
