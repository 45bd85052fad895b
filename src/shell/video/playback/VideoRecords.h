#pragma once

#include <optional>

#include "engine/base/Application.h"
#include "engine/media/VideoOutput.h"
#include "engine/ui/Image.h"

/// The plain records that travel between the video framework and its callers.
namespace Fish::VideoPlayback {

enum class VideoBackendKind {
    OrvexVideoPlayer,  ///< The engine's video player.
    Medra,             ///< The media plug-in's drop-in player.
    Drovix,            ///< The in-house decoder.
};

constexpr bool IsKnown(VideoBackendKind kind) {
    return kind >= VideoBackendKind::OrvexVideoPlayer && kind <= VideoBackendKind::Drovix;
}

enum class VideoSourceKind {
    Url,                      ///< `PathOrUrl` is an absolute path, or an http(s) URL.
    StreamingAssetsRelative,  ///< `PathOrUrl` lies in the streaming-assets folder.
    VideoClip,                ///< `OrvexObjectRef` is a clip or a media reference, named like a packaged video.
    TextAssetBytes,           ///< `OrvexObjectRef` holds the whole file.
    StreamUrlDrovix,          ///< `PathOrUrl` is a URL that the in-house decoder streams.
    VideoName,                ///< `VideoName` names a packaged video.
};

struct VideoSourceDescriptor {
    VideoSourceKind Kind = VideoSourceKind::Url;
    std::string PathOrUrl;
    std::shared_ptr<Engine::Asset> OrvexObjectRef;
    std::string VideoName;
};

/// Backends keep the descriptor that they are given, not a copy.
using SourcePtr = std::shared_ptr<VideoSourceDescriptor>;

/// Where the picture goes; see `Engine::VideoTarget`. The in-house backend takes none of it.
struct VideoPlaybackRenderSettings {
    Engine::VideoRenderMode renderMode = Engine::VideoRenderMode::RenderTexture;
    Engine::Ref<Engine::Camera> targetCamera;
    float targetCameraAlpha = 1;
    std::shared_ptr<Engine::RenderTexture> targetTexture;
    Engine::Ref<Engine::Renderer> targetMaterialRenderer;
    std::string targetMaterialProperty = "_MainTex";   ///< Empty means the same.
    std::shared_ptr<Engine::Material> targetMaterial;  ///< For the media plug-in only.
    Engine::VideoAspectRatio aspectRatio = Engine::VideoAspectRatio::NoScaling;

    /// Whether the mode asks for a camera or a material, which the in-house backend cannot draw on.
    bool DrawsIntoScene() const {
        return renderMode != Engine::VideoRenderMode::RenderTexture && renderMode != Engine::VideoRenderMode::ApiOnly;
    }
};

struct VideoPlaybackOptions {
    bool AutoPlayAfterPrepare = false;  ///< Read by the view only.
    bool Loop = false;
    Engine::Ref<Engine::RawImage> RawImage;  ///< Where the in-house decoder draws when it replaces a scene's player.
    std::optional<VideoPlaybackRenderSettings> RenderSettings;
    std::optional<VideoBackendKind> PreferredBackend;
    std::optional<VideoBackendKind> ExplicitBackend;  ///< Read by the view only.
};

struct VideoBackendResolveContext {
    Engine::RuntimePlatform Platform{};
    std::optional<VideoBackendKind> PreferredBackend;
    bool IsWeChatMiniGame = false;
};

struct VideoPlaybackEnvironment {
    /// For the host of a mini-game build to set. It is asked each time a backend is chosen.
    static Engine::Delegate<bool()> IsWeChatMiniGame();
    static void SetIsWeChatMiniGame(Engine::Delegate<bool()> callback);
};

/// Logs a warning under the framework's prefix.
void Warn(std::string_view message);

}  // namespace Fish::VideoPlayback
