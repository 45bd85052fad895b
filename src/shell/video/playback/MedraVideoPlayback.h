#pragma once

#include "engine/media/MediaPluginPlayer.h"
#include "shell/video/playback/ComponentBackend.h"

namespace Fish::VideoPlayback {

/// The backend over the media plug-in's player. It takes media references in place of engine clips, and its errors
/// are the plug-in's codes. After `Dispose`, its operations throw `ObjectDisposedError`.
class MedraVideoPlayback final : public ComponentBackend {
public:
    explicit MedraVideoPlayback(Engine::Ref<Engine::MediaPluginPlayer> player);
    ~MedraVideoPlayback() override { Dispose(); }

    VideoBackendKind BackendKind() const override { return VideoBackendKind::Medra; }
    void SetSource(SourcePtr source) override;
    float Volume() const override { return _player ? _player->Volume : 0; }
    void SetVolume(float volume) override;
    bool IsMuted() const override { return _player && _player->IsMuted; }
    void SetIsMuted(bool mute) override;
    void SetTargetTexture(std::shared_ptr<Engine::RenderTexture> texture) override;

    /// False from a change of the video until the same `Url` source is set twice running: go by `OnPrepared`.
    bool IsPrepared() const override { return ComponentBackend::IsPrepared() && !_videoChanged; }

private:
    void SetPathSource(SourcePtr source, const char* emptyFault);
    void SetClipSource(SourcePtr source);
    void EnsureRenderTextureMode();
    void OnMediaPlayerEvent(Engine::MediaPluginPlayer&, Engine::MediaEventType type, Engine::MediaErrorCode code);

    void UseLoaded(const Engine::AssetHandle& handle) override;
    void InternalPrepare() override;
    void PlayPlayer() override;
    void ReleasePlayer() override;

    Engine::Ref<Engine::MediaPluginPlayer> _player;
    bool _mediaReady = false;
};

}  // namespace Fish::VideoPlayback
