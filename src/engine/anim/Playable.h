#pragma once

#include <memory>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace Engine {

struct Playable;

/// What a behaviour is told of the frame that is being evaluated.
struct FrameData {
    float Weight = 1;          ///< The clip's share in the blend, from 0 to 1.
    float EffectiveSpeed = 0;  ///< Seconds of the clip to a second of game time; 0 while the director does not play.
    Ref<SceneObject> Binding;  ///< What the director binds the track to.
};

/// What a clip, or a track's mixer, does while a director runs its timeline. Main thread only.
///
/// A frame goes through each track in this order: the mixer's prepare step; the pause of the clips that have ended;
/// the play of those that have begun; the prepare and process steps of each active clip; the mixer's process step.
/// An exception is logged, and a callback may stop or destroy the director.
class PlayableBehaviour : public Object {
public:
    /// When the director begins and ends, and both between two rounds of a loop. A pause is neither.
    virtual void OnGraphStart(Playable&) {}
    virtual void OnGraphStop(Playable&) {}

    /// The clip becomes active, or the timeline resumes inside it.
    virtual void OnBehaviourPlay(Playable&, const FrameData&) {}

    /// The clip ceases to be active, or the timeline pauses or stops inside it.
    virtual void OnBehaviourPause(Playable&, const FrameData&) {}

    virtual void PrepareFrame(Playable&, const FrameData&) {}
    virtual void ProcessFrame(Playable&, const FrameData&) {}
    virtual void OnPlayableDestroy(Playable&) {}
};

/// A clip or a mixer, in the graph that a director builds of its timeline and owns.
struct Playable {
    std::unique_ptr<PlayableBehaviour> Behaviour;  ///< Never null.
    std::vector<Playable> Inputs;                  ///< Of a mixer: one for each clip, in the track's order.
    double Time = 0;                               ///< Seconds since the clip's start, at the clip's speed.
    float Weight = 0;                              ///< 0 outside the clip.
    bool IsActive = false;                         ///< Between `OnBehaviourPlay` and `OnBehaviourPause`.
};

}  // namespace Engine
