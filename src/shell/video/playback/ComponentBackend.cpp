/*
 * Drives a player component through its common base and turns its callbacks into the backend's
 * events; the simple setters do nothing once the component is gone.
 */
#include "shell/video/playback/ComponentBackend.h"

using namespace Engine;

namespace Fish::VideoPlayback {

void ComponentBackend::SetIsLooping(bool loop) {
    if (_component) _component->SetLooping(loop);
}

void ComponentBackend::SetTime(double time) {
    if (_component) _component->SetTime(time);
}

void ComponentBackend::SetUrl(const std::string& path, VideoSourceKind kind) {
    _component->Source = VideoSource::Url;
    _component->Url =
        kind == VideoSourceKind::StreamingAssetsRelative ? (Paths::StreamingAssets() / path).string() : path;
}

void ComponentBackend::UseLoaded(const AssetHandle& handle) {
    _component->Source = VideoSource::Url;
    _component->SetUrlContent(handle.RawFilePath().string(), handle.RawFileContent());
}

void ComponentBackend::OnPrepareCompleted() {
    // Only the first completion since the flag was cleared announces the preparation; later ones
    // count as a first frame alone.
    if (std::exchange(_preparedFired, true)) return OnFirstFrameRendered();
    RaiseBoth(OnPrepared, OnFirstFrameRendered);
}

void ComponentBackend::OnLoopPointReachedHandler() {
    // A looping video has not ended, so `OnPlaybackEnded` is left out.
    if (IsLooping()) return OnLoopPointReached();
    RaiseBoth(OnLoopPointReached, OnPlaybackEnded);
}

}  // namespace Fish::VideoPlayback
