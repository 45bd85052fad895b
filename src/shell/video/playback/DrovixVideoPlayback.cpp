#include "shell/video/playback/DrovixVideoPlayback.h"

#include "engine/assets/ResourcePackage.h"
#include "shell/core/Global.h"

using namespace Engine;

namespace Fish::VideoPlayback {
namespace {

constexpr IVideoPlaybackCapabilities DrovixCapabilities{
    .SupportsHttpUrl = true, .SupportsBytesOrStreamUrl = true, .SupportsChromaKey = true};

constexpr double MicrosecondsPerSecond = 1e6;

/// A running decoder that is ahead of a wanted time by no more than this waits for it, rather than seek back.
constexpr int MaxLeadFrames = 2;

std::string ConvertedUrl(std::string url) {
    constexpr std::string_view Original = ".mp4";
    for (size_t at = 0; (at = url.find(Original, at)) != std::string::npos;) {
        url.replace(at, Original.size(), "_dvx.bytes");
    }
    return url;
}

}  // namespace

DrovixVideoPlayback::DrovixVideoPlayback(Ref<DrovixVideoDecoder> decoder)
    : VideoBackend("DrovixVideoPlayback", DrovixCapabilities), _decoder(decoder) {
    _decoder->disableAutoSize = true;
    _decoder->OnFirstFrameRendered.Add({this, &DrovixVideoPlayback::OnFirstFrame});
    _decoder->OnPlayCompleted.Add({this, &DrovixVideoPlayback::OnPlayCompleted});
}

void DrovixVideoPlayback::ReleasePlayer() {
    _decoder->OnFirstFrameRendered.Remove({this, &DrovixVideoPlayback::OnFirstFrame});
    _decoder->OnPlayCompleted.Remove({this, &DrovixVideoPlayback::OnPlayCompleted});
    StopDecoder();
}

void DrovixVideoPlayback::SetSource(SourcePtr source) {
    CheckNotDisposed();
    if (!source) return OnError("VideoSourceDescriptor is null");
    _prepared = false;
    switch (source->Kind) {
        case VideoSourceKind::Url:
        case VideoSourceKind::StreamUrlDrovix:
            _videoChanged = _decoder->StreamUrl() != source->PathOrUrl;
            SetVideo(nullptr, ConvertedUrl(source->PathOrUrl));
            return Record(source, source->PathOrUrl.empty() ? "DrovixVideoPlayback: url empty" : "");
        case VideoSourceKind::TextAssetBytes:
            SetVideo(std::dynamic_pointer_cast<TextAsset>(source->OrvexObjectRef), "");
            [[fallthrough]];
        case VideoSourceKind::VideoClip:
        case VideoSourceKind::VideoName: _videoChanged |= DiffersFromRecorded(*source); return Record(source);
        default: return Record(source, Unsupported(source->Kind));
    }
}

void DrovixVideoPlayback::Prepare() {
    _prepared = false;
    VideoBackend::Prepare();
}

void DrovixVideoPlayback::SetVideo(DrovixVideoDecoder::VideoAsset file, std::string url) {
    _decoder->bytesFile = std::move(file);
    _decoder->SetStreamUrl(std::move(url));
}

const std::string& DrovixVideoPlayback::PackageName() const {
    return Global::FishPackageName;
}

AssetHandle DrovixVideoPlayback::Load(ResourcePackage& package, const std::string& videoName) const {
    return package.LoadAssetAsync<TextAsset>(videoName + "_dvx");
}

void DrovixVideoPlayback::UseLoaded(const AssetHandle& handle) {
    SetVideo(handle.AssetObject<TextAsset>(), "");
}

bool DrovixVideoPlayback::ValidateSource() {
    if (_decoder->bytesFile || !_decoder->StreamUrl().empty()) return true;
    OnError("Drovix: bytesFile 与 StreamUrl 均为空");
    return false;
}

void DrovixVideoPlayback::InternalPrepare() {
    CheckNotDisposed();
    if (ValidateSource() && !std::exchange(_prepared, true)) OnPrepared();
}

void DrovixVideoPlayback::PlayPlayer() {
    if (!ValidateSource()) return;
    _isPaused = false;
    if (std::exchange(_isFrozen, false)) _decoder->SetPlaySpeed(1);

    const bool isUnderWay = _decoder->IsPlaying() || _isOpeningStream;
    if (!isUnderWay || _started != Video(_decoder->bytesFile, _decoder->StreamUrl())) return StartDecoder();
    if (std::exchange(_hasEnded, false)) _decoder->ShowFrame(1);
    _decoder->Resume();
}

void DrovixVideoPlayback::StartDecoder() {
    StopDecoder();  // It would keep to the video that it is playing.
    _started = {_decoder->bytesFile, _decoder->StreamUrl()};
    const auto& [file, url] = _started;
    if (file) return ReportRefusal(_decoder->PlayVideo(file, PlayAlphaType::None, false, 1, false, true));
    _streamWatch.Start(AwaitStream(_decoder->PlayStreamVideo(url, PlayAlphaType::None, false, 1, false, true)));
}

Routine DrovixVideoPlayback::AwaitStream(Task<int> setUp) {
    _isOpeningStream = true;
    // Polled, so that listeners do not run in the middle of the decoder's own work.
    do {
        co_await NextFrame();
    } while (!setUp.IsDone());
    _isOpeningStream = false;
    if (!_decoder) co_return;
    if (_isPaused) PausePlayer();
    ReportRefusal(setUp.Result());
}

void DrovixVideoPlayback::ReportRefusal(int code) {
    if (code != 0) OnError(fmt::format("DrovixVideoPlayback: the video cannot be played (code {})", code));
}

void DrovixVideoPlayback::PausePlayer() {
    _isPaused = true;
    _decoder->Pause();
    if (Application::IsPlaying()) return;
    _decoder->SetPlaySpeed(0);
    _isFrozen = true;
}

void DrovixVideoPlayback::StopPlayer() {
    StopDecoder();
    _prepared = false;
}

void DrovixVideoPlayback::StopDecoder() {
    _streamWatch.StopAll();
    _isOpeningStream = _hasEnded = false;
    _started = {};
    _decoder->Stop();
    if (!Application::IsPlaying()) _decoder->StopVideoSync();  // In edit mode it ignores the other.
}

void DrovixVideoPlayback::OnPlayCompleted() {
    const Ref<DrovixVideoPlayback> self = this;
    _hasEnded = true;
    OnPlaybackEnded();
    if (self && !_disposed && IsLooping()) OnLoopPointReached();
}

void DrovixVideoPlayback::SetIsLooping(bool loop) {
    if (_decoder) _decoder->SetLooping(loop);
    if (loop) _isPaused = _hasEnded = false;  // The decoder resumes.
}

double DrovixVideoPlayback::Length() const {
    return _decoder && _decoder->Duration() > 0 ? _decoder->Duration() / MicrosecondsPerSecond : Unknown;
}

double DrovixVideoPlayback::Time() const {
    if (!_decoder || _decoder->FrameInterval() <= 0) return Unknown;
    // The end of the frame shown, by its number where its timestamps step by the interval, else by its own time.
    const double interval = _decoder->FrameInterval(), byNumber = interval * _decoder->PlayFrameIndex();
    const double own = _decoder->PlayFrameTime();
    return own >= 0 && std::abs(own + interval - byNumber) > interval / 10 ? own + interval : byNumber;
}

void DrovixVideoPlayback::SetTime(double time) {
    if (!(time >= 0) || !_decoder || _decoder->FrameInterval() <= 0) return;
    // Where frames do not step by the interval, `Time` reads the frame's own time and one interval.
    const double ownTime = std::max(time - _decoder->FrameInterval(), 0.0);
    const int64_t shown = _decoder->PlayFrameIndex();
    const int64_t frame = _decoder->HasUnevenFrames() ? _decoder->FrameAt(ownTime) : FrameByNumberAt(time);
    if (frame == 0) {
        // Past the frames seen so far, the decoder looks for it.
        _decoder->ShowFrameAt(ownTime);
        if (_decoder->PlayFrameIndex() != shown) _hasEnded = false;
        return;
    }
    const bool isRunning = !_isPaused && !_hasEnded;
    _decoder->ShowFrame(isRunning && frame < shown && shown - frame <= MaxLeadFrames ? shown : frame);
    if (frame != shown) _hasEnded = false;
}

int64_t DrovixVideoPlayback::FrameByNumberAt(double time) const {
    constexpr double Rounding = 1e-6;  // So that a time that was read names the same frame when it is written.
    const double wanted = time / _decoder->FrameInterval() + Rounding;
    // A file may tell no frame count; the decoder then stops at its last frame.
    const double frames = _decoder->FrameCount() > 0 ? std::min<double>(wanted, _decoder->FrameCount()) : wanted;
    return std::max<int64_t>(frames, 1);
}

void DrovixVideoPlayback::BindRawImage(Ref<RawImage> rawImage) {
    if (rawImage && _decoder && _decoder->GetComponent<RawImage>() != rawImage) {
        Warn("DrovixVideoDecoder 需与目标 RawImage 同物体或自行挂接。");
    }
}

}  // namespace Fish::VideoPlayback
