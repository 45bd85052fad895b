/*
 * Plays sequences of timed steps, advancing them once per frame. `Play` copies the steps into a
 * `Playback` and lists it; `Update` moves the listed ones on, and takes one off when its steps are
 * done, its object has gone or it has thrown, then fires `Disposed`. A step's `Begin` runs only
 * when its turn comes, so that a move or a shake starts from where the object then is.
 */
#include "engine/kit/Tween.h"

#include <numbers>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/ModuleRoot.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

constexpr float FullTurn = 2 * std::numbers::pi_v<float>;

class Playback {
public:
    Playback(Ref<SceneObject> watched, std::vector<TweenSequence::Step> steps)
        : _watched(watched), _steps(std::move(steps)) {
        BeginStep();
    }

    /// Answers whether there is more to do.
    bool Advance(float seconds) {
        _elapsed += seconds;
        // A long frame can end several steps, and the surplus time goes to the next one. With
        // steps of 1 and 2 seconds, 1.2 elapsed seconds finish the first and put the second at 0.2
        // / 2 = 0.1. A duration of 0 ends here and so does not reach the division below.
        while (IsRunning() && _elapsed >= _steps[_index].Duration) {
            _motion(1);
            _elapsed -= _steps[_index++].Duration;
            BeginStep();
        }
        if (IsRunning()) _motion(_elapsed / _steps[_index].Duration);
        return IsRunning();
    }

    Event<> Disposed;

private:
    bool IsRunning() const { return _watched && _index < _steps.size(); }

    void BeginStep() {
        if (IsRunning()) _motion = _steps[_index].Begin();
    }

    Ref<SceneObject> _watched;
    std::vector<TweenSequence::Step> _steps;
    size_t _index = 0;
    float _elapsed = 0;
    TweenSequence::Motion _motion;
};

struct TweenState {
    bool IsInitialized = false;
    int64_t LastFrame = -1;
    std::vector<std::shared_ptr<Playback>> Playing;
};

TweenState& TheTweenState() {
    static auto& state = *new TweenState;
    return state;
}

}  // namespace

void TweenHandle::OnDispose(Delegate<void()> callback) const {
    if (const auto disposed = _disposed.lock()) {
        disposed->Add(std::move(callback));
    } else if (callback) {
        callback();
    }
}

TweenSequence& TweenSequence::Float(float duration, float from, float to, Delegate<void(float)> write) {
    const Motion motion = [=](float progress) {
        if (write) write(std::lerp(from, to, progress));
    };
    _steps.push_back({duration, [=] { return motion; }});
    return *this;
}

TweenSequence& TweenSequence::MoveToLocal(float duration, Vector3 position) {
    const auto begin = [position, object = _watched]() -> Motion {
        const Vector3 start = object->GetTransform().LocalPosition();
        return [=](float progress) { object->GetTransform().SetLocalPosition(glm::mix(start, position, progress)); };
    };
    _steps.push_back({duration, begin});
    return *this;
}

TweenSequence& TweenSequence::ShakeLocal(float duration, Vector3 strength, int frequency, float damping) {
    const auto begin = [=, object = _watched]() -> Motion {
        const Vector3 rest = object->GetTransform().LocalPosition();
        const Vector3 phase(Random::Fraction(), Random::Fraction(), Random::Fraction());
        return [=](float progress) {
            // With a damping of 2, half-way through leaves 0.5 * 0.5 = 0.25 of the strength. The
            // end is a case of its own, since 0 to the power of 0 is 1, and a damping of 0 would
            // not come to rest.
            const float reach = progress < 1 ? std::pow(1 - progress, std::max(damping, 0.0f)) : 0;
            const Vector3 swing = glm::sin((phase + progress * static_cast<float>(frequency)) * FullTurn);
            object->GetTransform().SetLocalPosition(rest + strength * reach * swing);
        };
    };
    _steps.push_back({duration, begin});
    return *this;
}

TweenHandle TweenSequence::Play() const {
    if (!TheTweenState().IsInitialized) throw InvalidOperationError("Call Tween::Initialize before playing a sequence");
    const auto playback = std::make_shared<Playback>(_watched, _steps);
    TheTweenState().Playing.push_back(playback);
    // This pointer shares ownership of the whole playback but points at its event; the handle
    // keeps it weakly, so it expires once `Update` lets the playback go.
    return TweenHandle(std::shared_ptr<Event<>>(playback, &playback->Disposed));
}

void Tween::Initialize() {
    TheTweenState().IsInitialized = true;
    ModuleRoot::Ensure(ModuleRoot::Tween);
}

void Tween::Update() {
    TweenState& state = TheTweenState();
    if (std::exchange(state.LastFrame, Time::FrameCount()) == Time::FrameCount()) return;

    // A copy, since a callback may play more.
    for (const auto& playback : std::vector(state.Playing)) {
        // Stays false if `Advance` throws, which is how a failing sequence ends.
        bool goesOn = false;
        Log::Guard([&] { goesOn = playback->Advance(Time::DeltaTime()); });
        if (goesOn) continue;
        // Removed before the callbacks run; the copy still keeps the playback alive for them.
        std::erase(state.Playing, playback);
        Log::Guard([&] { playback->Disposed(); });
    }
}

}  // namespace Engine
