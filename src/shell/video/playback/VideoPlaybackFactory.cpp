/*
 * Builds playback objects: it resolves a backend kind, creates or reuses the matching player
 * component, applies the render settings, and wraps the component in its backend class. `Create`
 * makes a new scene object, `CreateFromLegacyVideoPlayer` takes over an existing player, and
 * `CreateSeamlessLoop` pairs two results of `Create`. Each entry point goes through
 * `ResolveBackend`, so availability and fallback are handled in one place.
 */
#include "shell/video/playback/VideoPlaybackFactory.h"

#include "shell/video/playback/DrovixVideoPlayback.h"
#include "shell/video/playback/MedraVideoPlayback.h"
#include "shell/video/playback/OrvexVideoPlayerPlayback.h"
#include "shell/video/playback/SeamlessLoopVideoPlayback.h"
#include "shell/video/playback/VideoBackendChoice.h"

using namespace Engine;

namespace Fish::VideoPlayback {
namespace {

using Playback = std::unique_ptr<IVideoPlayback>;

// Works for both player types through their common target. Only the fields of the chosen mode are
// written; those of other modes keep their values.
void ApplyTo(VideoTarget& target, const VideoPlaybackRenderSettings& s) {
    target.RenderMode = s.renderMode;
    target.AspectRatio = s.aspectRatio;
    switch (s.renderMode) {
        case VideoRenderMode::CameraFarPlane:
        case VideoRenderMode::CameraNearPlane:
            target.TargetCamera = s.targetCamera;
            target.TargetCameraAlpha = s.targetCameraAlpha;
            break;
        case VideoRenderMode::RenderTexture:
            // Without a texture in the settings, the player keeps the one it has.
            if (s.targetTexture) target.TargetTexture = s.targetTexture;
            break;
        case VideoRenderMode::MaterialOverride:
            target.TargetMaterialRenderer = s.targetMaterialRenderer;
            target.TargetMaterialProperty = s.targetMaterialProperty.empty() ? "_MainTex" : s.targetMaterialProperty;
            break;
        case VideoRenderMode::ApiOnly: break;
    }
}

VideoBackendResolveContext BuildContext(const VideoPlaybackOptions& options) {
    VideoBackendResolveContext context{Application::Platform(), options.PreferredBackend};
    // The callback comes from outside and may be unset or throw. An exception costs only a
    // warning, and the flag keeps its default.
    try {
        if (const auto ask = VideoPlaybackEnvironment::IsWeChatMiniGame()) context.IsWeChatMiniGame = ask();
    } catch (const std::exception& error) {
        Warn(Format("IsWeChatMiniGame 回调异常: {0}", error.what()));
    }
    return context;
}

// A null object gives a null transform, which lets callers create an object without a parent.
Ref<Transform> TransformOf(const Ref<SceneObject>& object) {
    return object ? &object->GetTransform() : nullptr;
}

template <class T>
Ref<T> GetOrAdd(SceneObject& object) {
    const auto present = object.GetComponent<T>();
    return present ? present : object.AddComponent<T>();
}

// The player gets an object of its own, on the parent's layer if there is one. It does not play on
// awake, so that playback waits for the backend's `Play`.
template <class Player>
Ref<Player> AddPlayer(const char* name, const Ref<SceneObject>& parent, const VideoPlaybackOptions& options) {
    const auto object = SceneObject::Create(name, TransformOf(parent));
    if (parent) object->SetLayer(parent->Layer());
    const auto player = object->AddComponent<Player>();
    player->PlayOnAwake = false;
    player->SetLooping(options.Loop);
    return player;
}

Playback CreateOrvex(const Ref<SceneObject>& parent, const VideoPlaybackOptions& options) {
    const auto player = AddPlayer<VideoPlayer>("VideoPlayback_Orvex", parent, options);
    VideoPlaybackRenderApplier::ApplyToOrvexVideoPlayer(player, options.RenderSettings);
    return std::make_unique<OrvexVideoPlayerPlayback>(player);
}

Playback CreateMedra(const Ref<SceneObject>& parent, const VideoPlaybackOptions& options) {
    const auto player = AddPlayer<MediaPluginPlayer>("VideoPlayback_Medra", parent, options);
    VideoPlaybackRenderApplier::ApplyToMedraVideoPlayer(player, options.RenderSettings);
    return std::make_unique<MedraVideoPlayback>(player);
}

Playback CreateDrovix(const Ref<SceneObject>& parent, const VideoPlaybackOptions& options) {
    // Render settings are not applied to this backend; those that would draw into the scene only
    // cause the warning.
    if (options.RenderSettings && options.RenderSettings->DrawsIntoScene()) {
        Warn(
            "Drovix 后端将视频绘制在 UI RawImage 上；"
            "Camera/Material 等 renderMode 不会按 Orvex VideoPlayer 语义生效，仅作占位。");
    }
    const auto object = SceneObject::CreateWithRect("VideoPlayback_Drovix", TransformOf(parent));
    if (parent) object->SetLayer(parent->Layer());
    const auto image = object->AddComponent<RawImage>();
    image->SetEnabled(false);  // It would be white until the decoder has a picture.
    // Only a parent with a rect can be filled. Anchors from 0 to 1 with no extra size make the
    // image as large as the parent: in one of 800 by 600, the width is 1 * 800 + 0.
    if (parent && parent->GetComponent<RectTransform>()) {
        RectTransform& rect = image->GetRectTransform();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
    }
    const auto decoder = object->AddComponent<DrovixVideoDecoder>();
    decoder->SetLooping(options.Loop);
    return std::make_unique<DrovixVideoPlayback>(decoder);
}

// Puts the plug-in's player on the old player's object, reusing one that is already there. Looping
// and play on awake are copied from the old player, not taken from `options`.
Playback CreateMedraFromLegacy(VideoPlayer& legacy, const VideoPlaybackOptions& options) {
    // Disabled but not removed, so that the two do not play side by side and its settings can
    // still be read below.
    legacy.SetEnabled(false);
    const auto player = GetOrAdd<MediaPluginPlayer>(legacy.Owner());
    player->PlayOnAwake = legacy.PlayOnAwake;
    player->SetLooping(legacy.IsLooping());
    if (options.RenderSettings) {
        // Given settings win over the old player's texture, which is taken over only without them.
        // With neither, the display setup of the new player is left as it is.
        VideoPlaybackRenderApplier::ApplyToMedraVideoPlayer(player, options.RenderSettings);
    } else if (legacy.TargetTexture) {
        player->DisplayType = MediaDisplayType::RenderTexture;
        player->TargetTexture = legacy.TargetTexture;
    }
    return std::make_unique<MedraVideoPlayback>(player);
}

// Looks first at the direct children of the player's parent, in order, and takes the first raw
// image; only then does it search deeper, inactive objects included. A player without a parent
// finds nothing.
Ref<RawImage> FindAssociatedRawImage(const VideoPlayer& legacy) {
    const auto parent = legacy.GetTransform().Parent();
    if (!parent) return nullptr;
    for (const auto& child : parent->Children()) {
        if (const auto image = child->GetComponent<RawImage>()) return image;
    }
    return parent->Owner().GetComponentInChildren<RawImage>(Inactive::Include);
}

Playback CreateDrovixFromLegacy(VideoPlayer& legacy, const VideoPlaybackOptions& options) {
    const auto image = options.RawImage ? options.RawImage : FindAssociatedRawImage(legacy);
    if (!image) {
        Warn("Drovix：未找到关联 RawImage，回退 Orvex VideoPlayer。");
        // Returns before the old player is disabled, so the caller can still fall back on it.
        return nullptr;
    }
    legacy.SetEnabled(false);
    // The decoder goes on the image's object, not on the old player's.
    const auto decoder = GetOrAdd<DrovixVideoDecoder>(image->Owner());
    decoder->SetLooping(legacy.IsLooping());
    return std::make_unique<DrovixVideoPlayback>(decoder);
}

}  // namespace

// A null resolver is replaced by the default one, so `_resolver` can be used without a test.
VideoPlaybackFactory::VideoPlaybackFactory(std::shared_ptr<IVideoBackendResolver> resolver)
    : _resolver(resolver ? std::move(resolver) : std::make_shared<DefaultVideoBackendResolver>()) {}

VideoBackendKind VideoPlaybackFactory::ResolveBackend(std::optional<VideoBackendKind> explicitBackend,
                                                      const VideoBackendResolveContext& ctx) {
    const VideoBackendKind kind = explicitBackend ? *explicitBackend : _resolver->Resolve(ctx);
    // The Drovix-first chain applies only when the resolver chose Drovix. If Drovix is
    // unavailable, a resolved choice tries the engine's player next, while an explicit one starts
    // with Medra.
    const bool isDrovixFirst = !explicitBackend && kind == VideoBackendKind::Drovix;
    return VideoBackendFallback::ResolveWithFallback(
        kind, *this,
        isDrovixFirst ? VideoBackendFallback::DefaultChainDrovixFirst : VideoBackendFallback::DefaultChainMedraFirst);
}

Playback VideoPlaybackFactory::Create(std::optional<VideoBackendKind> explicitBackend, Ref<SceneObject> parent,
                                      const VideoPlaybackOptions& options) {
    switch (ResolveBackend(explicitBackend, BuildContext(options))) {
        case VideoBackendKind::Drovix: return CreateDrovix(parent, options);
        case VideoBackendKind::Medra: return CreateMedra(parent, options);
        default: return CreateOrvex(parent, options);
    }
}

std::unique_ptr<ISeamlessLoopPlayback> VideoPlaybackFactory::CreateSeamlessLoop(
    std::optional<VideoBackendKind> explicitBackend, Ref<SceneObject> parentA, Ref<SceneObject> parentB,
    const VideoPlaybackOptions& options) {
    // Capabilities can be asked only of an instance, so both players are created before it is
    // known whether a pair will work.
    Playback a = Create(explicitBackend, parentA, options);
    Playback b = Create(explicitBackend, parentB, options);
    const IVideoPlaybackCapabilities* capabilities = nullptr;
    // The pointer is read only if the call returned true; a backend that reports nothing counts as
    // unsupported.
    if (!a->TryGetCapabilities(capabilities) || !capabilities->SupportsSeamlessDualPlayer) {
        Warn("当前后端不支持无缝双机，将使用单实例降级。");
        // Both are destroyed before the single replacement is created. `b` then stays null, which
        // makes `SeamlessLoopVideoPlayback` let `a` loop by itself.
        a.reset();
        b.reset();
        a = Create(explicitBackend, parentA, options);
    }
    return std::make_unique<SeamlessLoopVideoPlayback>(std::move(a), std::move(b));
}

Playback VideoPlaybackFactory::CreateFromLegacyVideoPlayer(Ref<VideoPlayer> orvexPlayer,
                                                           const VideoPlaybackOptions& options) {
    if (!orvexPlayer) throw ArgumentError("orvexPlayer is null");
    switch (ResolveBackend(std::nullopt, BuildContext(options))) {
        case VideoBackendKind::Drovix:
            // A null result means that no raw image was found. Control then leaves the switch, and
            // the untouched player is wrapped at the end.
            if (auto playback = CreateDrovixFromLegacy(*orvexPlayer, options)) return playback;
            break;
        case VideoBackendKind::Medra: return CreateMedraFromLegacy(*orvexPlayer, options);
        // Changes the given player in place; the shared return below wraps it.
        default: VideoPlaybackRenderApplier::ApplyToOrvexVideoPlayer(orvexPlayer, options.RenderSettings);
    }
    return std::make_unique<OrvexVideoPlayerPlayback>(orvexPlayer);
}

void VideoPlaybackRenderApplier::ApplyToOrvexVideoPlayer(Ref<VideoPlayer> player, const Settings& s) {
    // Missing settings leave the player as it is, which is why the creators pass `RenderSettings`
    // on without a test.
    if (player && s) ApplyTo(*player, *s);
}

void VideoPlaybackRenderApplier::ApplyToMedraVideoPlayer(Ref<MediaPluginPlayer> player, const Settings& s) {
    if (!player || !s) return;
    ApplyTo(*player, *s);
    // `TargetMaterial` is set here because `ApplyTo` covers only what both players share. A null
    // material leaves the player's current one.
    if (s->renderMode == VideoRenderMode::MaterialOverride && s->targetMaterial) {
        player->TargetMaterial = s->targetMaterial;
    }
}

}  // namespace Fish::VideoPlayback
