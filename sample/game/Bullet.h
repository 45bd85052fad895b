#pragma once

#include "Shoal.h"
#include "engine/base/Delegate.h"

/// Flies straight on, and back from the edges of the room, until it hits a fish.
class Bullet final : public Engine::Component {
public:
    Engine::Vector2 Direction;
    Engine::Ref<Shoal> Targets;
    Engine::Delegate<void(const Swimmer& fish, Engine::Vector2 direction)> OnHit;

private:
    void Update() override;
};
