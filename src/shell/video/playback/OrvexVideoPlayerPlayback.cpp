/*
 * Adapts the engine's video player to the shared backend flow. The constructor subscribes to three
 * player events, and the handlers pass them to the base class. `SetSource` puts the source into
 * the player and then records it, so that a later `Prepare` can tell whether a packaged video must
 * be loaded first. `ReleasePlayer` undoes the subscriptions when the backend is disposed.
 */
#include "shell/video/playback/OrvexVideoPlayerPlayback.h"

#include "engine/base/Log.h"

using namespace Engine;

namespace Fish::VideoPlayback {
namespace {

constexpr IVideoPlaybackCapabilities OrvexCapabilities{
    .SupportsHttpUrl = true, .SupportsVideoClip = true, .SupportsSeamlessDualPlayer = true};

}  // namespace

OrvexVideoPlayerPlayback::OrvexVideoPlayerPlayback(Ref<VideoPlayer> player)
    : ComponentBackend("OrvexVideoPlayerPlayback", OrvexCapabilities, player), _player(player) {
    _player->PrepareCompleted.Add({this, &OrvexVideoPlayerPlayback::OnPlayerPrepared});
    _player->ErrorReceived.Add({this, &OrvexVideoPlayerPlayback::OnErrorReceived});
    _player->LoopPointReached.Add({this, &OrvexVideoPlayerPlayback::OnPlayerLoopPoint});
}

void OrvexVideoPlayerPlayback::ReleasePlayer() {
    // `Remove` must name the same object and method pairs as the constructor's `Add`. They go
    // before `Stop`, so that nothing raised by stopping reaches a backend under disposal.
    _player->PrepareCompleted.Remove({this, &OrvexVideoPlayerPlayback::OnPlayerPrepared});
    _player->ErrorReceived.Remove({this, &OrvexVideoPlayerPlayback::OnErrorReceived});
    _player->LoopPointReached.Remove({this, &OrvexVideoPlayerPlayback::OnPlayerLoopPoint});
    // A texture that render settings or the scene gave the player directly stays in place; only
    // one set through `SetTargetTexture` is cleared.
    if (_setTargetRt) _player->TargetTexture = nullptr;
    _player->Stop();
}

void OrvexVideoPlayerPlayback::CheckNotDisposed() const {
    if (_disposed) Log::Info("video player _disposed");
}

void OrvexVideoPlayerPlayback::LogNoSource() const {
    Log::Info("not setsource");
}

void OrvexVideoPlayerPlayback::SetSource(SourcePtr source) {
    CheckNotDisposed();
    // Returns before `Record`, so the previous source stays the recorded one.
    if (!source) return OnError("VideoSourceDescriptor is null");
    switch (source->Kind) {
        case VideoSourceKind::Url:
        case VideoSourceKind::StreamingAssetsRelative: SetUrl(source->PathOrUrl, source->Kind); break;
        case VideoSourceKind::VideoClip:
            // Compared before `Record`, which overwrites the descriptor that this is compared
            // with.
            _videoChanged = DiffersFromRecorded(*source);
            _player->Source = VideoSource::Clip;
            // The cast gives a null clip when the object is missing or of another type.
            _player->Clip = std::dynamic_pointer_cast<VideoClip>(source->OrvexObjectRef);
            break;
        case VideoSourceKind::VideoName:
            _videoChanged = DiffersFromRecorded(*source);
            // Only the mode is set here; the file is known once `Prepare` has loaded the video by
            // its name.
            _player->Source = VideoSource::Url;
            break;
        // An unsupported source is still recorded, and then reported as an error.
        default: return Record(source, Unsupported(source->Kind));
    }
    Record(std::move(source));
}

void OrvexVideoPlayerPlayback::InternalPrepare() {
    CheckNotDisposed();
    // Reset before `Prepare`, so that a completion raised within that call is not wiped out
    // afterwards.
    _preparedFired = false;
    _player->Prepare();
}

void OrvexVideoPlayerPlayback::SetVolume(float volume) {
    if (_player) _player->Track(0).DirectVolume = volume;
}

void OrvexVideoPlayerPlayback::SetIsMuted(bool mute) {
    if (_player) _player->Track(0).DirectMute = mute;
}

void OrvexVideoPlayerPlayback::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    CheckNotDisposed();
    _player->TargetTexture = std::move(texture);
    _setTargetRt = true;
}

}  // namespace Fish::VideoPlayback
