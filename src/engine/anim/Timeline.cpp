/*
 * Works out where a new clip goes, how much a clip weighs at a given time and how long a timeline
 * lasts, and registers the timeline types for reflection. It also notes the values of component
 * properties and writes them back. Weights and durations are computed from the lists at each call,
 * so edits to clips and markers count at once.
 */
#include "engine/anim/Timeline.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Engine {
namespace {

// Goes from 0 to 1 over `length`: 0.5 of 2 gives 0.25. A length of 0 gives 1 at once, without a
// division by 0.
double Ramp(double distance, double length) {
    return distance < length ? distance / length : 1;
}

}  // namespace

void ReadData(const DataNode& node, ExposedReference& reference) {
    ReadData(node, reference.Name);
}

void PropertyCollector::Add(Component& component, std::string_view name) {
    // `typeid` gives the component's actual class, not `Component`. A property is preferred to a
    // field of the same name.
    const Type* type = FindType(typeid(component));
    const Variable* variable = type ? type->FindProperty(name) : nullptr;
    if (type && !variable) variable = type->FindField(name);
    if (!variable) throw ArgumentError(fmt::format("{} has no \"{}\"", Demangle(typeid(component).name()), name));

    // The value is read now, before the preview changes it, while the target is tested at the
    // restore and skipped if it is null by then.
    _restores.push_back([variable, target = Ref(component), value = variable->Get(&component)] {
        if (target) variable->Set(target, value);
    });
}

void PropertyCollector::Restore() {
    // Takes the list out first, so a second `Restore` has nothing to do.
    for (const auto& restore : std::exchange(_restores, {})) {
        restore();
    }
}

TimelineClip& TrackAsset::CreateClip(std::shared_ptr<PlayableAsset> content) {
    // Takes the latest end, not that of the last clip in the list: after clips over 0 to 5 and 1
    // to 3, the new one starts at 5.
    const double start = Clips.empty() ? 0 : std::ranges::max(Clips, {}, &TimelineClip::End).End();
    Clips.push_back({.Start = start, .Content = std::move(content)});
    OnCreateClip(Clips.back());
    return Clips.back();
}

float TrackAsset::WeightOf(const TimelineClip& clip, double time) const {
    if (!clip.Covers(time)) return 0;
    double rise = clip.EaseIn, fall = clip.EaseOut;
    // An overlap lengthens the ease on that side. With clips over 0 to 4 and 3 to 6, at 3.25 the
    // first weighs 0.75 and the second 0.25. A clip that lies strictly inside another causes no
    // fade, and the negative overlap of clips that do not meet loses to the ease in `std::max`.
    for (const TimelineClip& other : Clips) {
        if (other.Start < clip.Start && other.End() <= clip.End()) rise = std::max(rise, other.End() - clip.Start);
        if (other.Start > clip.Start && other.End() >= clip.End()) fall = std::max(fall, clip.End() - other.Start);
    }
    return static_cast<float>(Ramp(time - clip.Start, rise) * Ramp(clip.End() - time, fall));
}

std::unique_ptr<PlayableBehaviour> TrackAsset::CreateTrackMixer(PlayableDirector&) {
    return std::make_unique<PlayableBehaviour>();
}

double TimelineAsset::Duration() const {
    // A fixed duration wins even when clips or markers lie beyond it; a negative one counts as 0.
    if (FixedDuration) return std::max(*FixedDuration, 0.0);
    double end = 0;
    for (const auto& track : Tracks) {
        if (!track) continue;
        for (const TimelineClip& clip : track->Clips) {
            end = std::max(end, clip.End());
        }
    }
    if (!Markers) return end;
    for (const auto& marker : Markers->Markers) {
        // A marker after the last clip makes the timeline longer: with clips up to 5 s and a
        // marker at 7 s it lasts 7 s.
        if (marker) end = std::max(end, marker->Time);
    }
    return end;
}

ENGINE_REFLECT(TimelineClip) {
    type.Field("start", &TimelineClip::Start)
        .Field("duration", &TimelineClip::Duration)
        .Field("easeIn", &TimelineClip::EaseIn)
        .Field("easeOut", &TimelineClip::EaseOut)
        .Field("speed", &TimelineClip::Speed)
        .Field("asset", &TimelineClip::Content);
}

ENGINE_REFLECT(TrackAsset) {
    type.Field("name", &TrackAsset::Name).Field("clips", &TrackAsset::Clips);
}

ENGINE_REFLECT(Marker) {
    type.Field("time", &Marker::Time);
}

ENGINE_REFLECT(MarkerTrack) {
    type.Field("markers", &MarkerTrack::Markers);
}

ENGINE_REFLECT(TimelineAsset) {
    type.Base<Asset>()
        .Field("tracks", &TimelineAsset::Tracks)
        .Field("markerTrack", &TimelineAsset::Markers)
        .Field("duration", &TimelineAsset::FixedDuration);
}

}  // namespace Engine
