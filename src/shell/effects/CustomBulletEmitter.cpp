/*
 * Keeps a column of bullets rising from height 0 to the local Y scale of `Fury`. `StartRunTime`
 * fills the column; each `Update` then retires the bullets above the top, adds at most one at the
 * bottom and moves the whole queue by one common step. `_bullets` runs from highest to lowest,
 * because the first filling launches downwards and later bullets enter at the bottom, so only its
 * front is tested against the top. Retired bullets wait inactive in `_bulletPools` until `Launch`
 * takes one again.
 */
#include "shell/effects/CustomBulletEmitter.h"

#include "engine/base/Time.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Duplicate.h"

using namespace Engine;

namespace {

/// Running bullets overlap a little.
constexpr float RunningSpacing = 0.9f;

/// Anticlockwise, in degrees.
float AngleFromUp(float sideways, float up) {
    // Sideways is negated because leaning towards positive X is a clockwise turn: 1 sideways and 1
    // up give atan2(-1, 1), or -45 degrees.
    return glm::degrees(std::atan2(-sideways, up));
}

bool IsGone(const Ref<Transform>& bullet) {
    return !bullet;
}

}  // namespace

void CustomBulletEmitter::StartRunTime(Ref<Transform> fury, Ref<Transform> bulletPrefab) {
    if (!fury || !bulletPrefab) return;
    Fury = fury;
    BulletPrefab = bulletPrefab;
    const float top = fury->LocalScale().y - DelayInterval;
    if (!std::isfinite(top)) return;

    // The topmost bullet goes first, both for the order of the queue and because creating a bullet
    // sets `_bulletScale`, which the spacing below may need.
    Launch(top, BulletType == EBulletType::Helix ? AmplitudeX : 0);
    const float spacing = CreateInterval > 0 ? CreateInterval : _bulletScale;
    const double room = spacing > 0 ? std::floor(top / spacing) : 0;
    // The count is limited as a double before the cast, so a huge quotient cannot overflow the
    // int. A top of 5 and a spacing of 1 launch at 4, 3, 2, 1 and 0; with a `MaxCount` of 3, only
    // at 2, 1 and 0.
    for (int i = static_cast<int>(std::max(0.0, std::min<double>(MaxCount, room))); i-- > 0;) {
        Launch(spacing * i);
    }
    // Starts the counter in debt: with a delay of 2, the column has to rise 2 units more before
    // the first new bullet.
    _bulletCreatTmp -= DelayInterval;
}

void CustomBulletEmitter::Destroy() {
    for (auto* queue : {&_bullets, &_bulletPools}) {
        for (const auto& bullet : std::exchange(*queue, {})) {
            if (bullet) Engine::Destroy(bullet->Owner());
        }
    }
    // Let go of now: it lives to the end of the frame, and an update before then would copy it again.
    if (const auto prefab = std::exchange(BulletPrefab, nullptr)) Engine::Destroy(prefab->Owner());
}

void CustomBulletEmitter::Update() {
    const float step = Time::DeltaTime() * BulletSpeed;
    if (!Fury || !BulletPrefab || !std::isfinite(step)) return;

    const float height = Fury->LocalScale().y;
    // Has to come first, since the loops below dereference the entries without a test.
    std::erase_if(_bullets, IsGone);
    while (!_bullets.empty() && _bullets.front()->LocalPosition().y > height) {
        Transform& bullet = *_bullets.front();
        _bullets.pop_front();
        ReturnBullet(bullet);
    }

    _bulletCreatTmp += step;
    const float spacing = CreateInterval > 0 ? CreateInterval : _bulletScale * RunningSpacing;
    if (_bulletCreatTmp > spacing && std::ssize(_bullets) < MaxCount) {
        Launch(0);
        // Subtracting keeps the overshoot for the next bullet: 1.0 risen at a spacing of 0.9
        // leaves 0.1.
        _bulletCreatTmp -= spacing;
    }
    for (const auto& bullet : _bullets) {
        Move(*bullet, step);
    }
}

Transform& CustomBulletEmitter::GetBullet() {
    std::erase_if(_bulletPools, IsGone);
    if (!_bulletPools.empty()) {
        Transform& bullet = *_bulletPools.front();
        _bulletPools.pop_front();
        return bullet;
    }
    Transform& bullet = Duplicate(BulletPrefab->Owner(), GetTransform())->GetTransform();
    // Stays inactive until `Launch` has given it a position.
    bullet.Owner().SetActive(false);
    // Before the turn, which would mix the X scale into the world Y scale.
    _bulletScale = bullet.LossyScale().y;
    bullet.SetLocalEulerAngles({0, 0, Random::Range(MinRandomRotationY, MaxRandomRotationY)});
    return bullet;
}

void CustomBulletEmitter::ReturnBullet(Transform& bullet) {
    _bulletPools.emplace_back(bullet);
    bullet.Owner().SetActive(false);
}

void CustomBulletEmitter::Launch(float y, float z) {
    // Checked before a bullet is taken: a throw after `GetBullet` would leave a pooled bullet in
    // neither queue.
    const bool isStrewn = CheckedType() == EBulletType::Line;
    Transform& bullet = GetBullet();
    bullet.SetLocalPosition({isStrewn ? Random::Range(MinLocalPositionX, MaxLocalPositionX) : 0, y, z});
    _bullets.emplace_back(bullet);
    bullet.Owner().SetActive(true);
}

// Spiral and Helix derive the sideways position from the height before the step, not from the
// previous sideways position, so no error builds up. With amplitude, frequency and offset all 0.5,
// a bullet at height 1 has phase 1 and goes to x = 0.5 * sin(1), about 0.42. A Line bullet keeps
// the X it was launched with.
void CustomBulletEmitter::Move(Transform& bullet, float step) const {
    const Vector3 from = bullet.LocalPosition();
    const float phase = from.y * FrequencyX + FrequencyTimeOffsetX;
    const bool isHelix = CheckedType() == EBulletType::Helix;

    Vector3 to = from + Axis::Up * step;
    if (BulletType != EBulletType::Line) to.x = AmplitudeX * std::sin(phase);
    if (isHelix) to.z = AmplitudeX * std::cos(phase);

    const Vector3 heading(isHelix ? AngleFromUp(to.z - from.z, step) : 0, 0, AngleFromUp(to.x - from.x, step));
    bullet.SetLocalEulerAngles(LookAtPath ? heading : Vector3());
    bullet.SetLocalPosition(to);
}

// An enum variable can hold a number that has no enumerator. The range test relies on Line being
// the first and Helix the last.
CustomBulletEmitter::EBulletType CustomBulletEmitter::CheckedType() const {
    if (BulletType >= EBulletType::Line && BulletType <= EBulletType::Helix) return BulletType;
    throw OutOfRangeError(fmt::format("The BulletType of \"{}\" is {}; it must be Line, Spiral or Helix",
                                      Owner().Name(), static_cast<int>(BulletType)));
}

ENGINE_REFLECT(CustomBulletEmitter::EBulletType) {
    // The names have to stay in the order in which the enum declares its values.
    type.EnumeratorsInOrder({"Line", "Spiral", "Helix"});
}

ENGINE_REFLECT(CustomBulletEmitter) {
    using Self = CustomBulletEmitter;
    type.Base<Component>()
        .Field("BulletType", &Self::BulletType)
        .Field("MaxCount", &Self::MaxCount)
        .Field("BulletPrefab", &Self::BulletPrefab)
        .Field("Fury", &Self::Fury)
        .Field("BulletSpeed", &Self::BulletSpeed)
        .Field("CreateInterval", &Self::CreateInterval)
        .Field("MinLocalPositionX", &Self::MinLocalPositionX)
        .Field("MaxLocalPositionX", &Self::MaxLocalPositionX)
        .Field("MinRandomRotationY", &Self::MinRandomRotationY)
        .Field("MaxRandomRotationY", &Self::MaxRandomRotationY)
        .Field("AmplitudeX", &Self::AmplitudeX)
        .Field("FrequencyX", &Self::FrequencyX)
        .Field("FrequencyTimeOffsetX", &Self::FrequencyTimeOffsetX)
        .Field("DelayInterval", &Self::DelayInterval)
        .Field("LookAtPath", &Self::LookAtPath)
        .Method("StartRunTime", &Self::StartRunTime)
        .Method("Destroy", &Self::Destroy);
}
