#pragma once

#include <map>
#include <set>

#include "engine/base/Delegate.h"
#include "shell/video/decoder/ChunkCache.h"
#include "shell/video/decoder/RangeRequests.h"
#include "shell/video/decoder/TaskGroup.h"

class IDrovixDecoder;

/// Fetches one remote video in chunks for a decoder: ahead of its read position in the background, and at once where
/// it waits. The chunks of small files are kept on disk for the next play. Main thread only.
///
/// Its operations go on whether or not their tasks are kept. `Destroy` cancels them, and their tasks then fail.
class StreamDownloadManager {
public:
    using ChunkCallback = Engine::Delegate<void(int chunkIndex, Engine::ByteView data, int dataSize)>;

    static constexpr int DEFAULT_CHUNK_SIZE = 262144;
    static constexpr int INITIAL_DOWNLOAD_SIZE = 262144;
    static constexpr int STREAM_MEMORY_LIMIT_MB = 5;
    static constexpr int LOOKAHEAD_CHUNKS = 5;
    static constexpr int64_t INITIAL_TAIL_THRESHOLD = 200 << 20;

    /// Asks the server for the file's size, and yields it.
    Engine::Task<int64_t> Init(std::string url, int chunkSize = DEFAULT_CHUNK_SIZE);

    /// Yields the number of chunks found on disk. Until it has run, none is taken from there.
    Engine::Task<int> ProbeCachedChunks();

    /// Fetches the first `size` bytes and the tail of the file, where containers keep their index. From a server that
    /// ignores ranges, a file too large for the cache is read in one pass, which would have to go through all of it to
    /// reach the tail: the tail then waits until the decoder asks for it.
    Engine::Task<> DownloadInitialData(int size);

    /// Fetches a range of bytes, and leaves the read-ahead where it is. Like every download, it ends without an error
    /// when a chunk has failed three times: that chunk is simply still missing.
    Engine::Task<> Download(int64_t position, int size);

    /// The same for what the decoder is waiting for: the read-ahead stands back meanwhile, and goes on from there.
    Engine::Task<> PriorityDownload(int64_t position, int size);

    void StartBackgroundDownload();
    void PauseBackgroundDownload() { _isSequentialRunning = false; }

    /// Lets the read-ahead move on. A position further back is ignored.
    void UpdateReadPosition(int64_t bytePosition);

    /// Forgets the chunks that the decoder has dropped, so that they can be fetched again: those from `rangeStart` to
    /// before `rangeEnd`, or without a range all that were not written in the last three seconds.
    void SyncEvictedChunks(const IDrovixDecoder& decoder, int rangeStart = -1, int rangeEnd = -1);

    /// Forgets the chunks of a range of bytes, unless they were written in the last three seconds.
    void ForceMarkChunksNotDownloaded(int64_t position, int size);

    /// Whether the file on the server has changed since `Init`. Nothing more is then fetched, and its cache is gone:
    /// the video has to be played again from the start.
    bool HasFileChanged() const;

    const std::string& Url() const { return _url; }

    void SetOnChunkDownloaded(ChunkCallback callback) { _onChunkDownloaded = std::move(callback); }
    void Destroy();

    int64_t TotalSize() const { return _layout.TotalSize; }
    int ChunkSize() const { return _layout.ChunkSize; }
    int ChunkCount() const { return _layout.Count(); }
    const ChunkLayout& Layout() const { return _layout; }
    int DownloadedChunkCount() const { return static_cast<int>(_downloadedChunks.size()); }
    bool IsFullyDownloaded() const { return DownloadedChunkCount() >= ChunkCount(); }
    bool LoadedFromCache() const { return _loadedFromCache; }

    static int GetInitialTailChunks(int64_t totalSize) { return totalSize < INITIAL_TAIL_THRESHOLD ? 1 : 2; }

    /// "drovix_cache" in the data folder by default, which an empty path restores. A relative path lies in the data
    /// folder too.
    static Engine::Path CacheBasePath();
    static void SetCacheBasePath(const Engine::Path& path);

    /// Trims the cache to that size, whole videos at a time; 0 deletes the base folder with all that is in it.
    static void ClearAllCache(int64_t maxSizeBytes = 0);

private:
    Engine::Task<int64_t> ProbeRemoteFile();
    void ChooseCache(const std::string& validator);
    void NoteSetUp() const;
    Engine::Task<int> ProbeCache();
    Engine::Task<> DownloadHeadAndTail(int size);
    Engine::Task<> DownloadUrgently(std::vector<int> chunks);
    Engine::Task<> ReadAhead();
    std::vector<int> NextReadAheadBatch();

    Engine::Task<> DownloadChunks(std::vector<int> chunks);
    Engine::Task<> DownloadChunk(int index);
    Engine::Task<std::optional<Engine::Bytes>> ReadCachedChunk(int index);
    Engine::Task<std::optional<Engine::Bytes>> FetchChunk(int index);
    void WriteChunk(int index, Engine::Bytes data, bool fromCache);
    void CacheChunk(int index, Engine::Bytes data);
    void DropCache();

    /// Neither downloaded nor on its way.
    bool IsWanted(int index) const;
    /// Wanted, and not gone by already in the one answer of a server that ignores ranges: the read-ahead would ask
    /// for the whole file again to have it, which only the decoder's own need is worth.
    bool IsWantedAhead(int index) const;
    std::vector<int> WantedChunks(int first, int end) const;
    bool IsCoolingDown(int index) const;
    void CancelWork();

    std::string _url;
    ChunkLayout _layout{0, DEFAULT_CHUNK_SIZE};
    std::optional<ChunkCache> _cache;  ///< None for a large file.
    /// Where a server that sends the whole file for a range has it read through once: into the cache, if there is one.
    std::unique_ptr<RangeRequests::ChunkSource> _source;
    bool _ignoresRanges = false;
    bool _loadedFromCache = false;

    std::set<int> _downloadedChunks;  ///< Handed to the decoder, which may since have dropped them.
    std::set<int> _pendingChunks;
    std::set<int> _cachedChunks;
    std::map<int, double> _chunkWriteTime;

    int _sequentialIndex = 0;  ///< The cursor of the read-ahead.
    int _currentReadChunk = 0;
    bool _isSequentialRunning = false;
    bool _isPriorityRunning = false;
    int _priorityVersion = 0;
    bool _destroyed = false;

    ChunkCallback _onChunkDownloaded;
    Engine::Task<> _readAhead;
    TaskGroup _work;
};

/// Where streamed videos are cached, and how to get the space back.
class StreamCacheConfig {
public:
    static Engine::Path BasePath() { return StreamDownloadManager::CacheBasePath(); }
    static void SetBasePath(const Engine::Path& path) { StreamDownloadManager::SetCacheBasePath(path); }
    static void ClearAll(int64_t maxSizeBytes = 0) { StreamDownloadManager::ClearAllCache(maxSizeBytes); }
};
