#pragma once

#include "engine/base/Delegate.h"
#include "engine/scene/Component.h"

namespace Fish {

/// Five hooks through which the events of animation clips reach the game logic. One without a callback does nothing.
class AnimationCallback final : public Engine::Component {
public:
    using Callback = Engine::Delegate<void()>;

    void SetCallback1(Callback cb) { cb1 = std::move(cb); }
    void SetCallback2(Callback cb) { cb2 = std::move(cb); }
    void SetCallback3(Callback cb) { cb3 = std::move(cb); }
    void SetCallback4(Callback cb) { cb4 = std::move(cb); }
    void SetCallback5(Callback cb) { cb5 = std::move(cb); }

    void OnAnimationCallback1() { CallIfSet(cb1); }
    void OnAnimationCallback2() { CallIfSet(cb2); }
    void OnAnimationCallback3() { CallIfSet(cb3); }
    void OnAnimationCallback4() { CallIfSet(cb4); }
    void OnAnimationCallback5() { CallIfSet(cb5); }

private:
    static void CallIfSet(const Callback& cb);

    Callback cb1, cb2, cb3, cb4, cb5;
};

}  // namespace Fish
