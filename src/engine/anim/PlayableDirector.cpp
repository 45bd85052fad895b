/*
 * Keeps the clock of a timeline and drives a graph of playables from it. While the component is
 * enabled, the Animation phase of each frame calls `Advance`, which moves `_time` on and goes to
 * `Evaluate`, or to `Finish` once the duration is reached. The graph is built when it is first
 * needed and kept until `Stop`, so a pause or a change of time leaves its behaviours alive.
 */
#include "engine/anim/PlayableDirector.h"

#include "engine/anim/PlayableGraph.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Frame.h"

namespace Engine {

void PlayableDirector::OnEnable() {
    Frame::Hook(FramePhase::Animation).Add({this, &PlayableDirector::Advance});
    if (PlayOnAwake && Application::IsPlaying()) Play();
}

void PlayableDirector::OnDisable() {
    Frame::Hook(FramePhase::Animation).Remove({this, &PlayableDirector::Advance});
    Stop();
}

std::shared_ptr<PlayableGraph> PlayableDirector::Graph() {
    if (!_graph && Timeline) _graph = std::make_shared<PlayableGraph>(*Timeline, *this);
    return _graph;
}

void PlayableDirector::Play() {
    if (!_isPlaying && Graph()) _isPlaying = _holdsTime = true;
}

void PlayableDirector::Pause() {
    _isPlaying = false;
    // The local copy keeps the graph alive if one of its callbacks stops the director and so
    // empties `_graph`.
    if (const auto graph = _graph) graph->Pause();
}

void PlayableDirector::Stop() {
    _isPlaying = false;
    _time = 0;
    // Moving the graph out first means that a callback which calls `Stop` again finds none, and
    // one which calls `Play` gets a new one.
    if (const auto graph = std::move(_graph)) graph->Destroy();
}

void PlayableDirector::Evaluate() {
    const auto graph = Graph();
    if (!graph) return;
    // Behaviours are told a speed of 0 while the director is paused, and also for a negative
    // `Speed`.
    graph->Evaluate(_time, _isPlaying ? std::max(Speed, 0.f) : 0);
    // In the game, a clip that is left active would run on by itself.
    if (!_isPlaying && Application::IsPlaying()) graph->Pause();
}

void PlayableDirector::SetTime(double time) {
    _time = time > 0 ? time : 0;
    _holdsTime = true;
}

void PlayableDirector::Advance() {
    if (!_isPlaying) return;
    // The end is shown for one frame, so that those who watch the time see a marker there.
    if (Wrap == DirectorWrapMode::None && _time >= Duration() && !_holdsTime) return Stop();
    // After `Play` or `SetTime` the flag is used up here and the time stays for one frame.
    // Otherwise a frame of 0.02 s at speed 2 adds 0.04 s.
    if (!std::exchange(_holdsTime, false)) _time += Engine::Time::DeltaTime() * std::max(Speed, 0.f);
    Log::Guard([this] { _time < Duration() ? Evaluate() : Finish(); });
}

void PlayableDirector::Finish() {
    const double duration = Duration();
    if (Wrap == DirectorWrapMode::Loop && duration > 0) {
        // Carries the overshoot into the next round: 4.1 s in a timeline of 4 s becomes 0.1 s.
        _time = std::fmod(_time, duration);
        const auto graph = _graph;
        graph->Stop();
        // A callback of the graph's `Stop` may have paused or stopped the director. Evaluating
        // then would build a graph again.
        if (_isPlaying) Evaluate();
    } else if (Wrap == DirectorWrapMode::Hold) {
        _time = std::nextafter(duration, 0.0);  // Still inside the clips that end with the timeline.
        Evaluate();
        Pause();
    } else {
        // At exactly the duration, the next `Advance` stops a director that does not wrap. A loop
        // of length 0 also comes here, as `fmod` by 0 gives no number.
        _time = duration;
        Evaluate();
    }
}

Ref<SceneObject> PlayableDirector::BoundObject(const std::string& name) const {
    const auto binding = Bindings.find(name);
    return binding == Bindings.end() ? nullptr : binding->second;
}

ENGINE_REFLECT(DirectorWrapMode) {
    type.EnumeratorsInOrder({"Hold", "Loop", "None"});
}

ENGINE_REFLECT(PlayableDirector) {
    type.Base<Component>()
        .Field("timeline", &PlayableDirector::Timeline)
        .Field("bindings", &PlayableDirector::Bindings)
        .Field("playOnAwake", &PlayableDirector::PlayOnAwake)
        .Field("wrapMode", &PlayableDirector::Wrap)
        .Field("speed", &PlayableDirector::Speed)
        .Property("time", &PlayableDirector::Time, &PlayableDirector::SetTime)
        .Method("Play", &PlayableDirector::Play)
        .Method("Pause", &PlayableDirector::Pause)
        .Method("Stop", &PlayableDirector::Stop)
        .Method("Evaluate", &PlayableDirector::Evaluate);
}

}  // namespace Engine
