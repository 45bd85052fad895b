#pragma once

#include <deque>

#include "engine/scene/Transform.h"

/// A column of pooled bullets that rise along its own Y axis. They are its children, and lengths are in its space.
class CustomBulletEmitter final : public Engine::Component {
public:
    /// Any other value is an `OutOfRangeError` when bullets are placed or moved.
    enum class EBulletType { Line, Spiral, Helix };

    EBulletType BulletType = EBulletType::Line;
    int MaxCount = 100;
    Engine::Ref<Engine::Transform> BulletPrefab;  ///< The object that is copied.
    Engine::Ref<Engine::Transform> Fury;          ///< Its local Y scale is the height of the column.
    float BulletSpeed = 2;                        ///< Units a second.
    float CreateInterval = 0;                     ///< The distance between bullets; at 0 or less, by their scale.
    float MinLocalPositionX = -0.5f, MaxLocalPositionX = 0.5f;  ///< Where the bullets of a line are strewn.
    float MinRandomRotationY = 0, MaxRandomRotationY = 360;     ///< Degrees about Z, until a new bullet first moves.
    float AmplitudeX = 0.5f;
    float FrequencyX = 0.5f;  ///< Radians for each unit of height.
    float FrequencyTimeOffsetX = 0.5f;
    float DelayInterval = 0;  ///< The gap left below the top at the start, and before the first new bullet.
    bool LookAtPath = false;

    /// Fills the column and sets it going. Does nothing unless both are there.
    void StartRunTime(Engine::Ref<Engine::Transform> fury, Engine::Ref<Engine::Transform> bulletPrefab);

    /// Destroys all bullets, and the object that they were copied from.
    void Destroy();

private:
    void Update() override;

    Engine::Transform& GetBullet();
    void ReturnBullet(Engine::Transform& bullet);
    void Launch(float y, float z = 0);
    void Move(Engine::Transform& bullet, float step) const;
    EBulletType CheckedType() const;

    std::deque<Engine::Ref<Engine::Transform>> _bullets;  ///< The highest first.
    std::deque<Engine::Ref<Engine::Transform>> _bulletPools;
    float _bulletScale = 0;
    float _bulletCreatTmp = 0;  ///< How far the column has risen since the last new bullet.
};
