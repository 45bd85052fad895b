#pragma once

#include "engine/media/VideoClip.h"
#include "shell/video/playback/VideoPlaybackFactory.h"

namespace Fish::VideoPlayback {

/// How a view uses its backend kind: not at all, as the resolver's first choice, or in place of the resolver.
enum class VideoPlaybackBackendMode { Auto, Preferred, Forced };

enum class VideoPlaybackSourceMode { None, Url, VideoClip, StreamingAssetsRelative, StreamUrlDrovix, VideoName };

/// A video in a scene: its file gives the source, the backend, the volume and where the picture goes. It makes its
/// backend on first use, on a child object, and keeps it for life.
class VideoPlaybackView final : public Engine::Component {
public:
    std::string ClipName;  ///< The packaged video of the mode `VideoName`, in which the view never starts by itself.

    /// Null until it is initialised.
    Engine::Ref<IVideoPlayback> Playback() const { return _playback.get(); }

    /// Makes the backend, unless there is one. Without options it takes them from its own fields.
    void Initialize(std::shared_ptr<IVideoPlaybackFactory> factory = nullptr,
                    std::optional<VideoPlaybackOptions> options = {});

    /// Prepares its own source, or the given one. It plays then only with play-on-awake or the option of auto-play.
    void Play();
    void Play(SourcePtr source);

private:
    ENGINE_REFLECTABLE;

    void OnEnable() override;
    void OnDestroy() override;

    void RemoveLeftovers();
    VideoPlaybackOptions BuildOptionsFromInspector() const;
    void ApplyVolumeAndMute();
    void TryBindDisplayTarget();
    void EnsureRenderTextureForDisplay();
    void ReleaseOwnedRenderTexture();
    bool HasValidInspectorSource() const;
    SourcePtr BuildDescriptorFromInspector() const;
    void OnPreparedAutoPlay() { _playback->Play(); }

    VideoPlaybackBackendMode _backendMode = VideoPlaybackBackendMode::Auto;
    VideoBackendKind _backendKind = VideoBackendKind::OrvexVideoPlayer;
    VideoPlaybackSourceMode _sourceMode = VideoPlaybackSourceMode::None;
    std::string _url;
    std::shared_ptr<Engine::VideoClip> _videoClip;
    std::shared_ptr<Engine::MediaReference> _mediaReferenceMedra;  ///< Is taken before `_videoClip`.
    std::string _streamingAssetsRelativePath;
    bool _loop = true;
    bool _playOnAwake = true;
    float _volume = 1;
    bool _mute = false;
    VideoPlaybackRenderSettings _renderSettings;
    Engine::Ref<Engine::RawImage> _targetRawImage;

    std::shared_ptr<IVideoPlaybackFactory> _factory = std::make_shared<VideoPlaybackFactory>();
    std::unique_ptr<IVideoPlayback> _playback;
    std::shared_ptr<Engine::RenderTexture> _ownedRenderTexture;
};

}  // namespace Fish::VideoPlayback
