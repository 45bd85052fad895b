/*
 * Runs the part of playback that does not depend on the player: it records the source, loads
 * packaged videos by name, and passes play, pause and stop on to the derived class. `Prepare` goes
 * straight to the player for a source without a packaged name; otherwise it goes through
 * `StartLoad` and `OnHandleCompleted`. A `Play` during a load is remembered in `_playsWhenLoaded`
 * and carried out when the load succeeds.
 */
#include "shell/video/playback/VideoBackend.h"

#include "engine/assets/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "shell/core/Global.h"

using namespace Engine;

namespace Fish::VideoPlayback {

void VideoBackend::CheckNotDisposed() const {
    if (_disposed) throw ObjectDisposedError(fmt::format("{} has been disposed", _name));
}

void VideoBackend::LogNoSource() const {
    Log::Error("not setsource");
}

bool VideoBackend::TryGetCapabilities(const IVideoPlaybackCapabilities*& capabilities) const {
    capabilities = &_capabilities;
    return true;
}

std::string VideoBackend::Unsupported(VideoSourceKind kind) const {
    return fmt::format("{}: unsupported VideoSourceKind {}", _name, EnumName(kind));
}

// Names are compared by text, other sources by object identity, so two distinct clip objects with
// equal names count as different. With nothing recorded, the answer is true.
bool VideoBackend::DiffersFromRecorded(const VideoSourceDescriptor& source) const {
    if (!_source) return true;
    return source.Kind == VideoSourceKind::VideoName ? source.VideoName != _source->VideoName
                                                     : source.OrvexObjectRef != _source->OrvexObjectRef;
}

void VideoBackend::Record(SourcePtr source, const std::string& fault) {
    // Stored first, as `PackagedName` reads it, and so that error listeners run with the new
    // source in place.
    _source = std::move(source);
    // A load that went on would put the old video back.
    if (!_handle.IsDone() && PackagedName() != _handleName) ReleaseHandle();
    if (!fault.empty()) OnError(fault);
}

// Needs a recorded source. The result is empty for URLs and relative paths, and for a clip source
// without an object.
std::optional<std::string> VideoBackend::PackagedName() const {
    if (_source->Kind == VideoSourceKind::VideoName) return _source->VideoName;
    if (_source->Kind == VideoSourceKind::VideoClip && _source->OrvexObjectRef) return _source->OrvexObjectRef->Name();
    return std::nullopt;
}

void VideoBackend::Prepare() {
    if (!_source) return LogNoSource();
    const auto name = PackagedName();
    if (!name && _source->Kind == VideoSourceKind::VideoClip) {
        throw NullReferenceError(fmt::format("{}: the VideoClip source has no OrvexObjectRef", _name));
    }

    if (!name) {
        ReleaseHandle();
        InternalPrepare();
    } else if (_videoChanged || !_handle.IsValid() || *name != _handleName) {
        // If the same video is still loading, neither this branch nor the next runs: the
        // completion of that load will prepare the player.
        StartLoad(*name);
    } else if (_handle.IsDone()) {
        // A copy is passed, as the callback may release or replace `_handle` while it still uses
        // its argument.
        OnHandleCompleted(AssetHandle(_handle));
    }
}

const std::string& VideoBackend::PackageName() const {
    return Global::RawPackageName;
}

AssetHandle VideoBackend::Load(ResourcePackage& package, const std::string& videoName) const {
    return package.LoadRawFileAsync(videoName);
}

void VideoBackend::StartLoad(const std::string& videoName) {
    CheckNotDisposed();
    // Only the handle is dropped, not `_playsWhenLoaded`, so a `Play` asked for during the
    // previous load still holds for this one.
    _handle.Release();
    ResourcePackage* package = AssetManager::TryGetPackage(PackageName());
    if (!package) return OnError(fmt::format("{}: {} does not exist yet", _name, PackageName()));

    _handleName = videoName;
    _handle = Load(*package, videoName);
    // Subscribed after both fields are set, so that a completion raised at once finds them
    // current.
    _handle.OnCompleted({this, &VideoBackend::OnHandleCompleted});
}

void VideoBackend::OnHandleCompleted(const AssetHandle& handle) {
    if (!HasPlayer()) return;
    if (!handle.Succeeded()) {
        // The message is built before the release, which may take the error with it.
        const std::string error = fmt::format("{}: {}", _name, handle.LastError());
        ReleaseHandle();
        return OnError(error);
    }

    // Preparing can raise events whose listeners destroy this backend. `self` is tested before any
    // member is touched again.
    const Ref<VideoBackend> self = this;
    UseLoaded(handle);
    InternalPrepare();
    if (self && std::exchange(_playsWhenLoaded, false)) Play();
}

void VideoBackend::ReleaseHandle() {
    _handle.Release();
    _playsWhenLoaded = false;
}

void VideoBackend::Play() {
    CheckNotDisposed();
    // With a load under way, the player is left alone and the wish is kept. A source without a
    // load relies on an unused handle counting as done.
    _playsWhenLoaded = !_handle.IsDone();
    if (!_playsWhenLoaded && HasPlayer()) PlayPlayer();
}

void VideoBackend::Pause() {
    CheckNotDisposed();
    _playsWhenLoaded = false;
    if (HasPlayer()) PausePlayer();
}

void VideoBackend::Stop() {
    CheckNotDisposed();
    _playsWhenLoaded = false;
    if (!_handle.IsDone()) ReleaseHandle();  // Or the video would come back when its load ends.
    if (HasPlayer()) StopPlayer();
}

void VideoBackend::Dispose() {
    // The flag is set before anything is released, so a nested or repeated call returns here.
    if (std::exchange(_disposed, true)) return;
    if (HasPlayer()) ReleasePlayer();
    ReleaseHandle();
}

void VideoBackend::RaiseBoth(const Event<>& first, const Event<>& second) {
    const Ref<VideoBackend> self = this;
    first();
    if (self && !_disposed) second();
}

}  // namespace Fish::VideoPlayback
