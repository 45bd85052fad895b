#pragma once

#include "engine/media/VideoPlayerBase.h"
#include "shell/video/playback/VideoBackend.h"

namespace Fish::VideoPlayback {

/// What the engine's and the media plug-in's backends share, as their player components are driven alike. A packaged
/// video is the raw file of its name in the raw package.
class ComponentBackend : public VideoBackend {
public:
    bool IsLooping() const final { return _component && _component->IsLooping(); }
    void SetIsLooping(bool loop) final;
    bool IsPrepared() const override { return _component && _component->IsPrepared(); }
    bool IsPlaying() const final { return _component && _component->IsPlaying(); }
    double Length() const final { return _component ? _component->Length() : Unknown; }
    double Time() const final { return _component ? _component->Time() : Unknown; }
    void SetTime(double time) final;
    void BindRawImage(Engine::Ref<Engine::RawImage>) final {}

protected:
    ComponentBackend(const char* name, const IVideoPlaybackCapabilities& capabilities,
                     Engine::Ref<Engine::VideoPlayerBase> component)
        : VideoBackend(name, capabilities), _component(std::move(component)) {}

    /// `path` is relative to the streaming-assets folder for that kind of source.
    void SetUrl(const std::string& path, VideoSourceKind kind = VideoSourceKind::Url);
    void OnPrepareCompleted();
    void OnLoopPointReachedHandler();

    bool HasPlayer() const final { return bool(_component); }
    /// Plays the bytes that the load checked, not what lies at the file's path by now.
    void UseLoaded(const Engine::AssetHandle& handle) override;
    void PlayPlayer() override { _component->Play(); }
    void PausePlayer() final { _component->Pause(); }
    void StopPlayer() final { _component->Stop(); }

    bool _preparedFired = false;

private:
    Engine::Ref<Engine::VideoPlayerBase> _component;
};

}  // namespace Fish::VideoPlayback
