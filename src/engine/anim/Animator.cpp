#include "engine/anim/Animator.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

std::shared_ptr<const AnimatorState> WithOwnBehaviours(AnimatorState state) {
    std::erase(state.Behaviours, nullptr);
    for (auto& behaviour : state.Behaviours) {
        behaviour = behaviour->Clone();
    }
    return std::make_shared<const AnimatorState>(std::move(state));
}

float LengthOf(const AnimatorState& state) {
    return state.Clip ? std::max(state.Clip->Length, 0.0f) : 0;
}

}  // namespace

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    std::vector<State> states;
    if (controller) std::ranges::transform(controller->States, std::back_inserter(states), WithOwnBehaviours);
    _controller = std::move(controller);
    _states = std::move(states);
    Rewind();
}

void Animator::Play(const std::string& stateName) {
    const auto found = std::ranges::find(_states, stateName, &AnimatorState::Name);
    if (found != _states.end()) {
        _wanted = *found;
    } else {
        Log::Warning(fmt::format("The animator of \"{}\" has no state \"{}\"", Owner().Name(), stateName));
    }
}

AnimatorStateInfo Animator::CurrentState() const {
    if (!_visit) return {};
    const float length = LengthOf(*_visit->state);
    return {_visit->state->Name, length, length > 0 ? static_cast<float>(_visit->time / length) : 1};
}

void Animator::OnEnable() {
    Frame::Hook(FramePhase::Animation).Add({this, &Animator::Step});
}

void Animator::OnDisable() {
    Frame::Hook(FramePhase::Animation).Remove({this, &Animator::Step});
    if (!Owner().ActiveInHierarchy()) Rewind();
}

void Animator::Rewind() {
    _visit = nullptr;
    _wanted = _states.empty() ? nullptr : _states.front();
}

void Animator::Step() {
    if (_wanted) {
        Enter(std::exchange(_wanted, nullptr));
    } else if (_visit) {
        _visit->time += Time::DeltaTime() * std::max(0.0f, Speed);
    }
    if (const auto visit = _visit; visit && IsActiveAndEnabled()) Advance(visit);
}

void Animator::Enter(State state) {
    if (const auto left = _visit) {
        Notify(&StateBehaviour::OnStateExit);
        if (_visit != left || IsDestroyed()) return;
    }
    _visit = std::make_shared<Visit>(state);
    if (state->Clip) {
        for (const AnimationChannel& channel : state->Clip->Channels) {
            Log::Guard([&] { _visit->bindings.emplace_back(channel, GetTransform()); });
        }
    }
    Notify(&StateBehaviour::OnStateEnter);
}

void Animator::Advance(const std::shared_ptr<Visit>& visit) {
    const AnimatorState& state = *visit->state;
    const float length = LengthOf(state);
    const bool loops = length > 0 && state.Clip->Loop && state.Next.empty();
    const double lap = loops ? std::floor(visit->time / length) : 0;
    const auto time = static_cast<float>(std::min<double>(visit->time - lap * length, length));

    for (const ChannelBinding& binding : visit->bindings) {
        Log::Guard([&] { binding.Apply(time); });
    }
    // However many laps one frame spans, they send their events once.
    if (std::exchange(visit->lap, lap) != lap) {
        SendEventsUpTo(length, visit);
        visit->nextEvent = 0;
    }
    SendEventsUpTo(time, visit);
    if (_visit == visit && !_wanted && visit->time >= length && !state.Next.empty()) Play(state.Next);
}

void Animator::SendEventsUpTo(float time, const std::shared_ptr<Visit>& visit) {
    const auto& clip = visit->state->Clip;
    while (clip && _visit == visit && !IsDestroyed() && visit->nextEvent < clip->Events().size()) {
        if (clip->Events()[visit->nextEvent].Time > time) return;
        const AnimationEvent event = clip->Events()[visit->nextEvent++];
        if (!Owner().SendMessage(event.Function, event.ObjectParameter ? event.ObjectParameter : event.Parameter)) {
            Log::Warning(
                fmt::format("No component of \"{}\" takes the animation event \"{}\"", Owner().Name(), event.Function));
        }
    }
}

void Animator::Notify(Notice notice) {
    const auto visit = _visit;
    const AnimatorStateInfo info = CurrentState();
    for (const auto& behaviour : visit->state->Behaviours) {
        if (_visit != visit || IsDestroyed()) return;
        Log::Guard([&] { ((*behaviour).*notice)(*this, info, 0); });
    }
}

ENGINE_REFLECT(Animator) {
    type.Base<Component>()
        .Field("speed", &Animator::Speed)
        .Property("controller", &Animator::Controller, &Animator::SetController)
        .Method("Play", &Animator::Play);
}

}  // namespace Engine
