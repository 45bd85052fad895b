/*
 * Declares the backend that wraps one engine video player. Volume and mute go straight to the
 * player's track 0, with no copy kept here, while preparation and errors come back through the
 * private event handlers.
 */
#pragma once

#include "engine/media/VideoPlayer.h"
#include "shell/video/playback/ComponentBackend.h"

namespace Fish::VideoPlayback {

/// The backend over the engine's video player. After `Dispose` it logs each use, and goes on.
class OrvexVideoPlayerPlayback final : public ComponentBackend {
public:
    explicit OrvexVideoPlayerPlayback(Engine::Ref<Engine::VideoPlayer> player);
    // Disposal happens here because a base destructor could no longer reach this class's
    // `ReleasePlayer`. After an explicit `Dispose` it does nothing.
    ~OrvexVideoPlayerPlayback() override { Dispose(); }

    const Engine::Ref<Engine::VideoPlayer>& OrvexVideoPlayer() const { return _player; }

    VideoBackendKind BackendKind() const override { return VideoBackendKind::OrvexVideoPlayer; }
    void SetSource(SourcePtr source) override;
    float Volume() const override { return _player ? _player->Track(0).DirectVolume : 0; }
    void SetVolume(float volume) override;
    bool IsMuted() const override { return _player && _player->Track(0).DirectMute; }
    void SetIsMuted(bool mute) override;
    void SetTargetTexture(std::shared_ptr<Engine::RenderTexture> texture) override;

private:
    void CheckNotDisposed() const override;
    void LogNoSource() const override;
    void InternalPrepare() override;
    void ReleasePlayer() override;

    void OnPlayerPrepared(Engine::VideoPlayer&) { OnPrepareCompleted(); }
    void OnErrorReceived(Engine::VideoPlayer&, const std::string& message) { OnError(message); }
    void OnPlayerLoopPoint(Engine::VideoPlayer&) { OnLoopPointReachedHandler(); }

    Engine::Ref<Engine::VideoPlayer> _player;
    // Set by any call of `SetTargetTexture`, even with null; tells `ReleasePlayer` to clear the
    // player's target.
    bool _setTargetRt = false;
};

}  // namespace Fish::VideoPlayback
