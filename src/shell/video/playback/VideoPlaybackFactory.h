#pragma once

#include "shell/video/playback/IVideoPlayback.h"

namespace Engine {
class MediaPluginPlayer;
class VideoPlayer;
}  // namespace Engine

namespace Fish::VideoPlayback {

/// Chooses a backend and builds it. The objects that it makes belong to their parents, and outlive the backends.
class VideoPlaybackFactory : public IVideoPlaybackFactory {
public:
    /// What the names of those objects begin with.
    static constexpr std::string_view ObjectPrefix = "VideoPlayback_";

    /// Null stands for a `DefaultVideoBackendResolver`.
    explicit VideoPlaybackFactory(std::shared_ptr<IVideoBackendResolver> resolver = nullptr);

    bool IsBackendAvailable(VideoBackendKind kind) const { return IsKnown(kind); }

    /// The explicit backend, or else the resolver's; one that is not available is replaced.
    VideoBackendKind ResolveBackend(std::optional<VideoBackendKind> explicitBackend,
                                    const VideoBackendResolveContext& ctx);

    /// The in-house decoder's raw image fills a parent that has a rectangle.
    std::unique_ptr<IVideoPlayback> Create(std::optional<VideoBackendKind> explicitBackend,
                                           Engine::Ref<Engine::SceneObject> parent,
                                           const VideoPlaybackOptions& options = {}) override;

    /// With a backend that cannot take turns, the loop has one player, under `parentA`.
    std::unique_ptr<ISeamlessLoopPlayback> CreateSeamlessLoop(std::optional<VideoBackendKind> explicitBackend,
                                                              Engine::Ref<Engine::SceneObject> parentA,
                                                              Engine::Ref<Engine::SceneObject> parentB,
                                                              const VideoPlaybackOptions& options = {}) override;

    /// Wraps a player that a scene holds; or disables it, and puts the chosen backend's player in its place.
    std::unique_ptr<IVideoPlayback> CreateFromLegacyVideoPlayer(Engine::Ref<Engine::VideoPlayer> orvexPlayer,
                                                                const VideoPlaybackOptions& options = {});

private:
    std::shared_ptr<IVideoBackendResolver> _resolver;
};

/// Copies the render settings that count in their mode onto a player. Without settings or player, nothing happens.
struct VideoPlaybackRenderApplier {
    using Settings = std::optional<VideoPlaybackRenderSettings>;

    static void ApplyToOrvexVideoPlayer(Engine::Ref<Engine::VideoPlayer> player, const Settings& s);
    static void ApplyToMedraVideoPlayer(Engine::Ref<Engine::MediaPluginPlayer> player, const Settings& s);
};

}  // namespace Fish::VideoPlayback
