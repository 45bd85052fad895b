/*
 * Adjusts an object's transform, either from a target in each `Update` or once from the screen's
 * shape.
 */
#include "shell/render/feeders/Followers.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"

using namespace Engine;

void GameObjectBinding::Update() {
    // Without a target the object stays where it is.
    if (!BindingTarget) return;
    if (BindingPosition) GetTransform().SetPosition(BindingTarget->GetTransform().Position());
    if (BindingRotation) GetTransform().SetRotation(BindingTarget->GetTransform().Rotation());
}

void ParticleScreenAdapter::Start() {
    // Compares the screen with 16:9. 2400 x 1080 gives 1.25 and widens x by that; 1920 x 1440
    // gives 0.75 and stretches y by 1.33. Neither axis ever shrinks.
    const float ratio = (Screen::Width() / 1920.0f) / (Screen::Height() / 1080.0f);
    const Vector3 stretch = ratio >= 1 ? Vector3(ratio, 1, 1) : Vector3(1, 1 / ratio, 1);
    GetTransform().SetLocalScale(GetTransform().LocalScale() * stretch);
}

ENGINE_REFLECT(GameObjectBinding) {
    type.Base<Component>()
        .Field("BindingTarget", &GameObjectBinding::BindingTarget)
        .Field("BindingPosition", &GameObjectBinding::BindingPosition)
        .Field("BindingRotation", &GameObjectBinding::BindingRotation);
}

ENGINE_REFLECT(ParticleScreenAdapter) {
    type.Base<Component>();
}
