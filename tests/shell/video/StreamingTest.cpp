/*
 * Plays video clips from a local ClipServer through the stream player and checks the frames it
 * shows, the requests it makes and what it leaves in the cache. A test sets up a server whose
 * answers may be cut, refused, held or slowed, begins a play with Start(), steps the engine with
 * Await() or StepUntil(), and compares the player's Shown and Checksums with those expected of the
 * clip. Those records belong to the fixture's player and grow from play to play, so a test that
 * plays twice clears them itself. Holds and throttles are set before the play begins.
 */
#include <random>

#include "ClipServer.h"
#include "RecordingPlayer.h"
#include "engine/base/Files.h"
#include "engine/base/WorkerPool.h"
#include "shell/video/decoder/DrovixLogConfig.h"
#include "shell/video/decoder/StreamDownloadManager.h"
#include "support/LogCapture.h"

using namespace Engine;
using namespace testing;
using Answer = ClipServer::Answer;
using Clips::Frames;

namespace {

constexpr int DefaultChunkSize = StreamDownloadManager::DEFAULT_CHUNK_SIZE;

class VideoStreaming : public PlayerTest {
protected:
    // The suite's parameter goes in as the third argument, so each test that plays through here
    // runs once with false and once with true.
    Task<int> Start(const std::string& url) {
        return _player->PlayStreamVideo(url, PlayAlphaType::None, GetParam(), 1, true, false);
    }

    // Returns 0 for a play that has started and another number for one that has not; the tests of
    // failed and cancelled plays read that number too. The check is an EXPECT because ASSERT can
    // only return from a void function.
    static int Await(const Task<int>& play) {
        EXPECT_TRUE(StepUntil([&] { return play.IsDone(); }));
        return play.Result();
    }

    void ExpectEveryFrameTwice(const std::string& clip) {
        // It drops every fifth connection, refuses some requests and is slow with others.
        const ClipServer server(Clips::Read(clip), DefaultChunkSize, [](int chunk, int attempt) {
            // Chunks 4, 13, 22 and 31 are slow; 2, 7, 12 and so on are cut at their first attempt;
            // chunk 20, which neither rule touches, fails four times and is whole from the fifth
            // attempt.
            if (chunk % 9 == 4) std::this_thread::sleep_for(std::chrono::milliseconds(150));
            if (chunk % 5 == 2 && attempt == 1) return Answer::Cut;
            return chunk == 20 && attempt <= 4 ? Answer::Error : Answer::Whole;
        });
        const std::vector<std::string> expected = Clips::ExpectedChecksums(clip);
        ASSERT_EQ(Await(Start(server.Url())), 0);
        // A finished start has already shown frame 1, which is why Show(99) below begins at frame
        // 2. Looping is left on, so the next 100 frames are 1 to 100 again.
        ASSERT_EQ(_player->Shown.size(), 1) << testing::PrintToString(_player->Shown);
        EXPECT_EQ(Show(99), Frames(2, 100));
        EXPECT_EQ(Show(100), Frames(1, 100));
        // The two passes make 200 checksums; the first and the last hundred must both match, so
        // the frames after the loop are as right as those before.
        EXPECT_THAT(std::span(_player->Checksums).first(100), ElementsAreArray(expected));
        EXPECT_THAT(std::span(_player->Checksums).last(100), ElementsAreArray(expected));

        _player->Stop();
        _player->Shown.clear();
        WorkerPool::Shutdown();  // Finishes writing the cache.
        // Taken once the first play is over and its cache written. The same list after the second
        // play means that no further chunk was asked for.
        const std::vector<int> requests = server.Requests();
        // A chunk above 32 was asked for, so the clip is long enough to reach the refused chunk 20
        // and the slow chunk 31.
        ASSERT_GT(requests.back(), 32);
        ASSERT_EQ(Await(Start(server.Url())), 0);
        EXPECT_EQ(Show(99), Frames(2, 100));
        EXPECT_EQ(server.Requests(), requests);
    }
};

// The prefix is empty, and ThreadMode turns the parameter into the last part of the test's name.
INSTANTIATE_TEST_SUITE_P(, VideoStreaming, Bool(), ThreadMode);

std::string BigEndian(uint32_t value) {
    // The braces build the string from four characters, so zero bytes are kept: 16 gives 00 00 00
    // 10. A conversion from a C string would end at the first zero.
    return {char(value >> 24), char(value >> 16 & 0xff), char(value >> 8 & 0xff), char(value & 0xff)};
}

/// A box of `size` bytes that a demuxer skips.
std::string FreeBox(uint32_t size) {
    // The size counts the 8 bytes of header, so it must be at least 8; below that the unsigned
    // subtraction wraps to about four billion.
    return BigEndian(size) + "free" + std::string(size - 8, '\0');
}

uint32_t ReadBigEndian(std::string_view text, size_t at) {
    // Each character becomes a uint8_t first: where char is signed, a byte of 0x80 or more would
    // otherwise extend its sign over the higher bytes. The four bytes must lie within the text, as
    // the index is not checked.
    return uint32_t(uint8_t(text[at])) << 24 | uint32_t(uint8_t(text[at + 1])) << 16 |
           uint32_t(uint8_t(text[at + 2])) << 8 | uint8_t(text[at + 3]);
}

/// An MP4 whose index comes first, with a box of padding between the index and the pictures; the index points at
/// where they have moved to.
Bytes PaddedAfterTheIndex(const std::string& clip, uint32_t padding) {
    std::string text(AsText(Clips::Read(clip)));
    // A box begins with its size, four bytes before its type, and the size counts from there. When
    // no further table is found, find() gives npos, the largest size_t, which ends the loop below.
    const size_t index = text.find("moov") - 4, end = index + ReadBigEndian(text, index);
    // Each table of chunk offsets: its type, a version and flags, a count and the offsets.
    for (size_t table = text.find("stco", index); table < end; table = text.find("stco", table + 4)) {
        // Positions count from the type: for a table at 1000 the count is at 1008 and the third
        // offset at 1012 + 4 * 2 = 1020.
        for (uint32_t i = 0; i < ReadBigEndian(text, table + 8); ++i) {
            const size_t at = table + 12 + 4 * i;
            // Replaces four bytes by four, so the positions of the later tables and of the end
            // stay valid. Adding the padding to each offset is right only because the media lie
            // behind the index.
            text.replace(at, 4, BigEndian(ReadBigEndian(text, at) + padding));
        }
    }
    // Comes after the loop, whose positions refer to the text without the padding. The box goes
    // right behind the index, so the index itself does not move.
    text.insert(end, FreeBox(padding));
    return ToBytes(text);
}

}  // namespace

TEST_P(VideoStreaming, ShowsEveryFrameOfAnMp4FromABadServerAndReplaysFromTheCache) {
    ExpectEveryFrameTwice("large.mp4");
}

TEST_P(VideoStreaming, ShowsEveryFrameOfAnMkvFromABadServerAndReplaysFromTheCache) {
    ExpectEveryFrameTwice("large.mkv");
}

TEST_P(VideoStreaming, ShowsEveryFrameOfATransportStreamFromABadServerAndReplaysFromTheCache) {
    ExpectEveryFrameTwice("large.ts");
}

TEST_P(VideoStreaming, ShowsEveryFrameOfAnMp4WhosePacketsAreNotInByteOrder) {
    ExpectEveryFrameTwice("reversed.mp4");
}

TEST_P(VideoStreaming, ShowsEveryFrameOfAnMp4WhoseSoundAndPicturesAreNotInByteOrder) {
    ExpectEveryFrameTwice("reversed_with_sound.mp4");
}

TEST_P(VideoStreaming, ReadsTheWholeFileOnceFromAServerThatIgnoresRanges) {
    // Large enough that the answers left off at once (the size probe's, and the other of the first two) count for
    // little: each costs what the connection buffers. A box of padding before the index moves no frame.
    std::string text(AsText(Clips::Read("large.mp4")));
    // Here the index lies behind the pictures, so the last "moov" is the one meant, and 4 bytes
    // back is the start of its box. The chunk offsets point in front of the padding and need no
    // change.
    text.insert(text.rfind("moov") - 4, FreeBox(30 << 20));
    const Bytes file = ToBytes(text);
    const ClipServer server(file, DefaultChunkSize, [](int, int) { return Answer::IgnoresRange; });
    ASSERT_EQ(Await(Start(server.Url())), 0);
    EXPECT_EQ(Show(99), Frames(2, 100));
    EXPECT_THAT(std::span(_player->Checksums).first(100), ElementsAreArray(Clips::ExpectedChecksums("large.mp4")));
    // The padding alone is 31,457,280 bytes, so the tenth allowed on top of one reading is more
    // than 3 MB; a second full reading would go far beyond it.
    EXPECT_LE(server.Served(), 1.1 * file.size()) << file.size();
}

TEST_P(VideoStreaming, ReadsALargeFileInOnePassFromAServerThatIgnoresRanges) {
    // Too large to cache, so the one answer is read as the frames are shown, and held in between. It need not pass
    // the padding twice: the index comes first, and the tail is not asked for before it is needed.
    const Bytes file = PaddedAfterTheIndex("large_index_first.mp4", 60 << 20);
    // Holds the test to its premise: the padding is 60 MiB, so the file passes 50 MiB whatever the
    // clip adds.
    ASSERT_GT(file.size(), 50 << 20);
    ClipServer server(file, DefaultChunkSize, [](int, int) { return Answer::IgnoresRange; });
    // Must come before the start, as the probe is the first thing sent. Its answer is then the
    // whole file, which the player can go on reading instead of asking again.
    server.IgnoreTheProbesRange();
    // Without looping the play raises a completion, and Checksums holds exactly one pass, so it
    // can be compared as a whole.
    _player->SetLooping(false);
    ASSERT_EQ(Await(Start(server.Url())), 0);
    EXPECT_EQ(Show(99), Frames(2, 100));
    EXPECT_THAT(_player->Checksums, ElementsAreArray(Clips::ExpectedChecksums("large.mp4")));
    ASSERT_TRUE(StepUntil([&] { return _completions > 0; }));
    EXPECT_THAT(server.Requests(), IsEmpty()) << "the probe's answer is the stream";
    EXPECT_LE(server.Served(), 1.1 * file.size()) << file.size();
}

TEST_P(VideoStreaming, StartsAgainOnTheNewVersionWhenTheFileChangesOnTheServer) {
    const Bytes first = Clips::Read("large.mp4"), second = Clips::Read("reversed.mp4");
    const std::vector<std::string> firstFrames = Clips::ExpectedChecksums("large.mp4");
    const std::vector<std::string> secondFrames = Clips::ExpectedChecksums("reversed.mp4");
    ClipServer server(first, DefaultChunkSize);
    const int held = 12;
    // Keeps chunk 12 back so that the file changes in mid-download. The order matters: the change
    // comes before the release, so that the play meets it while still waiting for that chunk.
    server.Hold(held);
    _player->SetLooping(false);
    ASSERT_EQ(Await(Start(server.Url())), 0);
    Show(2);
    server.ChangeTo(second, "\"v2\"");
    server.Release(held);
    ASSERT_TRUE(StepUntil([&] { return _completions > 0; }));

    // No frame of neither: those of the first version up to the change, then all of the second.
    ASSERT_GE(_player->Checksums.size(), secondFrames.size());
    const auto before = std::span(_player->Checksums).first(_player->Checksums.size() - secondFrames.size());
    // How many frames of the first version were shown depends on timing, so neither their number
    // nor their order is checked. With 103 checksums and 100 frames in the second version, these
    // are the first 3.
    EXPECT_THAT(before, Each(AnyOfArray(firstFrames)));
    EXPECT_THAT(std::span(_player->Checksums).last(secondFrames.size()), ElementsAreArray(secondFrames));
    const std::vector<std::string> ifRanges = server.IfRanges();
    // As many If-Range values as requests: each request for a chunk named the version it wanted,
    // so that a server holding another one does not answer with a piece of it.
    EXPECT_EQ(ifRanges.size(), server.Requests().size());
    EXPECT_THAT(ifRanges, Each(AnyOf(ClipServer::ETag, "\"v2\"")));

    // Each version has its own folder in the cache, and the first is gone.
    WorkerPool::Shutdown();
    // Rebuilds the name of a version's folder from url, size and ETag, and must stay in step with
    // the identity the cache uses. If it did not, the check that the first folder is gone would
    // pass for nothing, but listing the second would throw.
    const auto folderOf = [&](const Bytes& file, const char* etag) {
        const std::string identity = fmt::format("{}|{}|{}", server.Url(), file.size(), etag);
        return StreamCacheConfig::BasePath() / ChunkCache::SimpleHash(identity);
    };
    EXPECT_FALSE(std::filesystem::exists(folderOf(first, ClipServer::ETag)));
    int cached = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folderOf(second, "\"v2\""))) {
        // A file's name is one character and then the index of its chunk, so a stem such as "x12"
        // gives 12.
        const int64_t index = std::stoi(entry.path().stem().string().substr(1));
        // substr() stops at the end of the text, so the last, shorter chunk compares correctly as
        // well.
        const std::string_view expected = AsText(second).substr(index * DefaultChunkSize, DefaultChunkSize);
        // Compared inside EXPECT_TRUE so that a failure prints the chunk's index and not its
        // bytes.
        EXPECT_TRUE(AsText(Files::ReadBytes(entry.path())) == expected) << index;
        ++cached;
    }
    // Without this an empty folder would pass, as the loop would compare nothing.
    EXPECT_GT(cached, 10);
}

TEST_P(VideoStreaming, PlaysWholeFromASlowSteadyServer) {
    // Each chunk takes longer than a request could once take as a whole.
    const Bytes file = Clips::Read("half_megabyte.mp4");
    // The last byte, at size - 1, lies in chunk 1, so the file has exactly two chunks.
    ASSERT_EQ((file.size() - 1) / DefaultChunkSize, 1);
    ClipServer server(file, DefaultChunkSize);
    server.Throttle(20'000);
    _player->SetLooping(false);
    ASSERT_EQ(Await(Start(server.Url())), 0);
    ASSERT_TRUE(StepUntil([&] { return _completions > 0; }));
    EXPECT_THAT(_player->Checksums, ElementsAreArray(Clips::ExpectedChecksums("half_megabyte.mp4")));
    // Each chunk is asked for once: a download that gave up on a slow answer and tried again would
    // add an entry.
    EXPECT_THAT(server.Requests(), ElementsAre(0, 1));
}

TEST_P(VideoStreaming, ShowsEachFrameForItsOwnDurationWhateverItsRate) {
    for (const std::string clip : UnevenClips) {
        SCOPED_TRACE(clip);
        const ClipServer server(Clips::Read(clip), DefaultChunkSize);
        // One player serves all the clips. The records are cleared before the start, not after it,
        // because starting already shows a frame.
        _player->Stop();
        _player->Shown.clear();
        _player->Checksums.clear();
        _player->SetLooping(false);
        ASSERT_EQ(Await(Start(server.Url())), 0);
        ExpectEachFrameAtItsOwnTime(clip);
    }
}

TEST_P(VideoStreaming, OpensAgainWhenTheIndexBeginsInAMissingChunk) {
    const Bytes file = Clips::Read("long_index.mp4");
    const int indexChunk = static_cast<int>(AsText(file).rfind("moov") / DefaultChunkSize);
    // The index must begin in neither the first nor the last chunk; otherwise it could be found in
    // the chunks at the two ends of the file.
    ASSERT_THAT(indexChunk, AllOf(Gt(0), Lt((file.size() - 1) / DefaultChunkSize)));

    const ClipServer server(file, DefaultChunkSize);
    ASSERT_EQ(Await(Start(server.Url())), 0);
    EXPECT_EQ(_player->FrameCount(), 80000);
    EXPECT_TRUE(_player->IsVisible);
    EXPECT_EQ(Show(3), Frames(2, 4));
}

TEST_P(VideoStreaming, ReportsBufferingUntilAFrameIsShownAgain) {
    const Bytes file = Clips::Read("huge_frames.mp4");
    // The last chunk but one, which is meant to lie within the last frame: while it is held, that
    // frame cannot be completed.
    const int inLastFrame = static_cast<int>((file.size() - 1) / DefaultChunkSize) - 1;
    ClipServer server(file, DefaultChunkSize);
    server.Hold(inLastFrame);
    _player->SetLooping(false);
    ASSERT_EQ(Await(_player->PlayStreamVideo(server.Url(), PlayAlphaType::None, GetParam(), 1, false)), 0);
    // Waits until the held chunk has been asked for and the latest report says buffering. The
    // check for an empty list has to come before back().
    ASSERT_TRUE(StepUntil([&] {
        return std::ranges::count(server.Requests(), inLastFrame) > 0 && !_buffering.empty() && _buffering.back();
    }));

    server.Release(inLastFrame);
    ASSERT_TRUE(StepUntil([&] { return _completions > 0; }));
    EXPECT_EQ(_player->Shown, Frames(1, 8));
    EXPECT_FALSE(_buffering.back());
    // No two reports of false in a row: true, false, true, false passes, and true, false, false
    // does not.
    EXPECT_TRUE(std::ranges::search_n(_buffering, 2, false).empty());
}

TEST_P(VideoStreaming, ASeekAsksForItsChunksAtOnce) {
    const Bytes file = Clips::Read("large_keys.mp4");
    const ClipServer server(file, DefaultChunkSize);
    ASSERT_EQ(Await(Start(server.Url())), 0);
    Show(1);
    // While paused, playback cannot reach the later chunks by itself, so the request awaited below
    // comes from the seek.
    _player->Pause();
    _player->StreamSeekToFrame(85);
    EXPECT_EQ(_player->PlayFrameIndex(), 85);
    // Eighty of a hundred frames precede frame 81, so it begins at about 0.8 of the bytes if the
    // frames are of similar size. In a file of 40 chunks that is chunk 32, and the one after it is
    // 33.
    const int justAfterFrame81 = static_cast<int>(0.8 * file.size() / DefaultChunkSize) + 1;
    ASSERT_TRUE(StepUntil([&] { return std::ranges::count(server.Requests(), justAfterFrame81) > 0; }));

    _player->Resume();
    // The pictures resume at 81, a little before the frame asked for, although PlayFrameIndex()
    // gave 85 at once.
    EXPECT_EQ(Show(3), Frames(81, 83));
    _player->StreamSeek(500);
    EXPECT_EQ(Show(3), Frames(11, 13));
}

TEST_P(VideoStreaming, StaysIdleWhenTheSetUpFails) {
    const Support::LogCapture log;
    DrovixLogConfig::EnableAll();
    // The result is read without stepping a frame, so this start has to fail before it returns.
    EXPECT_EQ(Start("").Result(), -1);
    EXPECT_EQ(Await(Start(Support::TestServer::RefusingUrl())), -1);
    EXPECT_EQ(log.Count("[DrovixVideoDecoderBase] 流式播放初始化失败: "), 1);
    DrovixLogConfig::DisableAll();

    const ClipServer sound(Clips::Read("sound_only.mp4"), DefaultChunkSize);
    EXPECT_EQ(Await(Start(sound.Url())), 1);
    const ClipServer broken(Clips::Read("plain.mp4"), DefaultChunkSize, [](int, int) { return Answer::Cut; });
    EXPECT_LT(Await(Start(broken.Url())), 0);
    const ClipServer boasting(Clips::Read("plain.mp4"), DefaultChunkSize, {}, "100000000000000");
    // ChangeStreamVideo() gives a Task<bool>, which Await() does not take.
    const Task<bool> change = _player->ChangeStreamVideo(boasting.Url(), PlayAlphaType::None, GetParam());
    ASSERT_TRUE(StepUntil([&] { return change.IsDone(); }));
    EXPECT_FALSE(change.Result());

    EXPECT_FALSE(_player->IsPlaying() || _player->IsVisible || _player->VideoFrame());
    // Counted over all the attempts above: none of them may announce a first frame.
    EXPECT_EQ(_firstFrames, 0);
}

TEST_P(VideoStreaming, ASetUpIsCancelledByAStopAnotherPlayOrDestruction) {
    const ClipServer other(Clips::Read("short.mp4"), DefaultChunkSize);
    // Each entry is an interruption and whether another clip plays after it. Destruction stands
    // last because it takes the player with it, and the other entries need one.
    const std::pair<std::function<void()>, bool> interruptions[] = {
        {[&] { _player->Stop(); }, false},
        {[&] { _player->ChangeVideo(Clips::Load("short.mp4"), PlayAlphaType::None, GetParam()); }, true},
        {[&] { _player->PlayVideo(Clips::Load("short.mp4"), PlayAlphaType::None, GetParam()); }, true},
        {[&] { EXPECT_EQ(Await(Start(other.Url())), 0); }, true},
        {[&] { DestroyImmediate(_object); }, false},
    };
    for (const auto& [interrupt, playsTheOther] : interruptions) {
        ClipServer server(Clips::Read("plain.mp4"), DefaultChunkSize);
        // With chunk 0 held the set-up cannot finish, so the interruption falls in the middle of
        // it.
        server.Hold(0);
        _player->Stop();
        const Task<int> play = Start(server.Url());
        ASSERT_TRUE(StepUntil([&] { return !server.Requests().empty(); }));
        interrupt();
        // Lets the late answer through only after the interruption; it must not bring the first
        // play back.
        server.Release(0);

        EXPECT_EQ(Await(play), -1);
        // The player is tested first because the last interruption destroys it.
        EXPECT_EQ(_player && _player->IsPlaying(), playsTheOther);
        if (playsTheOther) {
            Show(3);
            // Twelve is the frame count of short.mp4, so it is the other clip that plays.
            EXPECT_EQ(_player->FrameCount(), 12);
        }
    }
}

TEST_P(VideoStreaming, SurvivesCallsInAnyOrder) {
    const ClipServer server(Clips::Read("large_keys.mp4"), DefaultChunkSize);
    const auto clip = Clips::Load("short.mp4");
    // The fixed seed gives the same numbers in each run, so a failing sequence can be repeated.
    // The order in which one call's arguments draw them is up to the compiler.
    std::mt19937 random(8);
    const auto coin = [&] { return random() % 2 == 0; };
    // The calls capture this variable by reference, so after the last of them replaces the
    // component the others act on the new one.
    auto player = _player;
    const std::function<void()> calls[] = {
        [&] { player->ChangeVideo(clip, PlayAlphaType::None, GetParam(), 1 + random() % 12, coin()); },
        [&] { (void)player->ChangeStreamVideo(server.Url(), PlayAlphaType::None, GetParam(), 1, coin()); },
        [&] { player->Seek(random() % 5000); },
        [&] { player->StreamSeekToFrame(random() % 110); },
        [&] { player->SetLooping(coin()); },
        [&] { coin() ? player->Pause() : player->Resume(); },
        [&] { player->SetEnabled(!player->Enabled() || coin()); },
        [&] { player->Stop(); },
        [&] {
            Destroy(player);
            player = _object->AddComponent<RecordingPlayer>();
        },
    };
    for (int round = 0; round < 300; ++round) {
        calls[random() % std::size(calls)]();
        // The condition counts its own calls: with steps at 2 it answers false, false, true. Calls
        // therefore follow each other at varying distances, some while a set-up is still under
        // way.
        ASSERT_TRUE(StepUntil([steps = random() % 16]() mutable { return steps-- == 0; }));
    }

    // The random calls may have left the player disabled or looping. Whatever they did, it must
    // still play a clip once from its first frame to its last.
    player->SetEnabled(true);
    player->SetLooping(false);
    player->Shown.clear();
    ASSERT_TRUE(player->ChangeVideo(clip, PlayAlphaType::None, GetParam()));
    ASSERT_TRUE(StepUntil([&] { return player->IsPause(); }));
    EXPECT_EQ(player->Shown, Frames(1, 12));
}
