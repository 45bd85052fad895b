#pragma once

#include "shell/video/decoder/DrovixVideoDecoder.h"
#include "shell/video/playback/VideoBackend.h"

namespace Fish::VideoPlayback {

/// The backend over the in-house decoder, which draws into the raw image of its own object and has no sound.
/// A packaged video is the byte asset of its name and "_dvx" in the fish package, and ".mp4" in a URL stands for
/// "_dvx.bytes". Nothing is opened before `Play`, so that is when a bad video is reported and the time can be set.
/// After `Dispose`, its operations throw `ObjectDisposedError`.
class DrovixVideoPlayback final : public VideoBackend {
public:
    explicit DrovixVideoPlayback(Engine::Ref<DrovixVideoDecoder> decoder);
    ~DrovixVideoPlayback() override { Dispose(); }

    VideoBackendKind BackendKind() const override { return VideoBackendKind::Drovix; }
    void SetSource(SourcePtr source) override;
    void Prepare() override;
    bool IsLooping() const override { return _decoder && _decoder->IsLooping(); }
    void SetIsLooping(bool loop) override;
    float Volume() const override { return _volume; }
    void SetVolume(float volume) override { _volume = Engine::Clamp01(volume); }
    bool IsMuted() const override { return _muted; }
    void SetIsMuted(bool mute) override { _muted = mute; }
    bool IsPrepared() const override { return _prepared; }

    /// Also while it is paused or has ended.
    bool IsPlaying() const override { return _decoder && _decoder->IsPlaying(); }

    double Length() const override;

    /// The number of the frame, which counts from 1, times a frame's length; where frames do not step by that length,
    /// the frame's own time and one length.
    double Time() const override;
    /// Shows the last frame of which `Time` reads at most that.
    void SetTime(double time) override;

    void SetTargetTexture(std::shared_ptr<Engine::RenderTexture>) override {}
    void BindRawImage(Engine::Ref<Engine::RawImage> rawImage) override;

private:
    /// What the decoder is set to play.
    using Video = std::pair<DrovixVideoDecoder::VideoAsset, std::string>;

    /// The frame of which `Time` reads at most that, where frames step by the interval.
    int64_t FrameByNumberAt(double time) const;
    void SetVideo(DrovixVideoDecoder::VideoAsset file, std::string url);
    bool ValidateSource();
    void StartDecoder();
    void StopDecoder();
    Engine::Routine AwaitStream(Engine::Task<int> setUp);
    void ReportRefusal(int code);
    void OnFirstFrame() { OnFirstFrameRendered(); }
    void OnPlayCompleted();

    const std::string& PackageName() const override;
    Engine::AssetHandle Load(Engine::ResourcePackage& package, const std::string& videoName) const override;
    bool HasPlayer() const override { return bool(_decoder); }
    void UseLoaded(const Engine::AssetHandle& handle) override;
    void InternalPrepare() override;
    void PlayPlayer() override;
    void PausePlayer() override;
    void StopPlayer() override;
    void ReleasePlayer() override;

    Engine::Ref<DrovixVideoDecoder> _decoder;
    bool _prepared = false;
    float _volume = 1;
    bool _muted = false;
    Video _started;  ///< What the decoder was last told to play.
    bool _isPaused = false;
    bool _isFrozen = false;  ///< Held by a speed of 0, as the decoder ignores a pause in edit mode.
    bool _hasEnded = false;
    bool _isOpeningStream = false;
    Engine::RoutineGroup _streamWatch;
};

}  // namespace Fish::VideoPlayback
