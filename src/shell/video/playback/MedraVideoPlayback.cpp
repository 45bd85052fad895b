/*
 * Runs the media plug-in's player as a video backend. `SetSource` hands over a path or media
 * reference and notes in `_mediaReady` whether there is something to open; a packaged video
 * becomes ready only in `UseLoaded`. `InternalPrepare` relies on that flag, and the plug-in's
 * events then come back through `OnMediaPlayerEvent`, which passes them on as the backend's own.
 */
#include "shell/video/playback/MedraVideoPlayback.h"

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"

using namespace Engine;

namespace Fish::VideoPlayback {
namespace {

constexpr IVideoPlaybackCapabilities MedraCapabilities{
    .SupportsHttpUrl = true, .SupportsVideoClip = true, .SupportsSeamlessDualPlayer = true};

}  // namespace

MedraVideoPlayback::MedraVideoPlayback(Ref<MediaPluginPlayer> player)
    : ComponentBackend("MedraVideoPlayback", MedraCapabilities, player), _player(player) {
    _player->Events.Add({this, &MedraVideoPlayback::OnMediaPlayerEvent});
}

void MedraVideoPlayback::ReleasePlayer() {
    // Unsubscribed before the stop, so that no event raised by stopping reaches the listeners of a
    // backend being released.
    _player->Events.Remove({this, &MedraVideoPlayback::OnMediaPlayerEvent});
    _player->TargetTexture = nullptr;
    _player->Stop();
}

void MedraVideoPlayback::SetSource(SourcePtr source) {
    CheckNotDisposed();
    if (!source) throw NullReferenceError("MedraVideoPlayback.SetSource needs a descriptor");
    switch (source->Kind) {
        case VideoSourceKind::Url: return SetPathSource(source, "MedraVideoPlayback: Url 为空");
        case VideoSourceKind::StreamingAssetsRelative:
            return SetPathSource(source, "MedraVideoPlayback: StreamingAssets 相对路径为空");
        case VideoSourceKind::VideoClip: return SetClipSource(source);
        case VideoSourceKind::VideoName:
            _mediaReady = false;
            // Or-ed rather than assigned, so that a change noted earlier is not lost when the same
            // source is set again.
            _videoChanged |= DiffersFromRecorded(*source);
            return Record(source);
        default: _mediaReady = false; return Record(source, Unsupported(source->Kind));
    }
}

void MedraVideoPlayback::SetPathSource(SourcePtr source, const char* emptyFault) {
    // An empty path is only reported: the player, `_mediaReady` and the recorded source stay as
    // they were.
    if (source->PathOrUrl.empty()) return OnError(emptyFault);
    // Must come before `SetUrl`, which overwrites the player's address; afterwards the two would
    // be equal.
    if (source->Kind == VideoSourceKind::Url) _videoChanged = _player->Url != source->PathOrUrl;
    SetUrl(source->PathOrUrl, source->Kind);
    _mediaReady = true;
    Record(std::move(source));
}

void MedraVideoPlayback::SetClipSource(SourcePtr source) {
    if (std::dynamic_pointer_cast<VideoClip>(source->OrvexObjectRef)) {
        return OnError(
            "MedraVideoPlayback：Medra 需要 MediaReference 资源，不能使用 Orvex 的 VideoClip。"
            "请改用 Source=Url/StreamingAssets，或在 VideoPlaybackView 中指定 Medra Media Reference 字段。");
    }
    const auto reference = std::dynamic_pointer_cast<MediaReference>(source->OrvexObjectRef);
    _videoChanged |= DiffersFromRecorded(*source);
    // The cast gives null both for a missing object and for one of another type, and either keeps
    // `InternalPrepare` from opening anything.
    _mediaReady = reference != nullptr;
    _player->Source = VideoSource::Clip;
    if (reference) _player->Clip = reference;
    Record(std::move(source), reference ? "" : "MedraVideoPlayback: MediaReference 未指定");
}

void MedraVideoPlayback::UseLoaded(const AssetHandle& handle) {
    _mediaReady = true;
    ComponentBackend::UseLoaded(handle);
}

void MedraVideoPlayback::InternalPrepare() {
    CheckNotDisposed();
    // Cleared before the early answer below too, so that each preparation that completes raises
    // `OnPrepared` again.
    _preparedFired = false;
    EnsureRenderTextureMode();
    if (!_mediaReady) return Warn("MedraVideoPlayback.Prepare：片源未就绪，已跳过（见 SetSource 错误信息）。");
    if (IsPrepared()) {
        // The video stays open where it is, so that the answer can come at once.
        _player->Pause();
        return OnPrepareCompleted();
    }
    _player->Stop();
    _player->Prepare();
}

void MedraVideoPlayback::PlayPlayer() {
    EnsureRenderTextureMode();
    _player->Play();
}

// Repeated before each prepare, play and change of texture, so that a `RenderMode` set in between
// is still taken up.
void MedraVideoPlayback::EnsureRenderTextureMode() {
    if (_player->RenderMode == VideoRenderMode::RenderTexture) _player->DisplayType = MediaDisplayType::RenderTexture;
}

void MedraVideoPlayback::OnMediaPlayerEvent(MediaPluginPlayer&, MediaEventType type, MediaErrorCode code) {
    switch (type) {
        // The first of these in a preparation also raises `OnFirstFrameRendered`, and
        // `FirstFrameReady` raises it on its own, so listeners must bear hearing it more than
        // once.
        case MediaEventType::ReadyToPlay: Log::Info("video prepare completed"); return OnPrepareCompleted();
        case MediaEventType::FirstFrameReady: return OnFirstFrameRendered();
        case MediaEventType::FinishedPlaying: return OnLoopPointReachedHandler();
        case MediaEventType::Error: return OnError(EnumName(code));
    }
}

void MedraVideoPlayback::SetVolume(float volume) {
    if (_player) _player->Volume = volume;
}

void MedraVideoPlayback::SetIsMuted(bool mute) {
    if (_player) _player->IsMuted = mute;
}

void MedraVideoPlayback::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    CheckNotDisposed();
    EnsureRenderTextureMode();
    _player->TargetTexture = std::move(texture);
}

}  // namespace Fish::VideoPlayback
