/*
 * Holds the process-wide mini-game callback, the framework's warning log and the reflection tables
 * of its records. The callback has one slot, so setting it replaces the former one.
 */
#include "shell/video/playback/VideoRecords.h"

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"

namespace Fish::VideoPlayback {
namespace {

// Allocated and never deleted, so that it can still be asked while other static objects are
// destroyed at exit.
auto& isWeChatMiniGame = *new Engine::Delegate<bool()>;

}  // namespace

Engine::Delegate<bool()> VideoPlaybackEnvironment::IsWeChatMiniGame() {
    return isWeChatMiniGame;
}

void VideoPlaybackEnvironment::SetIsWeChatMiniGame(Engine::Delegate<bool()> callback) {
    isWeChatMiniGame = std::move(callback);
}

void Warn(std::string_view message) {
    Engine::Log::Warning(fmt::format("[Fish.VideoPlayback] {}", message));
}

}  // namespace Fish::VideoPlayback

ENGINE_REFLECT(Fish::VideoPlayback::VideoBackendKind) {
    // Names are matched to values by position, so this list must change together with the
    // enumeration.
    type.EnumeratorsInOrder({"OrvexVideoPlayer", "Medra", "Drovix"});
}

ENGINE_REFLECT(Fish::VideoPlayback::VideoSourceKind) {
    // A name inserted in the middle would shift the ones after it: `VideoClip` must stay third,
    // for the value 2.
    type.EnumeratorsInOrder(
        {"Url", "StreamingAssetsRelative", "VideoClip", "TextAssetBytes", "StreamUrlDrovix", "VideoName"});
}

ENGINE_REFLECT(Fish::VideoPlayback::VideoPlaybackRenderSettings) {
    using Settings = Fish::VideoPlayback::VideoPlaybackRenderSettings;
    type.Field("renderMode", &Settings::renderMode)
        .Field("targetCamera", &Settings::targetCamera)
        .Field("targetCameraAlpha", &Settings::targetCameraAlpha)
        .Field("targetTexture", &Settings::targetTexture)
        .Field("targetMaterialRenderer", &Settings::targetMaterialRenderer)
        .Field("targetMaterialProperty", &Settings::targetMaterialProperty)
        .Field("targetMaterial", &Settings::targetMaterial)
        .Field("aspectRatio", &Settings::aspectRatio);
}
