#pragma once

#include "engine/anim/Playable.h"
#include "engine/scene/Asset.h"

namespace Engine {

class DataNode;
class PlayableDirector;

/// How a timeline, which is shared, refers to something in a scene: by a name that each director binds to an object.
/// In a file it is that name.
struct ExposedReference {
    std::string Name;
};

void ReadData(const DataNode& node, ExposedReference& reference);

/// The settings of one kind of clip.
class PlayableAsset : public Object {
public:
    /// Called when a director builds its graph.
    virtual std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector& director) = 0;
};

/// A stretch of a track, from its start up to but not including its end. Times are seconds.
struct TimelineClip {
    double Start = 0;
    double Duration = 1;
    double EaseIn = 0;   ///< How long its weight takes to rise from 0.
    double EaseOut = 0;  ///< How long it takes to fall to 0.
    double Speed = 1;
    std::shared_ptr<PlayableAsset> Content;

    double End() const { return Start + Duration; }
    bool Covers(double time) const { return Start <= time && time < End(); }
};

/// Notes the properties that a preview in edit mode will change, to put them back when it ends.
class PropertyCollector {
public:
    /// `name` is a registered field or property of the component.
    void Add(Component& component, std::string_view name);
    void Restore();

private:
    std::vector<std::function<void()>> _restores;
};

/// A row of clips. Derive from it for a mixer that looks at all of them together.
class TrackAsset : public Object {
public:
    std::string Name;  ///< By which a director binds it to an object.
    std::vector<TimelineClip> Clips;

    /// Adds a clip after the last one, as an editor does. The reference holds until the next clip is added.
    TimelineClip& CreateClip(std::shared_ptr<PlayableAsset> content);

    /// The weight of one of its clips: it eases in and out, and fades across wherever its end overlaps another's start.
    float WeightOf(const TimelineClip& clip, double time) const;

    /// Called when a director builds its graph, before the clips are asked for their playables.
    virtual std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableDirector& director);

    /// Called before that, in edit mode only.
    virtual void GatherProperties(PlayableDirector&, PropertyCollector&) {}

protected:
    virtual void OnCreateClip(TimelineClip&) {}
};

/// A moment of a timeline, for whoever watches the director's time. Derive from it to say what happens then.
class Marker : public Object {
public:
    double Time = 0;  ///< Seconds.
};

struct MarkerTrack {
    std::vector<std::shared_ptr<Marker>> Markers;  ///< In the order of the file.
};

/// Tracks and markers, which a `PlayableDirector` plays. `docs/formats.md` gives the notation.
class TimelineAsset final : public Asset {
public:
    std::vector<std::shared_ptr<TrackAsset>> Tracks;
    std::optional<MarkerTrack> Markers;
    std::optional<double> FixedDuration;

    /// In seconds: the fixed one, or else up to the last marker or end of a clip.
    double Duration() const;
};

}  // namespace Engine
