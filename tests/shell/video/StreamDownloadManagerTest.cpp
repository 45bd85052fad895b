/*
 * Runs StreamDownloadManager against a local ClipServer that can hold, cut, falsify or slow its
 * answers, and checks which chunks arrive and what was requested. Opening installs a callback that
 * compares each chunk with the original bytes, so a wrong byte fails whichever test is running.
 * Tasks make progress only while frames are stepped, which Await and StepUntil do. The chunk files
 * are written by the worker pool, so it is shut down before a test looks at the cache folder. The
 * last tests cover the hash that names cache folders and the trimming of the cache.
 */
#include <gmock/gmock.h>

#include <random>

#include "ClipServer.h"
#include "engine/base/Time.h"
#include "engine/base/WorkerPool.h"
#include "shell/video/decoder/DrovixLogConfig.h"
#include "shell/video/decoder/DrovixSoftwareDecoder.h"
#include "shell/video/decoder/StreamDownloadManager.h"
#include "support/LogCapture.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace testing;
using Answer = ClipServer::Answer;
using Support::StepUntil;
namespace fs = std::filesystem;

namespace {

constexpr int ChunkSize = 1000;

// Steps frames until the task is done. Result throws the exception of a failed task, which is what
// the EXPECT_THROW tests catch.
template <class T>
auto Await(const Task<T>& task) {
    EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }));
    return task.Result();
}

class StreamDownload : public Test {
protected:
    StreamDownload() { std::ranges::generate(_file, std::mt19937(8)); }

    void Open(const ClipServer& server) {
        _chunks.clear();
        _manager.SetOnChunkDownloaded([this](int index, ByteView data, int size) {
            // Only the first size bytes belong to the chunk. substr stops at the end of the file,
            // so the last chunk, 20, is compared with 500 bytes instead of 1000.
            EXPECT_EQ(AsText(data.first(size)), AsText(_file).substr(index * ChunkSize, ChunkSize)) << index;
            _chunks.insert(index);
        });
        Await(_manager.Init(server.Url(), ChunkSize));
        Await(_manager.ProbeCachedChunks());
    }

    /// Waits for the chunk files to be written.
    Path CacheFolder(const ClipServer& server) {
        WorkerPool::Shutdown();
        // The folder is named after the URL, the length and the validator, so a clip that changes
        // on the server gets another folder. The name is rebuilt from the present length of _file,
        // which a test must therefore set before it opens the server.
        const std::string identity = fmt::format("{}|{}|{}", server.Url(), _file.size(), ClipServer::ETag);
        return Paths::Data() / "drovix_cache" / ChunkCache::SimpleHash(identity);
    }

    // 20500 bytes make 21 chunks, the last one half full.
    Bytes _file = Bytes(20 * ChunkSize + 500);
    // A multiset, so that a chunk handed over twice shows up twice.
    std::multiset<int> _chunks;
    // Declared last and so destroyed first, as its callback writes to _chunks.
    StreamDownloadManager _manager;
};

}  // namespace

TEST_F(StreamDownload, ReadsFiveChunksAheadOfTheDecoder) {
    const ClipServer server(_file, ChunkSize);
    Open(server);
    EXPECT_EQ(_manager.TotalSize(), 20500);
    EXPECT_EQ(_manager.ChunkCount(), 21);
    Await(_manager.DownloadInitialData(ChunkSize));
    EXPECT_THAT(_chunks, ElementsAre(0, 20));

    _manager.StartBackgroundDownload();
    ASSERT_TRUE(StepUntil([&] { return _chunks.contains(5); }));
    // Gives the download time to go past chunk 5, which it must not do while the decoder is still
    // at the start.
    Support::StepFrames(60);
    _manager.PauseBackgroundDownload();
    // While paused, moving the read position must fetch nothing. The direct request still works,
    // and a single byte brings the whole of chunk 10.
    _manager.UpdateReadPosition(15 * ChunkSize);
    Support::StepFrames(60);
    Await(_manager.Download(10 * ChunkSize, 1));
    // The list is ordered by chunk, not by time: 20 came with the initial data, before 1 to 5.
    EXPECT_THAT(server.Requests(), ElementsAre(0, 1, 2, 3, 4, 5, 10, 20));

    _manager.UpdateReadPosition(0);
    _manager.StartBackgroundDownload();
    ASSERT_TRUE(StepUntil([&] { return _manager.IsFullyDownloaded(); }));
    // 21 requests for 21 chunks means that none was fetched twice, neither after the pause nor
    // after the change of position.
    EXPECT_THAT(server.Requests(), SizeIs(21));
}

TEST_F(StreamDownload, StartsWithTheHeadAndOneOrTwoTailChunksAndFetchesNoneTwice) {
    // With a single chunk, head and tail are the same, and it must be requested only once.
    _file.resize(ChunkSize);
    const ClipServer server(_file, ChunkSize);
    Open(server);
    EXPECT_EQ(_manager.ChunkCount(), 1);
    Await(_manager.DownloadInitialData(StreamDownloadManager::INITIAL_DOWNLOAD_SIZE));
    EXPECT_THAT(server.Requests(), ElementsAre(0));

    // The second tail chunk starts at 200 MiB, which is 209715200 bytes; one byte less still gives
    // one.
    const std::pair<int64_t, int> tails[] = {{1, 1}, {199 << 20, 1}, {209715199, 1}, {209715200, 2}, {300 << 20, 2}};
    for (const auto& [size, chunks] : tails) {
        EXPECT_EQ(StreamDownloadManager::GetInitialTailChunks(size), chunks) << size;
    }
}

TEST_F(StreamDownload, ReadAheadGoesOnAfterAPriorityRequestWithNothingToFetch) {
    ClipServer server(_file, ChunkSize);
    Open(server);
    // Chunk 8 stays on its way while the second request for it is made. That request has nothing
    // left to fetch and must finish at once, without waiting for the answer.
    server.Hold(8);
    (void)_manager.PriorityDownload(8 * ChunkSize, 1);
    Await(_manager.PriorityDownload(8 * ChunkSize, 1));
    _manager.StartBackgroundDownload();
    ASSERT_TRUE(StepUntil([&] { return !server.Requests().empty(); }));
    Support::StepFrames(60);
    // Reading ahead waits while the first priority request is in flight, although the second one
    // has ended.
    EXPECT_THAT(server.Requests(), ElementsAre(8));

    server.Release(8);
    ASSERT_TRUE(StepUntil([&] { return _chunks.size() == 6; }));
    // Reading ahead starts from the chunk that was asked for, not from the start of the file: five
    // chunks after 8.
    EXPECT_THAT(_chunks, ElementsAre(8, 9, 10, 11, 12, 13));
}

TEST_F(StreamDownload, TriesThreeTimesAndKeepsOnlyTheBytesAskedFor) {
    const Answer failures[] = {Answer::Error,
                               Answer::Cut,
                               Answer::OneByteShort,
                               Answer::OneByteLong,
                               Answer::OtherBytes,
                               Answer::Encoded,
                               Answer::IgnoresRangeAndEndsEarly,
                               Answer::IgnoresRangeAndPads};
    constexpr int Kinds = std::size(failures);
    // Chunks 0 to 7 always fail, and 8 to 15 twice. Any wrong byte handed on fails the check in `Open`.
    const ClipServer server(_file, ChunkSize, [&](int chunk, int attempt) {
        return chunk >= Kinds && attempt == 3 ? Answer::Whole : failures[chunk % Kinds];
    });
    const Support::LogCapture log;
    DrovixLogConfig::EnableAll();
    Open(server);
    const double start = Time::RealTime();
    // Covers chunks 0 to 15, so each kind of failure is met twice: by a chunk that never succeeds
    // and by one that does at the third attempt.
    Await(_manager.PriorityDownload(0, 2 * Kinds * ChunkSize));
    DrovixLogConfig::DisableAll();

    // The attempts are spaced out, so three of them cannot be over at once.
    EXPECT_GE(Time::RealTime() - start, 1.5);
    // Sixteen chunks with three attempts each make 48 requests, whether the third succeeds or not.
    EXPECT_THAT(server.Requests(), SizeIs(6 * Kinds));
    EXPECT_THAT(_chunks, ElementsAre(8, 9, 10, 11, 12, 13, 14, 15));
    EXPECT_EQ(std::ranges::distance(fs::directory_iterator(CacheFolder(server))), Kinds);
    // Each failed attempt says why; the second kind counts the chunks that fail only twice too.
    const std::pair<std::string, int> reasons[] = {{"\"bytes 5000-5999/20500\" instead of bytes 4000-4999/20500", 3},
                                                   {"encoded (gzip)", 5},
                                                   {"20600 bytes long, not 20500", 5}};
    for (const auto& [reason, count] : reasons) {
        EXPECT_EQ(log.Count(reason), count) << reason;
    }

    // A chunk that was given up is not written off: asking again gives it three new attempts.
    Await(_manager.PriorityDownload(0, 1));
    EXPECT_THAT(server.Requests(), SizeIs(6 * Kinds + 3));
}

TEST_F(StreamDownload, KeepsNoByteOfAWholeAnswerThatHasNotShownToBeTheFile) {
    // Each chunk's first answer is a 200 of other bytes: of no stated length, going on past the file's length, or of
    // its length but with no validator. Any wrong byte handed on fails the check in `Open`.
    const ClipServer server(_file, ChunkSize, [](int chunk, int attempt) {
        if (attempt > 1) return Answer::Whole;
        return chunk % 2 == 0 ? Answer::ChunkedOtherBytes : Answer::UnmarkedOtherBytes;
    });
    Open(server);
    Await(_manager.Download(0, 3 * ChunkSize));
    EXPECT_THAT(_chunks, ElementsAre(0, 1, 2));
    int cached = 0;
    for (const auto& entry : fs::directory_iterator(CacheFolder(server))) {
        // The chunk files are called c0.bin, c1.bin and so on, so the index is the stem without
        // its first letter.
        const int index = std::stoi(entry.path().stem().string().substr(1));
        EXPECT_EQ(AsText(Files::ReadBytes(entry.path())), AsText(_file).substr(index * ChunkSize, ChunkSize)) << index;
        ++cached;
    }
    EXPECT_EQ(cached, 3);

    // Opening again runs the chunks found in the cache through the same byte check, and the
    // download fetches the rest.
    Open(server);
    Await(_manager.Download(0, static_cast<int>(_file.size())));
    EXPECT_THAT(_chunks, SizeIs(21));
}

TEST_F(StreamDownload, GoesOnFromWhereACutAnswerStopped) {
    // Each of the first two answers brings half of what it was asked for.
    const ClipServer server(_file, ChunkSize,
                            [](int, int attempt) { return attempt < 3 ? Answer::Cut : Answer::Whole; });
    Open(server);
    Await(_manager.Download(0, 1));
    EXPECT_THAT(_chunks, ElementsAre(0));
    // The first answer brings 500 bytes, the second 250 of the other 500, and the third the last
    // 250. Starting over each time would serve 2000 bytes for the chunk.
    EXPECT_EQ(server.Served(), ChunkSize + 1) << "the chunk, and the probe's byte";
}

TEST_F(StreamDownload, GivesUpOnAChunkThatTrickles) {
    // The second ignores ranges, so that its answer is limited by how long it stalls rather than by how long it takes.
    // The probe's own answer is its first attempt.
    for (const Answer trickle : {Answer::Trickles, Answer::IgnoresRangeAndTrickles}) {
        ClipServer server(_file, ChunkSize, [=](int, int) { return trickle; });
        if (trickle == Answer::IgnoresRangeAndTrickles) server.IgnoreTheProbesRange(trickle);
        Open(server);
        Await(_manager.PriorityDownload(0, 1));
        // There are three attempts either way. Where the probe's answer counts as the first, two
        // requests are left to see.
        EXPECT_THAT(server.Requests(), SizeIs(trickle == Answer::Trickles ? 3 : 2));
        EXPECT_THAT(_chunks, IsEmpty());
    }
}

// Such a server answers the probe with the whole file. The manager reads only as far as a wanted
// chunk and then lets the answer wait, so chunks further on need no new request, while one that
// has gone by does.
TEST_F(StreamDownload, HoldsTheAnswerOfAServerThatIgnoresRangesUntilAChunkFurtherOnIsWanted) {
    _file.resize(51 << 20);  // Too large to cache.
    ClipServer server(_file, ChunkSize, [](int, int) { return Answer::IgnoresRange; });
    server.IgnoreTheProbesRange();
    Open(server);
    Await(_manager.Download(0, 1));
    std::this_thread::sleep_for(std::chrono::seconds(11));  // Longer than a request for a chunk may take.
    Await(_manager.Download(40 * ChunkSize, 1));
    EXPECT_THAT(_chunks, ElementsAre(0, 40));
    EXPECT_THAT(server.Requests(), IsEmpty()) << "the probe's answer brings them";
    EXPECT_LT(server.Served(), _file.size() / 2) << "no more than the connection buffers";

    Await(_manager.Download(20 * ChunkSize, 1));
    EXPECT_THAT(_chunks, ElementsAre(0, 20, 40));
    EXPECT_THAT(server.Requests(), ElementsAre(20)) << "it has gone by, so it is asked for again";
    _manager.Destroy();  // Lets go of the answer that is held, for which the server would wait.
}

TEST_F(StreamDownload, CopesWithAServerThatIgnoresRanges) {
    Support::TestServer plain;
    plain.Get("/clip", [&](const httplib::Request& request, httplib::Response& response) {
        // httplib would otherwise cut the range out of the content by itself. Clearing the ranges
        // makes it send the whole file, and the cast is needed because a handler gets the request
        // as const.
        const_cast<httplib::Request&>(request).ranges.clear();
        response.set_content(std::string(AsText(_file)), "video/mp4");
    });
    plain.Start();
    EXPECT_EQ(Await(_manager.Init(plain.Url("/clip"))), 20500);

    const ClipServer server(_file, ChunkSize, [](int, int) { return Answer::IgnoresRange; });
    Open(server);
    // The range begins at byte 18999, the last one of chunk 18, and would end at 23999. So chunk
    // 18 is fetched for one byte, and the end is held to chunk 20, the last.
    Await(_manager.PriorityDownload(19 * ChunkSize - 1, 5 * ChunkSize));
    EXPECT_THAT(_chunks, ElementsAre(18, 19, 20));
}

TEST_F(StreamDownload, FailsWithoutAUsableSize) {
    // A length of zero, an unknown one, the largest 64-bit number and one that does not fit in 64
    // bits must each fail as an IoError, not overflow or start a download.
    for (const char* size : {"0", "*", "9223372036854775807", "99999999999999999999999"}) {
        const ClipServer server(_file, ChunkSize, {}, size);
        EXPECT_THROW(Await(_manager.Init(server.Url())), IoError) << size;
        EXPECT_THROW(Await(_manager.Init(server.Url() + "/missing")), IoError);
    }
    EXPECT_THROW(Await(_manager.Init(Support::TestServer::RefusingUrl())), IoError);
}

TEST_F(StreamDownload, TakesSoundChunksFromTheCacheAndFetchesTheOthers) {
    const ClipServer server(_file, ChunkSize);
    Open(server);
    EXPECT_FALSE(_manager.LoadedFromCache());
    Await(_manager.Download(0, 3 * ChunkSize));
    const Path folder = CacheFolder(server);
    fs::resize_file(folder / "c1.bin", ChunkSize - 1);
    // So the length has to be checked before the file is read.
    fs::resize_file(folder / "c0.bin", int64_t{64} << 30);  // Read whole, it would take all memory.

    Open(server);
    EXPECT_TRUE(_manager.LoadedFromCache());
    // The chunk is removed after it was found in the cache and before it is wanted, so the
    // download must fall back on the server.
    fs::remove(folder / "c2.bin");
    Await(_manager.Download(0, 3 * ChunkSize));
    EXPECT_THAT(_chunks, ElementsAre(0, 1, 2));
    // Each chunk is requested twice: 0 was too long the second time, 1 too short and 2 gone.
    EXPECT_THAT(server.Requests(), ElementsAre(0, 0, 1, 1, 2, 2));
    EXPECT_EQ(fs::file_size(CacheFolder(server) / "c0.bin"), ChunkSize);
    EXPECT_EQ(fs::file_size(CacheFolder(server) / "c1.bin"), ChunkSize);
}

TEST_F(StreamDownload, CachesFilesOfUpToFiftyMebibytes) {
    // The order matters: the size that is one byte over 50 MiB comes first, as the folder exists
    // once the other one has been cached. The server only states these sizes; the clip itself
    // stays small.
    for (const auto& [size, isCached] : {std::pair{"52428801", false}, {"52428800", true}}) {
        const ClipServer server(_file, ChunkSize, {}, size);
        Open(server);
        Await(_manager.Download(0, 1));
        WorkerPool::Shutdown();
        EXPECT_EQ(fs::exists(StreamCacheConfig::BasePath()), isCached) << size;
    }
}

TEST_F(StreamDownload, FetchesDroppedChunksAgainOnceItIsTold) {
    const ClipServer server(_file, ChunkSize);
    // A decoder that holds no chunks, so syncing with it looks as if they had all been dropped.
    const DrovixSoftwareDecoder empty;
    Open(server);
    const auto download = [&] {
        const Task<> task = _manager.Download(0, 4 * ChunkSize);
        // Frames are stepped without letting time pass, so that the chunks still count as just
        // written below.
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }, 0));
    };
    download();

    _manager.SyncEvictedChunks(empty);
    _manager.ForceMarkChunksNotDownloaded(0, ChunkSize);
    EXPECT_EQ(_manager.DownloadedChunkCount(), 4) << "they have only just been written";
    // With a range given, the chunks are forgotten at once, however new they are: 1 and 2 are
    // fetched again, while 0 and 3 are not.
    _manager.SyncEvictedChunks(empty, 1, 3);
    download();
    EXPECT_THAT(_chunks, ElementsAre(0, 1, 1, 2, 2, 3));

    // By now the time in which new chunks are protected has run out.
    Support::StepFrames(1, 3.1);
    // 1001 bytes reach one byte into chunk 1, so both 0 and 1 are marked and two of the four are
    // left.
    _manager.ForceMarkChunksNotDownloaded(0, ChunkSize + 1);
    EXPECT_EQ(_manager.DownloadedChunkCount(), 2);
    _manager.SyncEvictedChunks(empty);
    EXPECT_EQ(_manager.DownloadedChunkCount(), 0);
}

TEST_F(StreamDownload, DestroyFailsTheWorkInFlight) {
    ClipServer server(_file, ChunkSize);
    Open(server);
    server.Hold(0);
    const Task<> download = _manager.PriorityDownload(0, 1);
    _manager.Destroy();
    // The answer now comes after the end, and must neither complete the task nor reach the
    // callback.
    server.Release(0);
    EXPECT_THROW(Await(download), InvalidOperationError);
    // After Destroy a new request finishes quietly, without asking the server.
    Await(_manager.PriorityDownload(ChunkSize, 1));
    EXPECT_THAT(server.Requests(), Not(Contains(1)));
    EXPECT_THAT(_chunks, IsEmpty());
}

// Each code unit is added to 31 times the hash so far, and the result is written in hex: "abc"
// gives (97 * 31 + 98) * 31 + 99 = 96354, or 17862. The fish emoji counts as its two surrogates,
// d83d and dc1f. The last case runs past 32 bits, wraps round and is printed without a sign.
TEST(StreamCache, HashesUtf16CodeUnits) {
    EXPECT_EQ(ChunkCache::SimpleHash(""), "0");
    EXPECT_EQ(ChunkCache::SimpleHash("abc"), "17862");
    EXPECT_EQ(ChunkCache::SimpleHash("鱼🐟"), fmt::format("{:x}", (0x9c7c * 31 + 0xd83d) * 31 + 0xdc1f));
    EXPECT_EQ(ChunkCache::SimpleHash("Hello World"), "cc969a84");
}

TEST(StreamCache, IsTrimmedByWholeVideosInTheOrderOfTheirStamps) {
    StreamCacheConfig::SetBasePath("videos");
    const Path base = Paths::Data() / "videos";
    // Three videos of 100 bytes each. The stamp "soon" is not a number, and such a folder must
    // count as the oldest.
    for (const auto& [name, stamp] : {std::pair{"new", "20"}, {"old", "10"}, {"unstamped", "soon"}}) {
        Files::Write(base / name / "c0.bin", Bytes(100));
        Files::Write(base / name / ".lastaccess", stamp);
    }
    Files::Write(base / "other" / "notes.txt", Bytes(1000));
    const auto trimTo = [&](int64_t limit) {
        StreamCacheConfig::ClearAll(limit);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(base)) {
            names.push_back(entry.path().filename());
        }
        return names;
    };
    // The chunk files come to exactly 300 bytes, so nothing goes yet. Neither the stamps nor
    // notes.txt count, or the limit would already be passed.
    EXPECT_THAT(trimTo(300), SizeIs(4));
    // One byte less costs a whole video, the unstamped one. At 100 the one stamped 10 follows. The
    // folder without chunks is left alone until ClearAll is called without a limit.
    EXPECT_THAT(trimTo(299), UnorderedElementsAre("new", "old", "other"));
    EXPECT_THAT(trimTo(100), UnorderedElementsAre("new", "other"));
    StreamCacheConfig::ClearAll();
    EXPECT_FALSE(fs::exists(base));

    // An absolute path is used as it stands, while the relative one above was placed under
    // Paths::Data().
    StreamCacheConfig::SetBasePath("/elsewhere");
    EXPECT_EQ(StreamCacheConfig::BasePath(), "/elsewhere");
    StreamCacheConfig::SetBasePath("");
    EXPECT_EQ(StreamCacheConfig::BasePath(), Paths::Data() / "drovix_cache");
}
