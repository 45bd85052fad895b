#pragma once

#include <array>
#include <span>

#include "shell/video/playback/IVideoPlayback.h"

namespace Fish::VideoPlayback {

class VideoPlaybackFactory;

/// Takes the caller's preference; else the preference "Fish.VideoPlayback.BackendOverride", if it names a backend;
/// else the platform's own.
class DefaultVideoBackendResolver final : public IVideoBackendResolver {
public:
    VideoBackendKind Resolve(const VideoBackendResolveContext& ctx) override;
    static VideoBackendKind ResolveDefault(Engine::RuntimePlatform platform, bool isWeChatMiniGame);
};

struct VideoBackendFallback {
    using enum VideoBackendKind;
    static constexpr std::array DefaultChainMedraFirst{Medra, OrvexVideoPlayer, Drovix};
    static constexpr std::array DefaultChainDrovixFirst{Drovix, OrvexVideoPlayer, Medra};

    /// `preferred` if it is available; else, with warnings, the first of the chain that is, or the engine's player.
    static VideoBackendKind ResolveWithFallback(VideoBackendKind preferred, const VideoPlaybackFactory& factory,
                                                std::span<const VideoBackendKind> chain);
};

}  // namespace Fish::VideoPlayback
