#include "shell/video/decoder/DrovixVideoDecoderBase.h"

#include "engine/base/Application.h"
#include "engine/base/Time.h"
#include "engine/codec/FFmpeg.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"
#include "engine/reflect/Reflect.h"
#include "shell/video/decoder/DecodeThread.h"
#include "shell/video/decoder/DrovixLogConfig.h"
#include "shell/video/decoder/DrovixSoftwareDecoder.h"
#include "shell/video/decoder/DrovixWorkerDecoder.h"
#include "shell/video/decoder/StreamDownloadManager.h"

using namespace Engine;

namespace {

/// A player that lags by more than this many frames gives up catching up.
constexpr int MaxLagFrames = 3;

/// A frame whose own duration is within this share of the interval is shown for the interval.
constexpr double IntervalTolerance = 0.1;

/// A frame this far ahead is reached sooner by decoding on than from its key frame.
constexpr int MaxFramesWithoutSeek = 30;

/// A damaged packet is passed over. This many errors without a frame between them are the end of the video.
constexpr int MaxErrorsInARow = 100;

[[noreturn]] void ThrowUnknown(PlayAlphaType type) {
    throw OutOfRangeError(fmt::format("{} is no PlayAlphaType", static_cast<int>(type)));
}

PlayAlphaType AnotherAlphaType(PlayAlphaType type) {
    switch (type) {
        case PlayAlphaType::None:
        case PlayAlphaType::RightSide:
        case PlayAlphaType::ChromaKey: return PlayAlphaType::BottomSide;
        case PlayAlphaType::BottomSide: return PlayAlphaType::RightSide;
    }
    ThrowUnknown(type);
}

bool IsEnd(int decodeResult) {
    return decodeResult == DecodeResult::EndOfStream || decodeResult == DecodeResult::DrainStuck ||
           decodeResult == DecodeResult::DrainFailed;
}

}  // namespace

bool DrovixVideoDecoderBase::IsWCGame = false;

DrovixVideoDecoderBase::DrovixVideoDecoderBase() = default;
DrovixVideoDecoderBase::~DrovixVideoDecoderBase() = default;

void DrovixVideoDecoderBase::Start() {
    if (autoPlayOnStart) Play();
}

void DrovixVideoDecoderBase::Play() {
    if (!Application::IsPlaying()) return;
    if (bytesFile) {
        PlayVideo(bytesFile, _alphaType, true);
    } else if (!_streamUrl.empty()) {
        (void)PlayStreamVideo(_streamUrl, _alphaType, true);
    }
}

int DrovixVideoDecoderBase::PlayVideo(VideoAsset fileData, PlayAlphaType playAlpha, bool multithreadedDecode,
                                      int beginFrameIndex, bool syncDecodeFirstFrame, bool fastDecode) {
    if (RefusesToPlay("PlayVideo: 组件正在销毁，取消播放") || !fileData) return -1;
    if (_isPlaying) return 0;

    const PlayOptions options{playAlpha, multithreadedDecode, beginFrameIndex, syncDecodeFirstFrame, fastDecode};
    if (IsWCGame) {
        BeginSetUp(std::make_unique<DrovixWorkerDecoder>(), options);
        DrovixLogConfig::Log(
            LogModule, Format("[PlayWithData] 创建新的微信小游戏Worker解码器 (静态检测: {0}, 循环播放: {1})", IsWCGame,
                              IsLooping()));
    } else {
        BeginSetUp(std::make_unique<DrovixSoftwareDecoder>(), options);
        DrovixLogConfig::Log(LogModule, Format("[PlayWithData] 使用软件解码器 (静态检测: {0})", IsWCGame));
    }
    bytesFile = _playingFile = std::move(fileData);

    const int result = _decoder->Init(_playingFile->Content(), beginFrameIndex, syncDecodeFirstFrame, fastDecode);
    if (result == 0) {
        BeginPlaying(options);
    } else {
        DrovixLogConfig::LogError(LogModule, fmt::format("DecodeNextFrame ret: {}", result));
        ReleaseDecoder();
    }
    return result;
}

int DrovixVideoDecoderBase::PlayVideoSync(VideoAsset fileData, PlayAlphaType playAlpha, bool multithreadedDecode,
                                          int beginFrameIndex, bool syncDecodeFirstFrame, bool fastDecode) {
    if (!fileData) {
        DrovixLogConfig::LogError(LogModule, "没有提供有效的视频源");
        return -1;
    }
    const int result =
        PlayVideo(fileData, playAlpha, multithreadedDecode, beginFrameIndex, syncDecodeFirstFrame, fastDecode);
    DrovixLogConfig::Log(LogModule, "同步切换到视频资源: " + fileData->Name());
    if (result != 0) DrovixLogConfig::LogError(LogModule, fmt::format("同步播放视频失败，错误码: {}", result));
    return result;
}

bool DrovixVideoDecoderBase::ChangeVideo(VideoAsset fileData, PlayAlphaType playAlpha, bool multithreadedDecode,
                                         int beginFrameIndex, bool syncDecodeFirstFrame, bool fastDecode) {
    if (!syncDecodeFirstFrame) OnDisableRenderTarget();
    return ChangeVideoSync(std::move(fileData), playAlpha, multithreadedDecode, beginFrameIndex, syncDecodeFirstFrame,
                           fastDecode);
}

bool DrovixVideoDecoderBase::ChangeVideoSync(VideoAsset fileData, PlayAlphaType playAlpha, bool multithreadedDecode,
                                             int beginFrameIndex, bool syncDecodeFirstFrame, bool fastDecode) {
    try {
        DrovixLogConfig::Log(LogModule, "开始同步切换视频");
        StopVideoSync();
        const int result = PlayVideoSync(std::move(fileData), playAlpha, multithreadedDecode, beginFrameIndex,
                                         syncDecodeFirstFrame, fastDecode);
        if (result == 0) {
            DrovixLogConfig::Log(LogModule, "同步切换视频完成");
            return true;
        }
        DrovixLogConfig::LogError(LogModule, fmt::format("同步播放视频失败，错误码: {}", result));
    } catch (const std::exception& error) {
        DrovixLogConfig::LogError(LogModule, fmt::format("同步切换视频异常: {}", error.what()));
    }
    return false;
}

bool DrovixVideoDecoderBase::RefusesToPlay(std::string_view warning) const {
    if (_isDestroying) DrovixLogConfig::LogWarning(LogModule, warning);
    return _isDestroying;
}

void DrovixVideoDecoderBase::BeginSetUp(std::unique_ptr<IDrovixDecoder> decoder, const PlayOptions& options) {
    InternalStopSync();  // Cancels a stream that is being set up, and hides the surface until there is a picture.
    _playFrameIndex = 0;
    _playFrameTime = -1;
    _timeAccumulated = 0;
    _anchorTime = -1;
    _shownOffset = 0;
    _holdsNextFrame = _endWaitsForShownFrame = false;
    _alphaType = options.Alpha;
    _needInitTexture = true;
    _hasEnded = false;
    _hasSought = false;
    _isLoopSeeking = false;
    _errorsInARow = 0;

    _decoder = std::move(decoder);
    _decoder->SetIsLooping(_isLooping);
    _decoder->OnFirstFrameDecoded().Add([this] { OnFirstFrameDecodedCallback(); });
}

void DrovixVideoDecoderBase::BeginPlaying(const PlayOptions& options) {
    _frameCount = _decoder->FrameCount();
    _duration = _decoder->Duration();
    _frameInterval = _decoder->FrameInterval();
    SetLoopingFrame(options.BeginFrameIndex, _frameCount);
    _isPlaying = true;
    _isPause = false;

    const bool hasFirstFrame = HasPicture();
    if (hasFirstFrame) DisplayFrame(true);
    CountFromShownFrame();
    OnUpdateRenderTargetSize();
    if (options.Multithreaded) {
        _hasFrameReady = true;
        _decodeThread = std::make_shared<DecodeThread>([this] { return DecodeThreadFunction(); });
    }
    if (hasFirstFrame) {
        OnEnableRenderTarget();
        OnFirstFrameRendered();  // Last, as a listener may stop the player.
    }
}

void DrovixVideoDecoderBase::Stop() {
    _lastAppliedAlphaType = AnotherAlphaType(_alphaType);  // So that the next play makes a new material.
    if (Application::IsPlaying()) InternalStop();
}

void DrovixVideoDecoderBase::StopVideoSync() {
    OnDisableRenderTarget();
    const bool wasPlaying = _isPlaying;
    InternalStop();
    if (wasPlaying) DrovixLogConfig::Log(LogModule, "视频同步停止完成，等待了 0 次循环");
}

void DrovixVideoDecoderBase::InternalStop() {
    if (_decoder) InternalStopSync();
}

void DrovixVideoDecoderBase::InternalStopSync() {
    _streamSetUp.CancelAll();
    ReleaseDecoder();
    OnDisableRenderTarget();
}

void DrovixVideoDecoderBase::ReleaseDecoder() {
    if (const auto thread = std::move(_decodeThread)) thread->Stop();
    CleanupStreamResources();
    _decoder.reset();
    _playingFile.reset();
    _isPlaying = false;
    _isPause = false;
    _pendingFirstFrameCallback = false;
    _needApplyTexture = false;
}

void DrovixVideoDecoderBase::OnDestroy() {
    DrovixLogConfig::Log(LogModule, "开始销毁，清理所有资源");
    _isDestroying = true;
    try {
        InternalStopSync();
    } catch (const std::exception& error) {
        DrovixLogConfig::LogWarning(LogModule, fmt::format("同步停止时出现异常: {}", error.what()));
    }
    _textures = {};
}

void DrovixVideoDecoderBase::Pause() {
    if (!Application::IsPlaying()) return;
    _isPause = true;
    if (_decoder) _decoder->Pause(true);
}

void DrovixVideoDecoderBase::Resume() {
    if (!Application::IsPlaying()) return;
    _isPause = false;
    if (_decoder) _decoder->Pause(false);
    WakeDecodeThread();
}

void DrovixVideoDecoderBase::SetLooping(bool isLooping) {
    _isLooping = isLooping;
    if (_decoder) _decoder->SetIsLooping(isLooping);
    if (!isLooping) return;

    const std::scoped_lock lock(_decodeMutex);  // A step under way may still end the video on the old setting.
    _hasEnded = _endWaitsForShownFrame = false;
    Resume();
}

void DrovixVideoDecoderBase::SetLoopingFrame(int64_t beginFrame, int64_t endFrame) {
    _loopBeginFrameIndex = beginFrame;
    _loopEndFrameIndex = endFrame;
}

void DrovixVideoDecoderBase::Seek(double ms) {
    Reposition([&] { _decoder->Seek(ms); });
}

void DrovixVideoDecoderBase::SeekToFrame(int64_t frame) {
    Reposition([&] { _decoder->SeekToFrame(frame); });
}

void DrovixVideoDecoderBase::ShowFrame(int64_t frame) {
    if (!_isPlaying) return;
    _timeAccumulated = 0;
    if (frame == _playFrameIndex && !_hasSought) return;
    if (_decodeThread) return SeekToFrame(frame);
    if (_hasSought || frame <= _playFrameIndex || frame > _playFrameIndex + MaxFramesWithoutSeek) SeekBefore(frame);
    DecodeAndShow(frame);
}

void DrovixVideoDecoderBase::SeekBefore(int64_t frame) {
    // A container may time its key frames in the order of decoding, as an AVI with B-frames does: the one that it
    // finds for a frame may then be shown after that frame. It starts again earlier, each time twice as much.
    for (int64_t from = frame, back = 1;; from = std::max<int64_t>(frame - back, 1), back *= 2) {
        SeekToFrame(from);
        if (from == 1) return;
        const bool isAfter =
            _decoder->DecodeNextFrame() == DecodeResult::Frame && HasPicture() && _decoder->DecodedFrameIndex() > frame;
        if (!isAfter) return SeekToFrame(from);
    }
}

void DrovixVideoDecoderBase::DecodeAndShow(int64_t frame) {
    bool hasDecoded = _holdsNextFrame;  // The frame decoded ahead comes first, unless a seek has dropped it.
    while (!hasDecoded || _decoder->DecodedFrameIndex() < frame) {
        const int result = _decoder->DecodeNextFrame();
        if (result == DecodeResult::NeedsData) HandleStreamBuffering();
        // The worker decoder reports frames for ever, and has no picture.
        if (result != DecodeResult::Frame || !HasPicture()) break;
        hasDecoded = true;
        _hasSought = _isLoopSeeking = false;
    }
    if (hasDecoded) {
        _holdsNextFrame = _endWaitsForShownFrame = false;
        DisplayFrame(true);
        CountFromShownFrame();
    }
}

void DrovixVideoDecoderBase::ShowFrameAt(double seconds) {
    if (!_isPlaying) return;
    if (const int64_t frame = FrameAt(seconds); frame > 0) return ShowFrame(frame);

    // Each frame decoded is noted with its time, so that the one wanted is known once the one after it is. A container
    // whose index times its key frames in the order of decoding may start after that time: then it starts again
    // earlier, each time twice as much, and from there once more for the frame found.
    int result = DecodeResult::Frame;
    double from = seconds;
    for (double back = 0;; back = std::max(2 * back, _frameInterval)) {
        from = std::max(seconds - back, 0.0);
        Seek(from * 1000);
        if (_decodeThread) return;
        result = _decoder->DecodeNextFrame();
        if (result != DecodeResult::Frame || _decoder->DecodedFrameTime() <= seconds || from == 0) break;
    }
    while (FrameAt(seconds) == 0 && result == DecodeResult::Frame && HasPicture()) {
        result = _decoder->DecodeNextFrame();
    }
    if (result == DecodeResult::NeedsData) HandleStreamBuffering();
    const int64_t frame = FrameAt(seconds);
    if (frame == 0) return;
    _timeAccumulated = 0;
    Seek(from * 1000);
    DecodeAndShow(frame);
}

void DrovixVideoDecoderBase::Reposition(const std::function<void()>& seek) {
    if (!_isPlaying) return;
    const std::scoped_lock lock(_decodeMutex);
    seek();
    _anchorTime = -1;  // The frame shown next begins a new count.
    _hasSought = true;
    _isLoopSeeking = false;
    _hasEnded = false;
    _holdsNextFrame = _endWaitsForShownFrame = false;
    WakeDecodeThread();
}

void DrovixVideoDecoderBase::SetAlphaType(PlayAlphaType alphaTypeValue) {
    _alphaType = alphaTypeValue;
    if (!HasTextures()) return;
    OnUpdateMaterial();
    _lastAppliedAlphaType = alphaTypeValue;
    OnUpdateRenderTargetSize();
}

void DrovixVideoDecoderBase::SetAlphaTypeIfDifferent(PlayAlphaType alphaTypeValue) {
    if (alphaTypeValue != _alphaType) SetAlphaType(alphaTypeValue);
}

void DrovixVideoDecoderBase::Update() {
    // Read once, and first: the thread flags the first frame before it fills the slot, so the flag cannot be missed.
    const bool holdsFrame = !_decodeThread || _hasFrameReady;
    if (holdsFrame && _pendingFirstFrameCallback.exchange(false)) HandleFirstFrameDecoded();
    if (!_isPlaying || _isPause) return;

    _timeAccumulated += Time::DeltaTime() * _playSpeed;
    if (_decodeThread) {
        StepWithDecodeThread(holdsFrame);
    } else {
        StepOnMainThread();
    }
    DropLag(holdsFrame);
    CompleteIfEnded();
}

std::optional<double> DrovixVideoDecoderBase::OffsetOfDecodedFrame() const {
    // A frame that comes before the one shown, as after a loop or where a joined file starts its timestamps again,
    // tells nothing; nor does one after a seek.
    const double time = _decoder->DecodedFrameTime();
    if (_anchorTime < 0 || time < _playFrameTime) return std::nullopt;
    const double offset = time - _anchorTime;
    if (_frameInterval <= 0) return offset;
    // Timestamps that a container has rounded fall on the interval's steps, as frames that stay for one interval do.
    const double onStep = std::round(offset / _frameInterval) * _frameInterval;
    return std::abs(offset - onStep) <= IntervalTolerance * _frameInterval ? onStep : offset;
}

double DrovixVideoDecoderBase::DueTime(bool hasNextFrame) const {
    // The frame shown stays up to the next one's own time, counted from the frame that began the count, so that no
    // rounding adds up; frames that share a timestamp are due together. Where its time tells nothing, or there is no
    // next frame but the end, it stays for one interval.
    const std::optional<double> offset = hasNextFrame ? OffsetOfDecodedFrame() : std::nullopt;
    return offset ? *offset - _shownOffset : _frameInterval;
}

void DrovixVideoDecoderBase::CountFromShownFrame() {
    _anchorTime = _playFrameTime;
    _shownOffset = 0;
}

void DrovixVideoDecoderBase::DropLag(bool holdsFrame) {
    // Counted from the time that the frame to come is due, so that a long one is still shown.
    const bool hasNextFrame = _decodeThread ? holdsFrame && _hasFrameReady : _holdsNextFrame;
    const double due = DueTime(_isPlaying && hasNextFrame);
    if (_timeAccumulated > due + (MaxLagFrames - 1) * _frameInterval) _timeAccumulated = due;
}

void DrovixVideoDecoderBase::StepOnMainThread() {
    if (_streamDownloadManager && !HasReadWindow()) return;
    // The next frame is decoded ahead, so that the one shown can be given its time. The worker decoder's interval is
    // 0, so it is asked in every frame.
    Decoded decoded = Decoded::Nothing;
    if (!_holdsNextFrame && !_endWaitsForShownFrame) decoded = DecodeAhead();
    if (_holdsNextFrame && IsFrameDue(true)) ShowDueFrame();
    // From the frame that the file counts last on, a video ends with the frame shown, as it always has at its count:
    // whether another frame follows is found out at once.
    if (_isPlaying && !_holdsNextFrame && IsPastFrameCount()) {
        if (!_hasEnded) decoded = DecodeAhead();
        _endWaitsForShownFrame = false;
    }
    if (_isPlaying && !_isLooping && !_holdsNextFrame && IsAtLoopEnd()) {
        _hasEnded = true;
        _endWaitsForShownFrame = false;
    }
    if (decoded == Decoded::NeedsData) {
        HandleStreamBuffering();
        if (IsFrameDue(false)) SetBuffering(true);
    }
}

DrovixVideoDecoderBase::Decoded DrovixVideoDecoderBase::DecodeAhead() {
    const Decoded decoded = DecodeNext();
    _holdsNextFrame = decoded == Decoded::Frame;
    _endWaitsForShownFrame = _hasEnded;
    return decoded;
}

bool DrovixVideoDecoderBase::IsPastFrameCount() const {
    return !_isLooping && _frameInterval > 0 && _frameCount > 0 && _loopEndFrameIndex >= _frameCount && !_hasSought &&
           _playFrameIndex >= _frameCount && !HasUnevenFrames();
}

void DrovixVideoDecoderBase::StepWithDecodeThread(bool holdsFrame) {
    if (holdsFrame && _hasFrameReady && IsFrameDue(true)) ShowDueFrame();
    if (_streamDownloadManager && _isPlaying) FeedDecodeThread();
}

void DrovixVideoDecoderBase::ShowDueFrame() {
    const bool hasPicture = HasPicture();
    const std::optional<double> offset = OffsetOfDecodedFrame();
    _timeAccumulated -= DueTime(true);
    DisplayFrame(false);
    if (offset) {
        _shownOffset = *offset;
    } else {
        CountFromShownFrame();
    }
    _holdsNextFrame = false;
    _hasFrameReady = false;
    WakeDecodeThread();
    if (_isBuffering && hasPicture) SetBuffering(false);
}

void DrovixVideoDecoderBase::CompleteIfEnded() {
    if (!_isPlaying || !_hasEnded) return;
    if (_endWaitsForShownFrame && !IsFrameDue(false)) return;
    _isPause = true;
    _hasEnded = false;
    _endWaitsForShownFrame = false;
    _decoder->Pause(true);
    // The copy outlives a stop by a listener, so that it is this thread that joins the other.
    if (const auto thread = _decodeThread) {
        thread->Run([this] { OnPlayCompleted(); });
    } else {
        OnPlayCompleted();
    }
}

void DrovixVideoDecoderBase::LateUpdate() {
    if (std::exchange(_needApplyTexture, false) && _decoder && HasTextures()) DisplayFrameApply();
}

bool DrovixVideoDecoderBase::DecodeThreadFunction() {
    const std::scoped_lock lock(_decodeMutex);
    if (_hasEnded || _isPause || _hasFrameReady) return false;

    const Decoded decoded = DecodeNext();
    if (decoded == Decoded::NeedsData) _streamThreadBufferingPos = _decoder->GetStreamWaitingPosition();
    _streamThreadNeedsData = decoded == Decoded::NeedsData;
    if (decoded == Decoded::Frame) _hasFrameReady = true;
    return decoded == Decoded::Nothing;
}

void DrovixVideoDecoderBase::WakeDecodeThread() {
    if (_decodeThread) _decodeThread->Wake();
}

DrovixVideoDecoderBase::Decoded DrovixVideoDecoderBase::DecodeNext() {
    const int result = IsAtLoopEnd() ? DecodeResult::EndOfStream : _decoder->DecodeNextFrame();
    if (result == DecodeResult::NeedsData) return Decoded::NeedsData;
    if (result == DecodeResult::Frame) {
        _hasSought = _isLoopSeeking = false;
        _errorsInARow = 0;
        return Decoded::Frame;
    }
    if (!IsEnd(result) && ++_errorsInARow < MaxErrorsInARow) return Decoded::Nothing;

    _errorsInARow = 0;
    // A loop that has brought no frame would bring none the next time.
    if (!_isLooping || _isLoopSeeking) {
        _hasEnded = true;
        return Decoded::Nothing;
    }
    _decoder->SeekToFrame(_loopBeginFrameIndex);
    _hasSought = _isLoopSeeking = true;
    return DecodeNext();
}

bool DrovixVideoDecoderBase::IsAtLoopEnd() const {
    // The worker's placeholder tells no frame interval, and has no frames to end but at its count.
    if (_frameInterval <= 0) return !_hasSought && _decoder->DecodedFrameIndex() >= _loopEndFrameIndex;
    // A file's frame count is a guess, short of the frames of two files joined or of frames that do not all stay for
    // one interval, and missing where a file tells neither its frames nor its length: a loop that ends there, or past
    // it, ends where the stream does.
    if (_loopEndFrameIndex <= 0 || _loopEndFrameIndex >= _frameCount) return false;
    return !_hasSought && _decoder->DecodedFrameIndex() >= _loopEndFrameIndex;
}

void DrovixVideoDecoderBase::HandleFirstFrameDecoded() {
    _holdsNextFrame = false;
    DisplayFrame(true);
    CountFromShownFrame();
    OnEnableRenderTarget();
    OnFirstFrameRendered();
}

bool DrovixVideoDecoderBase::HasPicture() const {
    return VideoFrame() && VideoFrame()->linesize[0] > 0;
}

DrovixVideoDecoderBase::PictureColours DrovixVideoDecoderBase::PictureColours::Of(const AVFrame& frame) {
    PictureColours colours{.IsFullRange = frame.color_range == AVCOL_RANGE_JPEG || frame.format == AV_PIX_FMT_YUVJ420P};
    switch (frame.colorspace) {
        case AVCOL_SPC_BT709: colours.Coefficients = {0.2126f, 0.0722f, 0, 0}; break;
        case AVCOL_SPC_FCC: colours.Coefficients = {0.30f, 0.11f, 0, 0}; break;
        case AVCOL_SPC_SMPTE240M: colours.Coefficients = {0.212f, 0.087f, 0, 0}; break;
        case AVCOL_SPC_BT2020_NCL:
        case AVCOL_SPC_BT2020_CL: colours.Coefficients = {0.2627f, 0.0593f, 0, 0}; break;
        default: break;  // BT.601, and what a file leaves unsaid.
    }
    return colours;
}

void DrovixVideoDecoderBase::DisplayFrame(bool applyImmediately) {
    if (!HasPicture()) return;
    const PictureColours colours = PictureColours::Of(*VideoFrame());
    const bool coloursChange = std::exchange(_colours, colours) != colours;
    if (!TexturesFit(*VideoFrame())) {
        InitTextures();
    } else if (_needInitTexture && _alphaType != _lastAppliedAlphaType) {
        OnInitMaterial();
        OnUpdateRenderTargetSize();
    } else if (const auto shown = ShownMaterial(); coloursChange && shown) {
        // In place, so that what else was set on the material, such as a chroma key, stays.
        SetColours(*shown);
    }
    _lastAppliedAlphaType = _alphaType;
    _needInitTexture = false;

    _decoder->CopyFrameDataToTextures(_textures);
    _needApplyTexture = !applyImmediately;
    if (applyImmediately) DisplayFrameApply();
    _playFrameIndex = _decoder->GetDecodedFrameIndexRef();
    _playFrameTime = _decoder->DecodedFrameTime();
}

void DrovixVideoDecoderBase::DisplayFrameApply() {
    _decoder->ApplyTextures(_textures);
}

bool DrovixVideoDecoderBase::TexturesFit(const AVFrame& frame) const {
    return HasTextures() && _videoValidWidth == frame.width && _videoHeight == frame.height &&
           std::ranges::equal(_textures, std::span(frame.linesize, TextureCount), {}, &Texture2D::Width);
}

void DrovixVideoDecoderBase::InitTextures() {
    const AVFrame& frame = *VideoFrame();
    for (int plane = 0; plane < TextureCount; ++plane) {
        const Vector2Int size(frame.linesize[plane], plane == 0 ? frame.height : std::max(frame.height / 2, 1));
        _textures[plane] = std::make_shared<Texture2D>(size, TextureFormat::R8);
    }
    _videoValidWidth = frame.width;
    _videoWidth = frame.linesize[0];
    _videoHeight = frame.height;
    OnInitMaterial();
    OnUpdateRenderTargetSize();
}

float DrovixVideoDecoderBase::ValidWidthRatio() const {
    return _videoWidth > 0 ? static_cast<float>(_videoValidWidth) / static_cast<float>(_videoWidth) : 1;
}

std::shared_ptr<Material> DrovixVideoDecoderBase::NewMaterial(const ShaderNames& shaders) const {
    const auto index = static_cast<size_t>(_alphaType);
    if (index >= shaders.size()) ThrowUnknown(_alphaType);
    auto material = std::make_shared<Material>(Shader::Find(shaders[index]));
    material->SetFloat("_ValidWidthRatio", ValidWidthRatio());
    SetColours(*material);
    material->SetTexture("_UTex", _textures[1]);
    material->SetTexture("_VTex", _textures[2]);
    return material;
}

void DrovixVideoDecoderBase::SetColours(Material& material) const {
    material.SetVector("_YuvCoefficients", _colours.Coefficients);
    material.SetFloat("_YuvFullRange", _colours.IsFullRange ? 1 : 0);
}

ENGINE_REFLECT(PlayAlphaType) {
    type.EnumeratorsInOrder({"None", "RightSide", "BottomSide", "ChromaKey"});
}

ENGINE_REFLECT(DrovixVideoDecoderBase) {
    using Player = DrovixVideoDecoderBase;
    type.Base<Component>()
        .Field("bytesFile", &Player::bytesFile)
        .Field("disableAutoSize", &Player::disableAutoSize)
        .Field("autoPlayOnStart", &Player::autoPlayOnStart)
        .PrivateField("_streamUrl", &Player::_streamUrl)
        .PrivateField("_playSpeed", &Player::_playSpeed)
        .PrivateField("_alphaType", &Player::_alphaType)
        .Property("_isLooping", &Player::IsLooping, &Player::SetLooping)
        .Property("StreamUrl", &Player::StreamUrl, &Player::SetStreamUrl)
        .Property("AlphaType", &Player::AlphaType, &Player::SetAlphaTypeIfDifferent)
        .Method("Play", &Player::Play)
        .Method("Stop", &Player::Stop)
        .Method("Pause", &Player::Pause)
        .Method("Resume", &Player::Resume);
}
