#pragma once

#include <map>

#include "engine/anim/Timeline.h"
#include "engine/scene/Component.h"

namespace Engine {

class PlayableGraph;

/// What a director does at the end of its timeline.
enum class DirectorWrapMode {
    Hold,  ///< Pauses on the last frame.
    Loop,
    None,  ///< Stops.
};

/// Plays a timeline in game time, between the routines and the late updates. It stops when it is disabled.
///
/// In edit mode it does not start by itself: an editor sets the time and calls `Evaluate`, and ends the preview with
/// `Stop`.
class PlayableDirector final : public Component {
public:
    /// The objects that the timeline's tracks and exposed references stand for, by their names. These two are read
    /// when the director starts after a stop.
    std::map<std::string, Ref<SceneObject>> Bindings;
    std::shared_ptr<TimelineAsset> Timeline;

    bool PlayOnAwake = true;  ///< Plays whenever it is enabled.
    DirectorWrapMode Wrap = DirectorWrapMode::None;
    float Speed = 1;  ///< At 0 it is still evaluated every frame. It does not run backwards.

    /// Plays from its time on, which the next frame shows. Does nothing without a timeline.
    void Play();
    void Pause();

    /// Destroys the clips' behaviours, and goes back to time 0.
    void Stop();

    /// Gives the callbacks for its time now, whether or not it is playing.
    void Evaluate();

    bool IsPlaying() const { return _isPlaying; }

    /// Seconds from the start of the timeline.
    double Time() const { return _time; }
    void SetTime(double time);
    double Duration() const { return Timeline ? Timeline->Duration() : 0; }

    /// Null when the name is not bound.
    Ref<SceneObject> BoundObject(const std::string& name) const;

    template <class T>
    Ref<T> Resolve(const ExposedReference& reference) const {
        const auto object = BoundObject(reference.Name);
        return object ? object->GetComponent<T>() : nullptr;
    }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Stop(); }

    std::shared_ptr<PlayableGraph> Graph();
    void Advance();
    void Finish();

    std::shared_ptr<PlayableGraph> _graph;
    double _time = 0;
    bool _isPlaying = false;
    bool _holdsTime = false;  ///< The next frame shows the time as it is.
};

}  // namespace Engine
