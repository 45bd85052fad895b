/*
 * Builds a mixer for each track, with one playable per clip as its inputs, and turns a time into
 * callbacks on them. An evaluation first sets the times and weights of all the clips of a track,
 * then lets the mixer prepare, switches clips off and on, runs the active ones and ends with the
 * mixer's `ProcessFrame`. Callbacks may come back into the graph, so flags are changed before the
 * calls that they guard.
 */
#include "engine/anim/PlayableGraph.h"

#include "engine/anim/PlayableDirector.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {

// An absent behaviour becomes a plain `PlayableBehaviour`, so the calls below need no check for
// null.
Playable PlayableOf(std::unique_ptr<PlayableBehaviour> behaviour) {
    return {behaviour ? std::move(behaviour) : std::make_unique<PlayableBehaviour>()};
}

}  // namespace

PlayableGraph::PlayableGraph(const TimelineAsset& timeline, PlayableDirector& director) {
    for (const auto& source : timeline.Tracks) {
        if (!source) continue;
        // This comes before the track's behaviours are created, because the collector reads each
        // value at the moment it is added.
        if (!Application::IsPlaying()) source->GatherProperties(director, _previewed);
        Playable mixer = PlayableOf(source->CreateTrackMixer(director));
        for (const TimelineClip& clip : source->Clips) {
            // A clip without content gets a playable too, which keeps input `i` matched to clip
            // `i`.
            mixer.Inputs.push_back(PlayableOf(clip.Content ? clip.Content->CreatePlayable(director) : nullptr));
        }
        // The binding is looked up once, so a later change to the director's bindings has no
        // effect on this graph.
        _tracks.push_back({source, director.BoundObject(source->Name), std::move(mixer)});
    }
}

void PlayableGraph::Evaluate(double time, float speed) {
    if (!std::exchange(_isStarted, true)) CallAll(&PlayableBehaviour::OnGraphStart);
    for (Track& track : _tracks) {
        Evaluate(track, time, speed);
    }
}

void PlayableGraph::Evaluate(Track& track, double time, float speed) {
    // A copy, as a callback may edit the track. Clips that were added since the graph was built have no playable.
    std::vector<TimelineClip> clips = track.Source->Clips;
    std::vector<Playable>& inputs = track.Mixer.Inputs;
    // Cuts off added clips, and fills up for removed ones with clips of length 0. Those cover no
    // time, so their playables are paused below.
    clips.resize(inputs.size(), {.Duration = 0});
    const auto frameOf = [&](size_t i) {
        return FrameData{inputs[i].Weight, speed * static_cast<float>(clips[i].Speed), track.Binding};
    };

    track.Mixer.Time = time;
    for (size_t i = 0; i < clips.size(); ++i) {
        // For a clip that starts at 2 s with speed 1.5, the timeline's 4 s are its own 3 s. Before
        // its start it stays at 0.
        inputs[i].Time = std::max(time - clips[i].Start, 0.0) * clips[i].Speed;
        inputs[i].Weight = track.Source->WeightOf(clips[i], time);
    }
    Call(track.Mixer, &PlayableBehaviour::PrepareFrame, {1, speed, track.Binding});
    // Clips that are left pause before others play. With clips over 0 to 2 and 2 to 4, time 2
    // pauses the first and then plays the second.
    for (const bool isActive : {false, true}) {
        for (size_t i = 0; i < clips.size(); ++i) {
            if (clips[i].Covers(time) == isActive) SetActive(inputs[i], isActive, frameOf(i));
        }
    }
    // Every active clip is prepared before one is processed. `IsActive` is read anew for each
    // call, so a clip that a callback has paused is skipped.
    for (const FrameCallback step : {&PlayableBehaviour::PrepareFrame, &PlayableBehaviour::ProcessFrame}) {
        for (size_t i = 0; i < clips.size(); ++i) {
            if (inputs[i].IsActive) Call(inputs[i], step, frameOf(i));
        }
    }
    Call(track.Mixer, &PlayableBehaviour::ProcessFrame, {1, speed, track.Binding});
}

void PlayableGraph::Pause() {
    for (Track& track : _tracks) {
        for (Playable& clip : track.Mixer.Inputs) {
            SetActive(clip, false, {clip.Weight, 0, track.Binding});
        }
    }
}

void PlayableGraph::Stop() {
    Pause();
    if (std::exchange(_isStarted, false)) CallAll(&PlayableBehaviour::OnGraphStop);
}

void PlayableGraph::Destroy() {
    // The order matters: once `_isDestroyed` is set no callback gets through, and restoring last
    // overwrites whatever the final callbacks have written.
    Stop();
    CallAll(&PlayableBehaviour::OnPlayableDestroy);
    _isDestroyed = true;
    Log::Guard([this] { _previewed.Restore(); });
}

void PlayableGraph::SetActive(Playable& clip, bool isActive, const FrameData& frame) {
    // Without a change there is no callback, so clips can be set on every frame and paused twice.
    if (std::exchange(clip.IsActive, isActive) == isActive) return;
    Call(clip, isActive ? &PlayableBehaviour::OnBehaviourPlay : &PlayableBehaviour::OnBehaviourPause, frame);
}

void PlayableGraph::Call(Playable& playable, FrameCallback callback, const FrameData& frame) const {
    // Checked for each call, so a callback that destroys the graph also silences the rest of the
    // running evaluation.
    if (!_isDestroyed) Log::Guard([&] { std::invoke(callback, playable.Behaviour, playable, frame); });
}

void PlayableGraph::CallAll(GraphCallback callback) {
    const auto call = [&](Playable& playable) {
        if (!_isDestroyed) Log::Guard([&] { std::invoke(callback, playable.Behaviour, playable); });
    };
    for (Track& track : _tracks) {
        call(track.Mixer);
        std::ranges::for_each(track.Mixer.Inputs, call);
    }
}

}  // namespace Engine
