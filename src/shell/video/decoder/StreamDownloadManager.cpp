/*
 * Decides which chunks of a remote video are fetched and when, and hands each one to the callback.
 * `Init` comes first: it probes the file and sets up the layout, the disk cache and the chunk
 * source. The initial, plain, urgent and read-ahead downloads then all go through `DownloadChunk`,
 * which tries the disk before the network. The sets of downloaded and pending chunks keep a chunk
 * from being ordered twice, so a chunk that the decoder has dropped must be taken out of them
 * before it can be fetched again.
 */
#include "shell/video/decoder/StreamDownloadManager.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/base/WorkerPool.h"
#include "shell/video/decoder/DrovixLogConfig.h"
#include "shell/video/decoder/IDrovixDecoder.h"
#include "shell/video/decoder/RangeRequests.h"

using namespace Engine;

namespace {

// Inclusive: a file of exactly 52428800 bytes is still cached.
constexpr int64_t CACHE_FILE_LIMIT = 50 << 20;
constexpr char DEFAULT_CACHE_FOLDER[] = "drovix_cache";

// Bounds a batch of the read-ahead. The other downloads order their wanted chunks together,
// however many there are.
constexpr size_t MaxConcurrent = 2;
constexpr int RetryCount = 3;
constexpr double RetryDelaySeconds = 0.5;
constexpr double WriteCoolDownSeconds = 3;
constexpr double PriorityPollSeconds = 0.05;
constexpr double ReadPositionPollSeconds = 0.2;

Path& CustomCacheBasePath() {
    // Allocated and never freed, so that the path stays usable while other statics are destroyed
    // at exit.
    static auto& path = *new Path;
    return path;
}

double Mebibytes(int64_t bytes) {
    return static_cast<double>(bytes) / (1 << 20);
}

template <class... Args>
void Note(fmt::format_string<Args...> format, Args&&... args) {
    DrovixLogConfig::Log(StreamDownloadModule, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace

Task<int64_t> StreamDownloadManager::Init(std::string url, int chunkSize) {
    // This is no coroutine, so the error reaches the caller at once, before the running work is
    // cancelled.
    if (chunkSize <= 0) throw ArgumentError("The chunk size of a stream must be positive");
    // Must precede the resets below: it still needs the old source and cache, to drop the cache of
    // a file that has changed.
    CancelWork();
    _url = std::move(url);
    // The size stays 0 until the probe has answered; `ProbeRemoteFile` takes the chunk size from
    // here.
    _layout = {0, chunkSize};
    _cache.reset();
    _destroyed = false;
    _loadedFromCache = false;
    _sequentialIndex = 0;
    _currentReadChunk = 0;
    return _work.Keep(ProbeRemoteFile());
}

Task<int64_t> StreamDownloadManager::ProbeRemoteFile() {
    RangeRequests::RemoteFile file = co_await RangeRequests::Probe(_url);
    const ChunkLayout layout{file.Size, _layout.ChunkSize};
    if (!layout.IsValid()) throw IoError("[StreamDownloadManager] 无法获取文件大小");

    _layout = layout;
    _ignoresRanges = file.IgnoresRanges;
    ChooseCache(file.Validator);
    const int64_t size = file.Size;
    std::function<void(int, ByteView)> keep;
    // `keep` runs on the network thread, so it holds its own copy of the cache object instead of
    // reaching for `_cache`, which the main thread may reset.
    if (_cache) keep = [cache = *_cache](int index, ByteView chunk) { cache.Write(index, chunk); };
    _source = std::make_unique<RangeRequests::ChunkSource>(_url, _layout, std::move(file), std::move(keep));
    NoteSetUp();
    co_return size;
}

void StreamDownloadManager::ChooseCache(const std::string& validator) {
    if (TotalSize() <= CACHE_FILE_LIMIT) {
        _cache.emplace(CacheBasePath(), _url, _layout, validator);
    } else {
        Note("视频 {:.1f}MB 超过缓存阈值 {:.0f}MB, 仅内存播放", Mebibytes(TotalSize()), Mebibytes(CACHE_FILE_LIMIT));
    }
}

void StreamDownloadManager::NoteSetUp() const {
    Note("初始化完成: url={}, totalSize={}, chunkSize={}, chunkCount={}", _url, TotalSize(), ChunkSize(), ChunkCount());
    Note("缓存基础路径: {}", Paths::Data().string());
    if (_cache) return Note("缓存目录: {}", _cache->Folder().string());
    Note("缓存已禁用 (cacheEnabled=False, 文件大小={:.1f}MB, 阈值={:.0f}MB)", Mebibytes(TotalSize()),
         Mebibytes(CACHE_FILE_LIMIT));
}

Task<int> StreamDownloadManager::ProbeCachedChunks() {
    return _work.Keep(ProbeCache());
}

Task<int> StreamDownloadManager::ProbeCache() {
    if (!_cache) co_return 0;
    const auto probe = [cache = *_cache] { return cache.Probe(); };
    _cachedChunks = co_await WorkerPool::Run(probe);
    if (!_cachedChunks.empty()) {
        // A single chunk found is enough for this, and it stays set until the next `Init`.
        _loadedFromCache = true;
        Note("探测到 {}/{} chunks 本地缓存", _cachedChunks.size(), ChunkCount());
    }
    co_return static_cast<int>(_cachedChunks.size());
}

Task<> StreamDownloadManager::DownloadInitialData(int size) {
    return _work.Keep(DownloadHeadAndTail(size));
}

Task<> StreamDownloadManager::DownloadHeadAndTail(int size) {
    if (_destroyed) co_return;
    const int head = _layout.EndOf(0, size);
    const int tail = _ignoresRanges && !_cache ? 0 : GetInitialTailChunks(TotalSize());
    Note("下载初始数据: 头部 {} chunks + 尾部 {} chunks", head, tail);

    std::vector<int> chunks = WantedChunks(0, head);
    // Starting no earlier than `head` keeps a chunk from being listed twice. Of 40 chunks with a
    // head of 1 and a tail of 1, chunks 0 and 39 are listed; with a single chunk, the tail runs
    // from 1 to 1 and is empty.
    std::ranges::copy(WantedChunks(std::max(head, ChunkCount() - tail), ChunkCount()), std::back_inserter(chunks));
    co_await DownloadChunks(std::move(chunks));
    // The read-ahead goes on behind the head; when it gets to a tail chunk that has arrived, it
    // steps over it.
    _sequentialIndex = head;
    Note("初始数据下载完成, 已下载 {} chunks", DownloadedChunkCount());
}

Task<> StreamDownloadManager::Download(int64_t position, int size) {
    return _work.Keep(DownloadChunks(WantedChunks(_layout.IndexAt(position), _layout.EndOf(position, size))));
}

Task<> StreamDownloadManager::PriorityDownload(int64_t position, int size) {
    const int first = _layout.IndexAt(position);
    // Assigned, not raised as in `UpdateReadPosition`, so that a jump back also moves the
    // look-ahead window back.
    _currentReadChunk = first;
    _sequentialIndex = std::max(_sequentialIndex, first);
    return _work.Keep(DownloadUrgently(WantedChunks(first, _layout.EndOf(position, size))));
}

Task<> StreamDownloadManager::DownloadUrgently(std::vector<int> chunks) {
    // Were this to count as a newer request, the running one would leave it to lower the flag, and nobody would.
    if (chunks.empty()) co_return;

    // Of overlapping requests, the latest one lowers the flag. If request 1 ends while request 2
    // runs, 1 differs from 2 and the flag stays up.
    const int version = ++_priorityVersion;
    _isPriorityRunning = true;
    co_await DownloadChunks(std::move(chunks));
    if (version == _priorityVersion) _isPriorityRunning = false;
}

void StreamDownloadManager::StartBackgroundDownload() {
    if (_destroyed) return;
    // Must be set before `ReadAhead` is started, whose loop tests it first.
    _isSequentialRunning = true;
    // A loop that has been paused but has not noticed yet simply goes on.
    if (!_readAhead || _readAhead.IsDone()) _readAhead = ReadAhead();
}

Task<> StreamDownloadManager::ReadAhead() {
    // Each turn finishes, steps over one chunk, waits, or fetches a batch. The end is tested
    // first, and chunks that need no fetching are passed before either wait. A pause takes effect
    // at the next turn, so a batch under way still completes.
    while (_isSequentialRunning) {
        if (_sequentialIndex >= ChunkCount()) {
            Note("全部下载完成");
            _isSequentialRunning = false;
        } else if (!IsWantedAhead(_sequentialIndex)) {
            ++_sequentialIndex;
        } else if (_isPriorityRunning) {
            co_await RealSeconds(PriorityPollSeconds);
        } else if (_sequentialIndex > _currentReadChunk + LOOKAHEAD_CHUNKS) {
            co_await RealSeconds(ReadPositionPollSeconds);
        } else {
            co_await DownloadChunks(NextReadAheadBatch());
        }
    }
}

std::vector<int> StreamDownloadManager::NextReadAheadBatch() {
    // One past the last chunk that `ReadAhead` lets through: with the reader in chunk 10 this is
    // 16. The cursor it has just tested therefore lies inside, and the batch gets at least that
    // chunk.
    const int end = std::min(ChunkCount(), _currentReadChunk + LOOKAHEAD_CHUNKS + 1);
    std::vector<int> batch;
    // The cursor moves past a chunk as soon as it is in the batch, so the read-ahead does not come
    // back to one that fails; a later request for its position does that.
    for (; batch.size() < MaxConcurrent && _sequentialIndex < end; ++_sequentialIndex) {
        if (IsWantedAhead(_sequentialIndex)) batch.push_back(_sequentialIndex);
    }
    return batch;
}

void StreamDownloadManager::UpdateReadPosition(int64_t bytePosition) {
    _currentReadChunk = std::max(_currentReadChunk, _layout.IndexAt(bytePosition));
}

Task<> StreamDownloadManager::DownloadChunks(std::vector<int> chunks) {
    std::vector<Task<>> downloads;
    // The tasks are all created before the first is awaited, so that the transfers overlap instead
    // of following one another.
    for (const int index : chunks) {
        downloads.push_back(DownloadChunk(index));
    }
    for (const Task<>& download : downloads) {
        co_await download;
    }
}

Task<> StreamDownloadManager::DownloadChunk(int index) {
    if (IsCoolingDown(index)) {
        _downloadedChunks.insert(index);
        co_return;
    }

    // Entered before the first suspension, so that `IsWanted` turns down other requests for the
    // chunk meanwhile. After a failed fetch it is neither pending nor downloaded, and so is wanted
    // again.
    _pendingChunks.insert(index);
    std::optional<Bytes> data = co_await ReadCachedChunk(index);
    const bool fromCache = data.has_value();
    if (!fromCache) data = co_await FetchChunk(index);
    _pendingChunks.erase(index);
    if (data) WriteChunk(index, std::move(*data), fromCache);
}

Task<std::optional<Bytes>> StreamDownloadManager::ReadCachedChunk(int index) {
    if (!_cachedChunks.contains(index)) co_return std::nullopt;
    const auto read = [cache = *_cache, index] { return cache.Read(index); };
    std::optional<Bytes> data = co_await WorkerPool::Run(read);
    // An entry that cannot be read is forgotten, and `DownloadChunk` goes on to the network for
    // it.
    if (!data) _cachedChunks.erase(index);
    co_return data;
}

Task<std::optional<Bytes>> StreamDownloadManager::FetchChunk(int index) {
    for (int attempt = 1; attempt <= RetryCount; ++attempt) {
        try {
            Bytes data = co_await _source->Fetch(index);
            // An empty answer stands for a chunk that went to `keep`, which is set only when there
            // is a cache.
            if (!data.empty()) co_return data;
            // An answer with the whole file has put it in the cache.
            const auto read = [cache = *_cache, index] { return cache.Read(index); };
            if (std::optional<Bytes> kept = co_await WorkerPool::Run(read)) co_return kept;
            // The disk did not have it after all, so it is asked for even though it was handed
            // over.
            co_return co_await _source->Fetch(index, true);
        } catch (const IoError& error) {
            DrovixLogConfig::LogWarning(StreamDownloadModule,
                                        fmt::format("chunk {} 下载失败 (尝试 {}): {}", index, attempt, error.what()));
        }
        // Further tries would be pointless, as the source now fails every fetch. This and the
        // delay stand after the handler because `co_await` is not allowed inside a `catch`.
        if (HasFileChanged()) {
            DropCache();
            co_return std::nullopt;
        }
        // Waits 0.5 s after the first failure and 1 s after the second; the third ends the loop
        // without a wait.
        if (attempt < RetryCount) co_await RealSeconds(RetryDelaySeconds * attempt);
    }
    co_return std::nullopt;
}

void StreamDownloadManager::WriteChunk(int index, Bytes data, bool fromCache) {
    // Marked before the callback runs, so that a download ordered from within it does not fetch
    // this chunk again.
    _downloadedChunks.insert(index);
    _chunkWriteTime[index] = Time::RealTime();
    if (_onChunkDownloaded) Log::Guard([&] { _onChunkDownloaded(index, data, static_cast<int>(data.size())); });
    // Has to follow the callback, which is given the bytes that are moved away here.
    if (!fromCache) CacheChunk(index, std::move(data));
}

void StreamDownloadManager::CacheChunk(int index, Bytes data) {
    if (!_cache) return;
    _cachedChunks.insert(index);  // A video that loops wants it again, once the decoder has dropped it.
    // The index is listed before this write has run. If a read finds nothing on disk,
    // `ReadCachedChunk` removes the index again and the network serves the chunk.
    WorkerPool::Submit([cache = *_cache, index, data = std::move(data)] { cache.Write(index, data); });
}

bool StreamDownloadManager::HasFileChanged() const {
    return _source && _source->HasChanged();
}

void StreamDownloadManager::DropCache() {
    if (!_cache) return;
    // The next play caches the new version in a folder of its own.
    _cache->Drop();
    _cache.reset();
    // `ReadCachedChunk` dereferences `_cache` for an index in this set, so the two are emptied
    // together.
    _cachedChunks.clear();
}

void StreamDownloadManager::SyncEvictedChunks(const IDrovixDecoder& decoder, int rangeStart, int rangeEnd) {
    const bool hasRange = rangeStart >= 0 && rangeEnd >= 0;
    // Loops over a copy, since the body erases from the set itself.
    for (const int index : std::set(_downloadedChunks)) {
        // A range is half-open and overrides the cool-down: from 3 to 6, chunks 3, 4 and 5 are
        // tested even if just written.
        const bool isTested = hasRange ? index >= rangeStart && index < rangeEnd : !IsCoolingDown(index);
        if (isTested && !decoder.IsStreamChunkDownloaded(index)) {
            _downloadedChunks.erase(index);
            // Without this, `DownloadChunk` could take the chunk for one just written and mark it
            // as downloaded without fetching it.
            _chunkWriteTime.erase(index);
        }
    }
}

void StreamDownloadManager::ForceMarkChunksNotDownloaded(int64_t position, int size) {
    for (int index = _layout.IndexAt(position); index < _layout.EndOf(position, size); ++index) {
        // The write time can stay, because it is too old to count as cooling down.
        if (!IsCoolingDown(index)) _downloadedChunks.erase(index);
    }
}

bool StreamDownloadManager::IsWanted(int index) const {
    return !_destroyed && !_downloadedChunks.contains(index) && !_pendingChunks.contains(index);
}

bool StreamDownloadManager::IsWantedAhead(int index) const {
    // With a cache, a chunk that was passed has gone to `keep`, so fetching it does not need the
    // whole file again.
    return IsWanted(index) && (_cache || !_source || !_source->HasPassed(index));
}

std::vector<int> StreamDownloadManager::WantedChunks(int first, int end) const {
    std::vector<int> chunks;
    for (int index = first; index < end; ++index) {
        if (IsWanted(index)) chunks.push_back(index);
    }
    return chunks;
}

bool StreamDownloadManager::IsCoolingDown(int index) const {
    const auto written = _chunkWriteTime.find(index);
    // A chunk with no recorded write is not cooling down.
    return written != _chunkWriteTime.end() && Time::RealTime() - written->second < WriteCoolDownSeconds;
}

void StreamDownloadManager::Destroy() {
    // Set first, so that `IsWanted` refuses new chunks from here on. `Init` lifts it again, but
    // the callback cleared below then has to be set anew.
    _destroyed = true;
    CancelWork();
    _onChunkDownloaded = nullptr;
    Note("已销毁");
}

void StreamDownloadManager::CancelWork() {
    // Asks `_source`, and so must come before it is reset.
    if (HasFileChanged()) DropCache();
    _work.CancelAll();
    _source.reset();
    // The read-ahead is not part of `_work`, so it is let go separately.
    _readAhead = {};
    _isSequentialRunning = false;
    _isPriorityRunning = false;
    _downloadedChunks.clear();
    _pendingChunks.clear();
    _cachedChunks.clear();
    _chunkWriteTime.clear();
}

Path StreamDownloadManager::CacheBasePath() {
    return CustomCacheBasePath().empty() ? Paths::Data() / DEFAULT_CACHE_FOLDER : CustomCacheBasePath();
}

void StreamDownloadManager::SetCacheBasePath(const Path& path) {
    CustomCacheBasePath() = path.empty() ? path : Paths::Data() / path;  // A rooted path replaces what it is joined to.
}

void StreamDownloadManager::ClearAllCache(int64_t maxSizeBytes) {
    // Works on the base path in force now; a folder used before `SetCacheBasePath` changed it is
    // not trimmed.
    ChunkCache::Trim(CacheBasePath(), maxSizeBytes);
}
