/*
 * Moves a bullet each frame, tests the stretch it covered against the shoal, and either reports
 * the hit and destroys the bullet or turns it back at the room's edge.
 */
#include "Bullet.h"

#include "engine/base/Time.h"
#include "engine/reflect/Reflect.h"
#include "shell/fish/FishPathMgr.h"

using namespace Engine;

namespace {

constexpr float Speed = 8;  ///< Units a second.
constexpr float Width = 0.16f;

}  // namespace

void Bullet::Update() {
    const auto& room = Fish::FishPathMgr::Instance();
    const Vector2 corner(room.HalfRoomWidth(), room.HalfRoomHeight());
    const Vector2 from = GetTransform().Position();
    const Vector2 to = glm::clamp(from + Direction * Speed * Time::DeltaTime(), -corner, corner);
    GetTransform().SetPosition({to, 0});

    if (const auto fish = Targets->FindHit(from, to, Width)) {
        OnHit(*fish, Direction);
        return Destroy(Owner());
    }
    for (int axis = 0; axis < 2; ++axis) {
        // `clamp` yields the edge's exact value, so equality is enough. Pointing the sign inwards,
        // rather than flipping it, keeps a bullet still on the edge next frame from turning
        // outwards.
        if (std::abs(to[axis]) == corner[axis]) Direction[axis] = std::copysign(Direction[axis], -to[axis]);
    }
}

ENGINE_REFLECT(Bullet) {
    type.Base<Component>();
}
