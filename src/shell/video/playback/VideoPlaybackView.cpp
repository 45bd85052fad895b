/*
 * Shows a video in a scene from fields set in the inspector. Play turns them into a source
 * descriptor, makes the backend if there is none, hands over the source and starts the
 * preparation. The view itself starts playback only from the listener that Initialize may add for
 * the prepared event. Volume, loop and target fields are read while the backend is made, so later
 * changes to them do not reach it from here. OnDestroy disposes of the backend before it releases
 * the view's own texture.
 */
#include "shell/video/playback/VideoPlaybackView.h"

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"

using namespace Engine;

namespace Fish::VideoPlayback {

void VideoPlaybackView::OnEnable() {
    if (!_playOnAwake || !HasValidInspectorSource()) return;
    Log::Info(fmt::format("The video view \"{}\" plays on awake", Owner().Name()));
    Play();
}

void VideoPlaybackView::OnDestroy() {
    // Moving the pointer out first leaves `_playback` null, so a call that comes back into the
    // view during Dispose finds no backend.
    if (const auto playback = std::move(_playback)) playback->Dispose();
    ReleaseOwnedRenderTexture();
}

void VideoPlaybackView::Play() {
    if (auto source = BuildDescriptorFromInspector()) return Play(std::move(source));
    Warn("VideoPlaybackView：未配置有效片源（Source）。");
}

void VideoPlaybackView::Play(SourcePtr source) {
    Initialize();
    if (_playback) _playback->SetSource(std::move(source));
    if (_playback) _playback->Prepare();  // A listener for errors may have destroyed the view.
}

void VideoPlaybackView::Initialize(std::shared_ptr<IVideoPlaybackFactory> factory,
                                   std::optional<VideoPlaybackOptions> options) {
    if (_playback) return;
    // Must come before Create, whose new objects carry the same name prefix and would be destroyed
    // along with the old ones.
    RemoveLeftovers();
    if (factory) _factory = std::move(factory);
    if (!options) options = BuildOptionsFromInspector();
    if (!options->RenderSettings) options->RenderSettings = _renderSettings;

    auto explicitBackend = options->ExplicitBackend;
    // An explicit backend in the options goes before the view's forced one. Forced is read here,
    // so it also holds for callers that bring their own options.
    if (!explicitBackend && _backendMode == VideoPlaybackBackendMode::Forced) explicitBackend = _backendKind;
    _playback = _factory->Create(explicitBackend, Owner(), *options);
    if (!_playback) return;

    ApplyVolumeAndMute();
    TryBindDisplayTarget();
    // Either flag is enough: with play-on-awake the video starts after its preparation even if the
    // caller's options leave auto-play off.
    if (options->AutoPlayAfterPrepare || _playOnAwake) {
        _playback->OnPrepared.Add({this, &VideoPlaybackView::OnPreparedAutoPlay});
    }
}

void VideoPlaybackView::RemoveLeftovers() {
    for (const auto& child : GetTransform().Children()) {
        if (!child || !child->Owner().Name().starts_with(VideoPlaybackFactory::ObjectPrefix)) continue;
        const Ref<SceneObject> leftover = child->Owner();
        Application::IsPlaying() ? Destroy(leftover) : DestroyImmediate(leftover);
    }
}

VideoPlaybackOptions VideoPlaybackView::BuildOptionsFromInspector() const {
    VideoPlaybackOptions options{
        .AutoPlayAfterPrepare = _playOnAwake, .Loop = _loop, .RenderSettings = _renderSettings};
    if (_backendMode == VideoPlaybackBackendMode::Preferred) options.PreferredBackend = _backendKind;
    return options;
}

// The loop flag comes from the view's field, not from the options. A caller that wants another
// value sets it on the backend after Initialize.
void VideoPlaybackView::ApplyVolumeAndMute() {
    _playback->SetVolume(_volume);
    _playback->SetIsMuted(_mute);
    _playback->SetIsLooping(_loop);
}

void VideoPlaybackView::TryBindDisplayTarget() {
    if (_playback->BackendKind() == VideoBackendKind::Drovix) {
        if (_targetRawImage) {
            Warn(
                "VideoPlaybackView：Drovix 后端已在子物体上创建 RawImage，Inspector 的 Target Raw Image 将被忽略。"
                "如需自定义布局，请改用代码侧工厂 API。");
        }
        if (_renderSettings.DrawsIntoScene()) {
            Warn(
                "VideoPlaybackView：Drovix 仅支持画面输出到 UI；"
                "Camera/Material 等 renderMode 不会按 Orvex VideoPlayer 语义生效。");
        }
        return;
    }
    if (_renderSettings.renderMode != VideoRenderMode::RenderTexture || !_targetRawImage) return;

    // A texture from the render settings goes first. Player and image must share one texture, or
    // the image would not show what the player draws.
    if (!_renderSettings.targetTexture) EnsureRenderTextureForDisplay();
    const auto& texture = _renderSettings.targetTexture ? _renderSettings.targetTexture : _ownedRenderTexture;
    _playback->SetTargetTexture(texture);
    _targetRawImage->SetTexture(texture);
    _playback->BindRawImage(_targetRawImage);
}

void VideoPlaybackView::EnsureRenderTextureForDisplay() {
    // Rounds a side to whole pixels between 2 and the largest texture side: 640.4 gives 640, while
    // 0, as of a rectangle without size, gives 2. A NaN fails the comparison and also gives 2.
    const auto pixels = [](float units) {
        return static_cast<int>(units > 2 ? std::nearbyint(std::min<float>(units, Texture::MaxSide)) : 2);
    };
    const Vector2 size = _targetRawImage->GetRectTransform().LocalRect().Size();
    RenderTexture::ReallocateIfNeeded(_ownedRenderTexture, {{pixels(size.x), pixels(size.y)}}, Owner().Name());
}

void VideoPlaybackView::ReleaseOwnedRenderTexture() {
    if (const auto texture = std::move(_ownedRenderTexture)) texture->Release();
}

bool VideoPlaybackView::HasValidInspectorSource() const {
    // A descriptor of the mode `VideoName` is never null, even with an empty name, so its presence
    // proves nothing and the mode is excluded outright.
    return _sourceMode != VideoPlaybackSourceMode::VideoName && BuildDescriptorFromInspector();
}

SourcePtr VideoPlaybackView::BuildDescriptorFromInspector() const {
    const auto describe = [this](VideoSourceKind kind, const std::string& path, std::shared_ptr<Asset> object) {
        // Other kinds need a path or an object. Without either the result is null, and Play warns
        // instead of making a backend.
        const bool isUsable = kind == VideoSourceKind::VideoName || !path.empty() || object;
        return isUsable ? std::make_shared<VideoSourceDescriptor>(kind, path, std::move(object), ClipName) : nullptr;
    };
    using Mode = VideoPlaybackSourceMode;
    // The two enumerations number their members differently: `Url` is 1 as a mode but 0 as a kind.
    // A cast cannot replace this mapping.
    switch (_sourceMode) {
        case Mode::Url: return describe(VideoSourceKind::Url, _url, nullptr);
        case Mode::VideoClip:
            if (_mediaReferenceMedra) return describe(VideoSourceKind::VideoClip, "", _mediaReferenceMedra);
            return describe(VideoSourceKind::VideoClip, "", _videoClip);
        case Mode::StreamingAssetsRelative:
            return describe(VideoSourceKind::StreamingAssetsRelative, _streamingAssetsRelativePath, nullptr);
        case Mode::StreamUrlDrovix: return describe(VideoSourceKind::StreamUrlDrovix, _url, nullptr);
        case Mode::VideoName: return describe(VideoSourceKind::VideoName, "", _videoClip);
        default: return nullptr;
    }
}

}  // namespace Fish::VideoPlayback

ENGINE_REFLECT(Fish::VideoPlayback::VideoPlaybackBackendMode) {
    type.EnumeratorsInOrder({"Auto", "Preferred", "Forced"});
}

ENGINE_REFLECT(Fish::VideoPlayback::VideoPlaybackSourceMode) {
    type.EnumeratorsInOrder({"None", "Url", "VideoClip", "StreamingAssetsRelative", "StreamUrlDrovix", "VideoName"});
}

ENGINE_REFLECT(Fish::VideoPlayback::VideoPlaybackView) {
    using View = Fish::VideoPlayback::VideoPlaybackView;
    // The backend, factory and owned texture are left out, as they exist only at run time. `Play`
    // is overloaded, so the cast picks the version without arguments.
    type.Base<Component>()
        .PrivateField("_backendMode", &View::_backendMode)
        .PrivateField("_backendKind", &View::_backendKind)
        .PrivateField("_sourceMode", &View::_sourceMode)
        .PrivateField("_url", &View::_url)
        .PrivateField("_videoClip", &View::_videoClip)
        .Field("ClipName", &View::ClipName)
        .PrivateField("_mediaReferenceMedra", &View::_mediaReferenceMedra)
        .PrivateField("_streamingAssetsRelativePath", &View::_streamingAssetsRelativePath)
        .PrivateField("_loop", &View::_loop)
        .PrivateField("_playOnAwake", &View::_playOnAwake)
        .PrivateField("_volume", &View::_volume)
        .PrivateField("_mute", &View::_mute)
        .PrivateField("_renderSettings", &View::_renderSettings)
        .PrivateField("_targetRawImage", &View::_targetRawImage)
        .Method("Play", static_cast<void (View::*)()>(&View::Play));
}
