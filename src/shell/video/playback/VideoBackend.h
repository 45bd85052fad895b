#pragma once

#include "engine/assets/AssetHandle.h"
#include "shell/video/playback/IVideoPlayback.h"

namespace Engine {
class ResourcePackage;
}

namespace Fish::VideoPlayback {

/// The use of a backend after its `Dispose`.
struct ObjectDisposedError : Engine::InvalidOperationError {
    using InvalidOperationError::InvalidOperationError;
};

/// What the three backends share: the recorded source, and the load of a packaged video.
class VideoBackend : public IVideoPlayback {
public:
    void Prepare() override;
    void Play() final;
    void Pause() final;
    void Stop() final;
    void Dispose() final;
    bool TryGetCapabilities(const IVideoPlaybackCapabilities*& capabilities) const final;

protected:
    static constexpr double Unknown = std::numeric_limits<double>::quiet_NaN();

    /// `name` is the class's, for messages.
    VideoBackend(const char* name, const IVideoPlaybackCapabilities& capabilities)
        : _name(name), _capabilities(capabilities) {}

    /// Throws `ObjectDisposedError`.
    virtual void CheckNotDisposed() const;
    virtual void LogNoSource() const;

    /// The end of `SetSource`: records the descriptor, and then reports the fault in it, if any.
    void Record(SourcePtr source, const std::string& fault = {});
    std::string Unsupported(VideoSourceKind kind) const;

    /// Whether a packaged or in-memory source names another video than the recorded one.
    bool DiffersFromRecorded(const VideoSourceDescriptor& source) const;

    /// Raises the first event, and then the second unless a listener has disposed the backend.
    void RaiseBoth(const Engine::Event<>& first, const Engine::Event<>& second);

    /// The package and the load of a raw file, unless overridden.
    virtual const std::string& PackageName() const;
    virtual Engine::AssetHandle Load(Engine::ResourcePackage& package, const std::string& videoName) const;

    virtual bool HasPlayer() const = 0;

    /// Gives the player what a load has brought.
    virtual void UseLoaded(const Engine::AssetHandle& handle) = 0;
    virtual void InternalPrepare() = 0;
    virtual void PlayPlayer() = 0;
    virtual void PausePlayer() = 0;
    virtual void StopPlayer() = 0;
    virtual void ReleasePlayer() = 0;

    bool _disposed = false;
    bool _videoChanged = false;  ///< The next preparation loads a packaged video afresh.

private:
    std::optional<std::string> PackagedName() const;
    void StartLoad(const std::string& videoName);
    void OnHandleCompleted(const Engine::AssetHandle& handle);
    void ReleaseHandle();

    const char* _name;
    const IVideoPlaybackCapabilities& _capabilities;
    SourcePtr _source;
    Engine::AssetHandle _handle;
    std::string _handleName;  ///< The video that `_handle` loads.
    bool _playsWhenLoaded = false;
};

}  // namespace Fish::VideoPlayback
