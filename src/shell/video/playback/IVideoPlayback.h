#pragma once

#include "shell/video/playback/VideoRecords.h"

namespace Fish::VideoPlayback {

/// What a backend can do. Each backend class has one record, which is never freed.
struct IVideoPlaybackCapabilities {
    bool SupportsHttpUrl = false;
    bool SupportsVideoClip = false;
    bool SupportsBytesOrStreamUrl = false;
    bool SupportsSeamlessDualPlayer = false;
    bool SupportsChromaKey = false;
};

/// Plays a video, whichever player does the work. The player component belongs to its scene object; once it is gone,
/// the properties answer with false, 0 or not-a-number. Freeing a backend disposes it, and a listener may do either.
/// Main thread only.
class IVideoPlayback : public Engine::Object {
public:
    virtual VideoBackendKind BackendKind() const = 0;

    /// Starts no loading. A source that cannot be used is reported through `OnError` before this returns.
    virtual void SetSource(SourcePtr source) = 0;

    /// Loads a packaged video, and readies the player. `OnPrepared` or `OnError` follows.
    virtual void Prepare() = 0;

    /// Starts or goes on. While a packaged video loads, it waits for that.
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;

    virtual bool IsLooping() const = 0;
    virtual void SetIsLooping(bool loop) = 0;
    virtual float Volume() const = 0;  ///< From 0 to 1.
    virtual void SetVolume(float volume) = 0;
    virtual bool IsMuted() const = 0;
    virtual void SetIsMuted(bool mute) = 0;
    virtual bool IsPrepared() const = 0;
    virtual bool IsPlaying() const = 0;

    /// Seconds; not a number when unknown. The time may be set in every frame, to follow another clock.
    virtual double Length() const = 0;
    virtual double Time() const = 0;
    virtual void SetTime(double time) = 0;

    /// Each is ignored by a backend that draws the other way.
    virtual void SetTargetTexture(std::shared_ptr<Engine::RenderTexture> texture) = 0;
    virtual void BindRawImage(Engine::Ref<Engine::RawImage> rawImage) = 0;

    virtual bool TryGetCapabilities(const IVideoPlaybackCapabilities*& capabilities) const = 0;

    /// Stops the player and lets go of the video; the component stays. A second call does nothing.
    virtual void Dispose() = 0;

    Engine::Event<> OnPrepared;  ///< At most once for each preparation.
    Engine::Event<const std::string&> OnError;
    Engine::Event<> OnPlaybackEnded;     ///< The end of a video that does not loop.
    Engine::Event<> OnLoopPointReached;  ///< The end, looping or not; the in-house backend does not tell.
    Engine::Event<> OnFirstFrameRendered;
};

/// Loops a video without a gap.
class ISeamlessLoopPlayback : public Engine::Object {
public:
    /// Starts once the video is prepared, in place of an earlier one.
    virtual void Setup(SourcePtr source) = 0;
    virtual void Cleanup() = 0;
    virtual void Dispose() = 0;
};

class IVideoBackendResolver {
public:
    virtual ~IVideoBackendResolver() = default;
    virtual VideoBackendKind Resolve(const VideoBackendResolveContext& ctx) = 0;
};

/// The players are made on new children of the parents, or at the scene's root without one.
class IVideoPlaybackFactory {
public:
    virtual ~IVideoPlaybackFactory() = default;

    virtual std::unique_ptr<IVideoPlayback> Create(std::optional<VideoBackendKind> explicitBackend,
                                                   Engine::Ref<Engine::SceneObject> parent,
                                                   const VideoPlaybackOptions& options = {}) = 0;

    virtual std::unique_ptr<ISeamlessLoopPlayback> CreateSeamlessLoop(std::optional<VideoBackendKind> explicitBackend,
                                                                      Engine::Ref<Engine::SceneObject> parentA,
                                                                      Engine::Ref<Engine::SceneObject> parentB,
                                                                      const VideoPlaybackOptions& options = {}) = 0;
};

}  // namespace Fish::VideoPlayback
