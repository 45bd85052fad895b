// The streaming mode of `DrovixVideoDecoderBase`.

#include <fmt/format.h>

#include "engine/base/Time.h"
#include "shell/video/decoder/DrovixLogConfig.h"
#include "shell/video/decoder/DrovixSoftwareDecoder.h"
#include "shell/video/decoder/DrovixVideoDecoderBase.h"
#include "shell/video/decoder/StreamDownloadManager.h"

using namespace Engine;

namespace {

// Plays a video from a URL while its chunks are still arriving. A play call creates a decoder and
// a download manager, then starts a coroutine that opens the stream, fetches its first data and
// prepares the decoder before playback begins. Chunks reach the decoder through one callback,
// which also wakes the decode thread. During playback the decoder's read position steers the
// downloads, and missing chunks are requested at a limited rate. A seek clears what was noted
// about waiting and requests chunks at the new position.
constexpr int StreamChunkSize = StreamDownloadManager::DEFAULT_CHUNK_SIZE;
// Requests made while waiting must be more than this far apart in real time, so a check that runs
// every frame asks about once in 13 frames at 60 frames per second.
constexpr double BufferingRequestSeconds = 0.2;

/// The chunks from the read position on that must be there before the main thread decodes.
constexpr int ReadWindowChunks = 3;

/// The chunks that are fetched at once when the decode thread waits.
constexpr int StalledThreadChunks = 4;

// PlayStreamVideo is a plain function that returns a task, so its early answers need a task that
// merely carries a result.
template <class T>
Task<T> Finished(T result) {
    co_return result;
}

// Folds an error code and an exception alike into false, after logging which it was.
Task<bool> ReportChange(Task<int> play, std::string_view module) {
    try {
        const int result = co_await play;
        if (result == 0) co_return true;
        DrovixLogConfig::LogError(module, fmt::format("流式切换视频失败，错误码: {}", result));
    } catch (const std::exception& error) {
        DrovixLogConfig::LogError(module, fmt::format("流式切换视频异常: {}", error.what()));
    }
    co_return false;
}

// RequestChunks does not wait for its download, so a failure ends here as a warning. While the
// chunk is still missing from the read window, a later turn asks for it again.
Task<> ReportDownload(Task<> download, int chunk, std::string_view module) {
    try {
        co_await download;
    } catch (const std::exception& error) {
        DrovixLogConfig::LogWarning(module,
                                    fmt::format("PriorityDownload failed for chunk={}: {}", chunk, error.what()));
    }
}

}  // namespace

Task<int> DrovixVideoDecoderBase::PlayStreamVideo(std::string url, PlayAlphaType playAlpha, bool multithreadedDecode,
                                                  int beginFrameIndex, bool syncDecodeFirstFrame, bool fastDecode) {
    // These tests come before the one for a playing video, so an empty URL yields -1 even during
    // playback.
    if (RefusesToPlay("PlayStreamVideo: 组件正在销毁，取消播放") || url.empty()) return Finished(-1);
    if (_isPlaying) return Finished(0);

    const PlayOptions options{playAlpha, multithreadedDecode, beginFrameIndex, syncDecodeFirstFrame, fastDecode};
    BeginSetUp(std::make_unique<DrovixSoftwareDecoder>(), options);
    // Must exist before SetUpStream is called, since OpenStream dereferences it without a check.
    _streamDownloadManager = std::make_unique<StreamDownloadManager>();
    DrovixLogConfig::Log(LogModule, "[PlayStreamVideo] 开始流式播放: " + url);
    return _streamSetUp.Keep(SetUpStream(std::move(url), options), -1);
}

Task<bool> DrovixVideoDecoderBase::ChangeStreamVideo(std::string url, PlayAlphaType playAlpha, bool multithreadedDecode,
                                                     int beginFrameIndex, bool syncDecodeFirstFrame, bool fastDecode) {
    // Without this stop, PlayStreamVideo would answer 0 for the video already playing, and the
    // change would count as a success.
    StopVideoSync();
    const Task<int> play = PlayStreamVideo(std::move(url), playAlpha, multithreadedDecode, beginFrameIndex,
                                           syncDecodeFirstFrame, fastDecode);
    return _streamReports.Keep(ReportChange(play, LogModule), false);
}

// Whatever stops the player also cancels this, so it finds its decoder and manager after every wait.
Task<int> DrovixVideoDecoderBase::SetUpStream(std::string url, PlayOptions options) {
    int result = -1;
    try {
        result = co_await OpenStream(std::move(url), options);
    } catch (const std::exception& error) {
        DrovixLogConfig::LogError(LogModule, fmt::format("流式播放初始化失败: {}", error.what()));
    }
    // An exception leaves the initial -1 in place, so every kind of failure releases the decoder
    // here.
    if (result != 0) {
        ReleaseDecoder();
        co_return result;
    }

    // Kept for PlaysAgainIfTheFileHasChanged, which has no caller to supply them.
    _streamOptions = options;
    _streamDownloadManager->StartBackgroundDownload();
    DrovixLogConfig::Log(LogModule, fmt::format("[PlayStreamVideo] 流式播放已启动, totalSize={}, frameCount={}",
                                                _streamDownloadManager->TotalSize(), _decoder->FrameCount()));
    BeginPlaying(options);
    co_return 0;
}

Task<int> DrovixVideoDecoderBase::OpenStream(std::string url, PlayOptions options) {
    StreamDownloadManager& manager = *_streamDownloadManager;
    const int64_t totalSize = co_await manager.Init(std::move(url), StreamChunkSize);
    // Here 0 means failure, whereas PrepareStreaming returns 0 for success.
    if (_decoder->InitStreaming(totalSize, StreamChunkSize) == 0) {
        DrovixLogConfig::LogError(LogModule, "InitStreaming 失败");
        co_return -1;
    }
    _decoder->SetStreamMemoryLimit(StreamDownloadManager::STREAM_MEMORY_LIMIT_MB);
    // Set after InitStreaming, so the decoder knows the chunk layout, and before the first
    // download, whose chunks arrive through it.
    manager.SetOnChunkDownloaded({this, &DrovixVideoDecoderBase::OnChunkDownloaded});
    co_await manager.ProbeCachedChunks();
    co_await manager.DownloadInitialData(StreamDownloadManager::INITIAL_DOWNLOAD_SIZE);

    const int result = co_await PrepareWithMissingChunks(options);
    if (result != 0) DrovixLogConfig::LogError(LogModule, fmt::format("PrepareStreaming failed: {}", result));
    co_return result;
}

Task<int> DrovixVideoDecoderBase::PrepareWithMissingChunks(PlayOptions options) {
    StreamDownloadManager& manager = *_streamDownloadManager;
    const auto prepare = [&] {
        return _decoder->PrepareStreaming(options.BeginFrameIndex, options.SyncFirstFrame, options.FastDecode);
    };

    // Each chunk is fetched at most once, which bounds the loop: if the decoder waits for chunk 7,
    // then 8, then 7 again, the third round gives up.
    std::set<int> fetched;
    int result = prepare();
    // The demuxer reads ahead, so once there is a picture, what it waits for is the next one.
    while (_decoder->IsStreamWaitingForData() && (result != 0 || (options.SyncFirstFrame && !HasPicture()))) {
        const int chunk = manager.Layout().IndexAt(_decoder->GetStreamWaitingPosition());
        // Missed twice, it either cannot be had, or opening takes more chunks than memory holds.
        if (!fetched.insert(chunk).second) break;
        // The decoder's memory is limited and may have dropped the chunk, so the manager is
        // brought up to date before it is asked to download. The end of the range is exclusive.
        manager.SyncEvictedChunks(*_decoder, chunk, chunk + 1);
        co_await manager.Download(manager.Layout().StartOf(chunk), StreamChunkSize);
        // Once the stream is open, only the first picture is lacking, so decoding goes on instead
        // of preparing again.
        if (result == 0) {
            _decoder->DecodeNextFrame();
        } else {
            result = prepare();
        }
    }
    // Giving up on the first picture alone leaves 0, and playback then begins without it.
    co_return result;
}

void DrovixVideoDecoderBase::OnChunkDownloaded(int chunkIndex, ByteView data, int dataSize) {
    // Written before the wake-up, so that a waiting decode thread finds the data when it looks
    // again.
    _decoder->WriteStreamChunk(chunkIndex, data, dataSize);
    WakeDecodeThread();
}

void DrovixVideoDecoderBase::CleanupStreamResources() {
    // Moving the manager out empties the member before Destroy runs, and makes a second call, or
    // one without a stream, do nothing here.
    if (const auto manager = std::move(_streamDownloadManager)) manager->Destroy();
    _streamThreadNeedsData = false;
    _streamLastBufferingRequestTime.reset();
}

void DrovixVideoDecoderBase::FeedDecodeThread() {
    if (PlaysAgainIfTheFileHasChanged()) return;
    _streamDownloadManager->UpdateReadPosition(_decoder->GetStreamReadPosition());
    // The flag is tested first, so that no turn is used up while the thread has what it needs.
    if (_streamThreadNeedsData && TakeBufferingRequestTurn()) {
        RequestChunks(_streamDownloadManager->Layout().IndexAt(_streamThreadBufferingPos), StalledThreadChunks);
        SetBuffering(true);
    }
}

// On false the caller must not decode in this step: a chunk is missing, or the player has just
// been restarted.
bool DrovixVideoDecoderBase::HasReadWindow() {
    if (PlaysAgainIfTheFileHasChanged()) return false;
    const int64_t position = _decoder->GetStreamReadPosition();
    _streamDownloadManager->UpdateReadPosition(position);

    const ChunkLayout& layout = _streamDownloadManager->Layout();
    const int first = layout.IndexAt(position);
    // The window is cut off at the end of the file: with 10 chunks and reading at chunk 8, only 8
    // and 9 are required.
    for (int index = first; index < first + ReadWindowChunks && layout.Contains(index); ++index) {
        if (_decoder->IsStreamChunkDownloaded(index)) continue;
        // Whether or not the demuxer has stopped at the gap yet, the player waits for it, as it tells its listeners.
        if (TakeBufferingRequestTurn()) {
            RequestChunks(first, ReadWindowChunks);
            SetBuffering(true);
        }
        return false;
    }
    return true;
}

bool DrovixVideoDecoderBase::PlaysAgainIfTheFileHasChanged() {
    if (!_streamDownloadManager->HasFileChanged()) return false;
    // Its chunks would not make pictures with those of the version already shown.
    const std::string url = _streamDownloadManager->Url();
    // Copied, like the URL, before the change below stops the player and drops the manager.
    const PlayOptions options = _streamOptions;
    DrovixLogConfig::LogWarning(LogModule,
                                "[PlayStreamVideo] The video has changed on the server, and starts again: " + url);
    (void)ChangeStreamVideo(url, options.Alpha, options.Multithreaded, options.BeginFrameIndex, options.SyncFirstFrame,
                            options.FastDecode);
    return true;
}

void DrovixVideoDecoderBase::HandleStreamBuffering() {
    if (!TakeBufferingRequestTurn()) return;
    const ChunkLayout& layout = _streamDownloadManager->Layout();
    const int64_t position = _decoder->GetStreamWaitingPosition();
    const int first = layout.IndexAt(position);
    // Asks for just the chunks that the blocked read touches. If chunks had 100 bytes, a read of
    // 100 at position 250 would touch 2 and 3, giving 4 - 2 = 2.
    RequestChunks(first, layout.EndOf(position, _decoder->GetStreamWaitingSize()) - first);
}

void DrovixVideoDecoderBase::SetBuffering(bool isBuffering) {
    _isBuffering = isBuffering;
    OnBuffering(isBuffering);
}

bool DrovixVideoDecoderBase::TakeBufferingRequestTurn() {
    const auto last = _streamLastBufferingRequestTime;
    if (last && Time::RealTime() - *last <= BufferingRequestSeconds) return false;
    _streamLastBufferingRequestTime = Time::RealTime();
    return true;
}

void DrovixVideoDecoderBase::RequestChunks(int first, int count) {
    StreamDownloadManager& manager = *_streamDownloadManager;
    manager.SyncEvictedChunks(*_decoder, first, first + count);
    const Task<> download = manager.PriorityDownload(manager.Layout().StartOf(first), count * StreamChunkSize);
    (void)_streamReports.Keep(ReportDownload(download, first, LogModule));
}

void DrovixVideoDecoderBase::StreamSeek(double ms) {
    SeekInStream([&] { _decoder->Seek(ms); });
}

void DrovixVideoDecoderBase::StreamSeekToFrame(int64_t frameIndex) {
    SeekInStream([&] {
        _decoder->SeekToFrame(frameIndex);
        // The target is known here, so PlayFrameIndex reports it before any frame is shown; a seek
        // by time leaves it alone.
        _playFrameIndex = frameIndex;
    });
}

// The order matters: the seek moves the read position, the reset discards what belonged to the old
// one, and only then can the download aim at the new one.
void DrovixVideoDecoderBase::SeekInStream(const std::function<void()>& seek) {
    Reposition([&] {
        seek();
        ResetDecodeStateAfterSeek();
        DownloadAroundActualReadPos();
    });
}

void DrovixVideoDecoderBase::ResetDecodeStateAfterSeek() {
    // A frame decoded before the seek must not be shown after it; clearing the slot also hands the
    // decoder's frame back to the decode thread.
    _hasFrameReady = false;
    _streamThreadNeedsData = false;
    _streamLastBufferingRequestTime.reset();
}

void DrovixVideoDecoderBase::DownloadAroundActualReadPos() {
    const int64_t position = _decoder->GetStreamReadPosition();
    if (!_streamDownloadManager || position <= 0) return;
    const int target = _streamDownloadManager->Layout().IndexAt(position);
    // Covers the two chunks before the target, clamped at the file's start, while RequestChunks
    // does the same from the target on. For target 1 the range is chunk 0 alone; for target 0 it
    // is empty.
    _streamDownloadManager->SyncEvictedChunks(*_decoder, std::max(0, target - 2), target);
    RequestChunks(target, ReadWindowChunks);
}

void DrovixVideoDecoderBase::ClearStreamCache(int64_t maxSizeBytes) {
    StreamDownloadManager::ClearAllCache(maxSizeBytes);
}
