/*
 * Builds the timeline's video clips and decides on each frame which of them may use a shared view.
 * The scheduler collects the clips that are playing or preloading, picks one user for each view,
 * and makes the others let go before the chosen one prepares. The track passes its clips and
 * director to that scheduler, and can first fit clip lengths to their videos.
 */
#include "shell/video/timeline/FishVideoPlaybackTrack.h"

#include <unordered_map>

#include "engine/reflect/Reflect.h"
#include "shell/video/timeline/FishVideoPlaybackPlayableBehaviour.h"

using namespace Engine;

namespace Fish::VideoPlayback::Timeline {
namespace {

// One clip's state for a single frame; the behaviour is borrowed from the playable's inputs.
// Claims compare as pairs: at time 10, a clip started at 9 has (true, -1) and beats one started at
// 8 with (true, -2). Both beat a clip due at 11, with (false, -1).
struct Scheduled {
    FishVideoPlaybackPlayableBehaviour* Behaviour;
    double Start;
    bool IsInWindow;

    /// The higher, the stronger its claim on its view.
    std::pair<bool, double> Claim(double time) const { return {Start <= time, -std::abs(time - Start)}; }
};

/// The clip's asset, if it has a video.
const FishVideoPlaybackClipAsset* VideoOf(const TimelineClip& clip) {
    const auto* asset = dynamic_cast<const FishVideoPlaybackClipAsset*>(clip.Content.get());
    return asset && asset->videoClip ? asset : nullptr;
}

}  // namespace

std::unique_ptr<PlayableBehaviour> FishVideoPlaybackClipAsset::CreatePlayable(PlayableDirector& director) {
    auto behaviour = std::make_unique<FishVideoPlaybackPlayableBehaviour>();
    // The director resolves the asset's view reference, so the behaviour is bound to a view from
    // that director.
    behaviour->Assign(director.Resolve<VideoPlaybackView>(videoPlaybackView), videoClip, mute, loop, preloadTime,
                      clipInTime);
    return behaviour;
}

void FishVideoPlaybackSchedulerPlayableBehaviour::PrepareFrame(Playable& playable, const FrameData&) {
    if (!director) return;
    const double time = director->Time();
    std::vector<Scheduled> scheduled;
    std::unordered_map<Ref<VideoPlaybackView>, Scheduled> users;
    for (size_t i = 0; i < std::min(clips.size(), playable.Inputs.size()); ++i) {
        auto* behaviour = dynamic_cast<FishVideoPlaybackPlayableBehaviour*>(playable.Inputs[i].Behaviour.get());
        if (!behaviour) continue;
        // With a start of 10 and a preload of 2, this holds between 8 and 10, both excluded. A
        // negative preload counts as 0 and leaves no window.
        const bool isPreloading =
            clips[i].Start - std::max(behaviour->PreloadTime(), 0.0) < time && time < clips[i].Start;
        const Scheduled& clip =
            scheduled.emplace_back(behaviour, clips[i].Start, isPreloading || clips[i].Covers(time));
        if (!clip.IsInWindow) continue;
        Scheduled& user = users.try_emplace(behaviour->View(), clip).first->second;
        // The comparison is strict, so on equal claims the earlier clip in the list keeps the
        // view.
        if (clip.Claim(time) > user.Claim(time)) user = clip;
    }

    for (const Scheduled& clip : scheduled) {
        const auto user = users.find(clip.Behaviour->View());
        // No clip needs this view now, so its video stops. A clip that merely lost to another
        // yields instead, which also cuts it off from the backend.
        if (user == users.end()) {
            clip.Behaviour->StopVideo();
        } else if (user->second.Behaviour != clip.Behaviour) {
            clip.Behaviour->YieldView();
        }
    }
    // Only now, so that no clip that lets go of a view stops what the next one has begun.
    for (const Scheduled& clip : scheduled) {
        const auto user = users.find(clip.Behaviour->View());
        if (user != users.end() && user->second.Behaviour == clip.Behaviour) clip.Behaviour->PrepareVideo();
    }
}

std::unique_ptr<PlayableBehaviour> FishVideoPlaybackTrack::CreateTrackMixer(PlayableDirector& director) {
    for (TimelineClip& clip : Clips) {
        // Done before the scheduler gets the clips, as their durations decide which times they
        // cover.
        if (const auto* asset = VideoOf(clip); asset && asset->useVideoLength) clip.Duration = asset->videoClip->Length;
    }
    auto scheduler = std::make_unique<FishVideoPlaybackSchedulerPlayableBehaviour>();
    scheduler->director = director;
    scheduler->clips = Clips;
    return scheduler;
}

void FishVideoPlaybackTrack::OnCreateClip(TimelineClip& clip) {
    // A new clip takes its video's length whatever `useVideoLength` says; that flag counts when
    // the mixer is built.
    if (const auto* asset = VideoOf(clip)) clip.Duration = asset->videoClip->Length;
}

}  // namespace Fish::VideoPlayback::Timeline

ENGINE_REFLECT(Fish::VideoPlayback::Timeline::FishVideoPlaybackClipAsset) {
    using Clip = Fish::VideoPlayback::Timeline::FishVideoPlaybackClipAsset;
    type.Field("videoPlaybackView", &Clip::videoPlaybackView)
        .Field("videoClip", &Clip::videoClip)
        .Field("mute", &Clip::mute)
        .Field("loop", &Clip::loop)
        .Field("preloadTime", &Clip::preloadTime)
        .Field("clipInTime", &Clip::clipInTime)
        .Field("useVideoLength", &Clip::useVideoLength);
}

ENGINE_REFLECT(Fish::VideoPlayback::Timeline::FishVideoPlaybackTrack) {
    type.Base<TrackAsset>();
}
