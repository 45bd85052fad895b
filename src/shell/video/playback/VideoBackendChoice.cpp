/*
 * Decides which backend to use, in two steps. The resolver turns the caller's preference, the
 * stored override or the platform into one kind; the fallback then checks that kind against the
 * factory and walks a chain if it is not available.
 */
#include "shell/video/playback/VideoBackendChoice.h"

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/reflect/TypeRegistry.h"
#include "shell/video/playback/VideoPlaybackFactory.h"

using namespace Engine;

namespace Fish::VideoPlayback {

VideoBackendKind DefaultVideoBackendResolver::Resolve(const VideoBackendResolveContext& ctx) {
    if (ctx.PreferredBackend) return *ctx.PreferredBackend;
    // A missing preference reads as -1. The stored number may be anything, hence the `IsKnown`
    // test before it is used.
    const VideoBackendKind stored{Preferences::GetInt("Fish.VideoPlayback.BackendOverride", -1)};
    return IsKnown(stored) ? stored : ResolveDefault(ctx.Platform, ctx.IsWeChatMiniGame);
}

VideoBackendKind DefaultVideoBackendResolver::ResolveDefault(RuntimePlatform platform, bool /*isWeChatMiniGame*/) {
    switch (platform) {
        case RuntimePlatform::Ios:
        case RuntimePlatform::Android: return VideoBackendKind::Medra;
        case RuntimePlatform::Web: return VideoBackendKind::Drovix;
        default: return VideoBackendKind::OrvexVideoPlayer;
    }
}

VideoBackendKind VideoBackendFallback::ResolveWithFallback(VideoBackendKind preferred,
                                                           const VideoPlaybackFactory& factory,
                                                           std::span<const VideoBackendKind> chain) {
    if (factory.IsBackendAvailable(preferred)) return preferred;
    Warn(Format("后端 {0} 不可用，尝试回退。", EnumName(preferred)));
    // The chain may contain `preferred` again: with Medra unavailable and the Medra-first chain,
    // Medra is skipped and the engine's player is tried next.
    for (const VideoBackendKind kind : chain) {
        if (!factory.IsBackendAvailable(kind)) continue;
        Warn(Format("回退到 {0}。", EnumName(kind)));
        return kind;
    }
    Log::Error("[Fish.VideoPlayback] 所有后端均不可用。");
    // Returned although it is unavailable too, so callers get a kind and no sign of failure but
    // the log.
    return OrvexVideoPlayer;
}

}  // namespace Fish::VideoPlayback
