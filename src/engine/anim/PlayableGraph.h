#pragma once

#include "engine/anim/Timeline.h"

namespace Engine {

/// The behaviours of one run of a timeline, and the order in which they are called. For the director, which keeps it
/// alive for the length of each call.
class PlayableGraph {
public:
    PlayableGraph(const TimelineAsset& timeline, PlayableDirector& director);

    /// Starts the graph unless it runs, and gives the callbacks of one frame.
    void Evaluate(double time, float speed);

    /// Pauses the active clips; the next evaluation plays them again.
    void Pause();
    void Stop();

    /// Stops the graph for good, and puts back what a preview has changed.
    void Destroy();

private:
    struct Track {
        std::shared_ptr<TrackAsset> Source;
        Ref<SceneObject> Binding;
        Playable Mixer;
    };

    using GraphCallback = void (PlayableBehaviour::*)(Playable&);
    using FrameCallback = void (PlayableBehaviour::*)(Playable&, const FrameData&);

    void Evaluate(Track& track, double time, float speed);
    void SetActive(Playable& clip, bool isActive, const FrameData& frame);
    void Call(Playable& playable, FrameCallback callback, const FrameData& frame) const;
    void CallAll(GraphCallback callback);

    std::vector<Track> _tracks;
    PropertyCollector _previewed;
    bool _isStarted = false;
    bool _isDestroyed = false;
};

}  // namespace Engine
