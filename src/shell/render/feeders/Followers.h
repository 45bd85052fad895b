#pragma once

#include "engine/scene/Component.h"

/// Takes over the world position or rotation of a target, every frame.
class GameObjectBinding final : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> BindingTarget;
    bool BindingPosition = false;
    bool BindingRotation = false;

private:
    void Update() override;
};

/// At its start, stretches an effect that was made for 1920 x 1080 so that it covers a screen of another shape.
class ParticleScreenAdapter final : public Engine::Component {
private:
    void Start() override;
};
