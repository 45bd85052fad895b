/*
 * Steps a clock under a player that records frame numbers and checksums instead of drawing, and
 * compares the record with what the clip should give. Tests of the fixture run twice, decoding on
 * the main thread and on a thread of the player's own. A test opens a clip, steps until enough
 * pictures or a completion have been noted, then looks at the record and at the event counts that
 * the fixture's listeners keep. The tests after those spawn a player themselves and choose the
 * thread mode.
 */
#include <future>

#include "RecordingPlayer.h"
#include "engine/base/Application.h"
#include "engine/base/MainThread.h"

using namespace Engine;
using namespace testing;
using Clips::Frames;
using Support::StepFrames;

namespace {

class VideoPlayer : public PlayerTest {
protected:
    // Answers 0 when the clip is open. With `syncFirstFrame` the first picture is already shown
    // and noted when the call returns, so a later `Show` starts with the second.
    int Play(const std::string& clip, int beginFrame = 1, bool syncFirstFrame = true) {
        return _player->PlayVideo(Clips::Load(clip), PlayAlphaType::None, GetParam(), beginFrame, syncFirstFrame,
                                  false);
    }

    /// Changes to that clip, which is not to loop, with nothing noted yet.
    [[nodiscard]] bool PlayOnce(const std::string& clip) {
        // Clearing has to come before the change, which shows frame 1 before it returns. The
        // recorder also skips a repeated first picture only while `Shown` holds that single entry.
        _player->Shown.clear();
        _player->Checksums.clear();
        _player->SetLooping(false);
        return _player->ChangeVideo(Clips::Load(clip), PlayAlphaType::None, GetParam(), 1, true, false);
    }

    // Waits for one completion more than there are at the call, so an earlier one does not count,
    // and one that comes before the call is missed.
    [[nodiscard]] bool Complete() {
        return StepUntil([this, before = _completions] { return _completions > before; });
    }
};

INSTANTIATE_TEST_SUITE_P(, VideoPlayer, Bool(), ThreadMode);

}  // namespace

TEST_P(VideoPlayer, ShowsEveryFrameAndCompletesOnce) {
    _player->SetLooping(false);
    ASSERT_EQ(Play("plain.ts"), 0);
    EXPECT_TRUE(_player->IsVisible);
    EXPECT_EQ(_firstFrames, 1);
    EXPECT_EQ(_player->VideoValidWidth(), 200);
    EXPECT_GT(_player->VideoWidth(), 200);
    EXPECT_EQ(Play("short.mp4"), 0) << "it is playing, and is left alone";
    // Playback has to go on without the player's own reference to the clip.
    _player->bytesFile.reset();

    ASSERT_TRUE(Complete());
    // One more second, in which a second completion or a surplus picture would show up in the
    // counts below.
    StepFrames(20, 0.05);
    EXPECT_EQ(_player->Shown, Frames(1, 300));
    EXPECT_EQ(_player->Checksums, Clips::ExpectedChecksums("plain"));
    EXPECT_EQ(_firstFrames, 2);
    EXPECT_EQ(_completions, 1);
    // Completion leaves the player playing but paused, with the last picture still visible; it
    // takes `Stop` to clear that.
    EXPECT_TRUE(_player->IsPlaying() && _player->IsPause() && _player->IsVisible);

    _player->Stop();
    EXPECT_FALSE(_player->IsPlaying() || _player->IsPause() || _player->IsVisible || _player->VideoFrame());
}

TEST_P(VideoPlayer, ShowsEachFrameForItsOwnDurationWhateverItsRate) {
    for (const std::string clip : UnevenClips) {
        SCOPED_TRACE(clip);
        ASSERT_TRUE(PlayOnce(clip));
        ExpectEachFrameAtItsOwnTime(clip);

        // A seek near the end goes on at a key frame, by the number that frame had; a loop comes back to the first.
        _player->SetLooping(true);
        const int64_t last = _player->Shown.back();
        const size_t before = _player->Shown.size();
        _player->SeekToFrame(last - 5);
        // Frame 3 at the end of the record means that the loop has come round. The size check
        // keeps a frame 3 shown before the seek takes effect from ending the wait.
        ASSERT_TRUE(StepUntil([&] { return _player->Shown.size() > before + 5 && _player->Shown.back() == 3; }));
        const auto resumed = std::find_if(_player->Shown.begin() + before, _player->Shown.end(),
                                          [&](int64_t frame) { return frame > last - 20; });
        ASSERT_NE(resumed, _player->Shown.end());
        const int64_t key = *resumed;
        EXPECT_LE(key, last - 5);
        // Were the last frame 100 and the key frame 90, this would be 90 to 100 and then 1, 2, 3.
        std::vector<int64_t> expected = Frames(key, last);
        expected.insert(expected.end(), {1, 2, 3});
        EXPECT_EQ(std::vector(resumed, _player->Shown.end()), expected);
        // Frames count from 1 and checksums from 0.
        EXPECT_EQ(_player->Checksums.at(resumed - _player->Shown.begin()), Clips::ExpectedChecksums(clip).at(key - 1));
    }
}

TEST_P(VideoPlayer, ShowsEachFrameAtItsOwnTimeOverAWholeFile) {
    // 2,400 frames timed to the millisecond, frames that share their times two by two, and frames a second apart.
    for (const std::string clip : {"fast.mkv", "shared_times.mkv", "one_a_second.mp4"}) {
        SCOPED_TRACE(clip);
        ASSERT_TRUE(PlayOnce(clip));
        ExpectEachFrameAtItsOwnTime(clip);
    }
}

TEST_P(VideoPlayer, PlaysAJoinedFileOnPastTheFrameCountThatItTells) {
    // The second file's timestamps start again, and in the second clip its first packet also says so.
    for (const std::string clip : {"joined.ts", "joined_marked.ts"}) {
        SCOPED_TRACE(clip);
        ASSERT_TRUE(PlayOnce(clip));
        // This is the number the file tells; the check that follows expects all the frames, and
        // the completion only after the last of them.
        EXPECT_EQ(_player->FrameCount(), 60);
        ExpectEachFrameAtItsOwnTime(clip);

        _player->SetLooping(true);
        EXPECT_EQ(Show(3), Frames(1, 3));
    }
}

TEST_P(VideoPlayer, StaysHiddenUntilALateFirstFrame) {
    ASSERT_EQ(Play("plain.mp4", 50, false), 0);
    EXPECT_FALSE(_player->IsVisible);
    ASSERT_TRUE(StepUntil([&] { return _firstFrames > 0; }));
    EXPECT_TRUE(_player->IsVisible);
    // The start lies four frames before the one asked for, since decoding goes on at a key frame,
    // as after a seek.
    EXPECT_EQ(_player->Shown.front(), 46);
    Show(5);
    EXPECT_EQ(_firstFrames, 1);
}

TEST_P(VideoPlayer, LoopsAtTheEndOrBetweenTheLoopFrames) {
    ASSERT_EQ(Play("short.mp4"), 0);
    EXPECT_THAT(Show(13), ElementsAre(2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2));
    // Set at frame 2, ahead of the range: playback runs on to 7 before it first jumps back to 5.
    _player->SetLoopingFrame(5, 7);
    EXPECT_THAT(Show(10), ElementsAre(3, 4, 5, 6, 7, 5, 6, 7, 5, 6));
    EXPECT_EQ(_completions, 0);
}

TEST_P(VideoPlayer, CompletesOrLoopsWhereTheVideoEndsBeforeItsFrameCount) {
    _player->SetLooping(false);
    ASSERT_EQ(Play("short_with_sound.mkv"), 0);
    // The count tells of more than 25 frames where 12 can be shown, so the end has to be found by
    // running out of pictures.
    ASSERT_GT(_player->FrameCount(), 25);
    ASSERT_TRUE(Complete());
    EXPECT_EQ(_player->Shown, Frames(1, 12));

    _player->SetLooping(true);
    EXPECT_EQ(Show(12), Frames(1, 12));
    EXPECT_EQ(Show(12), Frames(1, 12));
}

TEST_P(VideoPlayer, PlaysToItsEndAVideoThatTellsNeitherItsFramesNorItsLength) {
    _player->SetLooping(false);
    ASSERT_EQ(Play("plain.h264"), 0);
    // Zero stands for an unknown count here, and must not be taken for an end already reached.
    ASSERT_EQ(_player->FrameCount(), 0);
    ASSERT_TRUE(Complete());
    EXPECT_EQ(_player->Shown, Frames(1, 300));
    EXPECT_EQ(_player->Checksums, Clips::ExpectedChecksums("plain"));

    _player->SetLooping(true);
    EXPECT_EQ(Show(3), Frames(1, 3));
}

TEST_P(VideoPlayer, GoesOnAfterCompletionWhenLoopingIsSwitchedOnOrAfterASeek) {
    _player->SetLooping(false);
    ASSERT_EQ(Play("short.mp4"), 0);
    ASSERT_TRUE(Complete());
    // Setting the same value again must not restart a completed video.
    _player->SetLooping(false);
    EXPECT_TRUE(_player->IsPause());

    _player->SeekToFrame(10);
    _player->Resume();
    EXPECT_EQ(Show(4), Frames(9, 12));
    // `Complete` would not do here: the completion may already have come in the step that showed
    // frame 12, and it would then wait for a third.
    ASSERT_TRUE(StepUntil([&] { return _completions == 2; }));

    _player->SetLooping(true);
    EXPECT_EQ(Show(3), Frames(1, 3));
}

TEST_P(VideoPlayer, GivesUpOnAVideoOfWhichNoFrameCanBeDecoded) {
    Bytes file = Clips::Read("index_first.mp4");
    // Overwrites everything after the "mdat" tag. The index lies before it and stays whole, so the
    // file still opens, but its frames are garbage.
    std::fill(file.begin() + AsText(file).find("mdat") + 4, file.end(), 0xff);
    const auto asset = std::make_shared<TextAsset>(std::move(file));
    ASSERT_EQ(_player->PlayVideo(asset, PlayAlphaType::None, GetParam()), 0);
    ASSERT_TRUE(Complete());
    EXPECT_TRUE(_player->IsPause());
    EXPECT_FALSE(_player->IsVisible);
    EXPECT_EQ(_firstFrames, 0);
}

TEST_P(VideoPlayer, StaysIdleAfterAFailedOpen) {
    EXPECT_EQ(_player->PlayVideo(nullptr, PlayAlphaType::None, GetParam()), -1);
    EXPECT_EQ(Play("sound_only.mp4"), 1);
    EXPECT_LT(Play("plain.md5"), -1);
    EXPECT_FALSE(_player->ChangeVideo(Clips::Load("yuv444.mp4"), PlayAlphaType::None, GetParam()));
    StepFrames(5);
    EXPECT_FALSE(_player->IsPlaying() || _player->IsVisible);
    EXPECT_EQ(_firstFrames, 0);

    EXPECT_EQ(Play("plain.mp4"), 0);
    // Unlike `PlayVideo`, which leaves a playing clip alone, this replaces it.
    EXPECT_TRUE(_player->ChangeVideo(Clips::Load("short.mp4"), PlayAlphaType::None, GetParam()));
    EXPECT_EQ(_player->FrameCount(), 12);
    EXPECT_EQ(_player->VideoValidWidth(), 220);
}

TEST_P(VideoPlayer, MayBeChangedStoppedAndDestroyedFromItsOwnCompletion) {
    const auto mainThread = std::this_thread::get_id();
    // Taken now because `_player` tests false once the object is destroyed, and the listener still
    // calls the player after that.
    RecordingPlayer& player = *_player;
    player.OnPlayCompleted.Add([&] {
        EXPECT_EQ(std::this_thread::get_id() != mainThread, GetParam());
        // The fixture's listener was added first and has already counted this completion: the
        // first reopens the clip, the second stops it, and the third, from the second `Play`
        // below, destroys the player.
        if (_completions == 1) {
            EXPECT_TRUE(player.ChangeVideo(player.bytesFile, PlayAlphaType::None, GetParam()));
        } else if (_completions == 2) {
            player.Stop();
        } else {
            DestroyImmediate(_object);
            EXPECT_EQ(player.PlayVideo(player.bytesFile, PlayAlphaType::None, GetParam()), -1);
        }
    });
    player.SetLooping(false);
    ASSERT_EQ(Play("short.mp4"), 0);
    ASSERT_TRUE(StepUntil([&] { return !player.IsPlaying(); }));
    EXPECT_EQ(_completions, 2);
    ASSERT_EQ(Play("short.mp4"), 0);
    ASSERT_TRUE(StepUntil([&] { return !_player; }));
}

TEST_P(VideoPlayer, RunsWithTheWorkerPlaceholderAndDrawsNothing) {
    DrovixVideoDecoderBase::IsWCGame = true;
    _player->SetLooping(false);
    EXPECT_EQ(Play("short.mp4"), 0);
    ASSERT_TRUE(Complete());
    _player->ShowFrame(1);
    EXPECT_FALSE(_player->IsVisible);
    EXPECT_THAT(_player->Shown, IsEmpty());
    // The flag is static and would keep the players of later tests from drawing.
    DrovixVideoDecoderBase::IsWCGame = false;
}

TEST(VideoCompletion, AListenerOnTheDecodeThreadMayWaitForTheMainThreadAndStopThePlayerThere) {
    const auto player = Support::Spawn<RecordingPlayer>();
    player->SetLooping(false);
    const std::thread::id mainThread = std::this_thread::get_id();
    int completions = 0;
    player->OnPlayCompleted.Add([&] {
        EXPECT_NE(std::this_thread::get_id(), mainThread);
        // The decode thread waits inside the listener while the main thread first does nothing and
        // then stops the player. If `Stop` waited for the decode thread, both would hang; the
        // limit of ten seconds turns that into a failure.
        for (const bool stops : {false, true}) {
            std::promise<void> done;
            MainThread::Post([&] {
                if (stops) player->Stop();
                done.set_value();
            });
            EXPECT_EQ(done.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready) << stops;
        }
        ++completions;
    });
    ASSERT_EQ(player->PlayVideo(Clips::Load("short.mp4"), PlayAlphaType::None, true), 0);
    ASSERT_TRUE(Support::StepUntil([&] { return completions > 0; }));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Shown, Frames(1, 12));
}

TEST(VideoPacing, FollowsTheFrameTimeAndDropsLag) {
    const auto player = Support::Spawn<RecordingPlayer>();
    ASSERT_EQ(player->PlayVideo(Clips::Load("plain.mp4"), PlayAlphaType::None, false), 0);
    const auto framesShownIn = [&](int steps, double secondsEach) {
        const int64_t before = player->PlayFrameIndex();
        StepFrames(steps, secondsEach);
        return player->PlayFrameIndex() - before;
    };
    // The clip has 30 frames a second. The extra step keeps rounding in the sum of the steps from
    // leaving the thirtieth just short of due.
    EXPECT_EQ(framesShownIn(101, 0.01), 30);
    player->SetPlaySpeed(2);
    EXPECT_EQ(framesShownIn(100, 0.01), 60);
    player->Pause();
    EXPECT_EQ(framesShownIn(100, 0.01), 0);
    player->Resume();
    // Nine frames fall due in 0.3 s, but a step shows one. The steps without time that follow show
    // one more, not eight, as the rest of the lag is dropped.
    EXPECT_EQ(framesShownIn(1, 0.3), 1);
    EXPECT_EQ(framesShownIn(10, 0), 1);
}

TEST(VideoPacing, ShowsTheFrameAskedForWhereverASeekHasLeftTheDecoder) {
    const auto player = Support::Spawn<RecordingPlayer>();
    ASSERT_EQ(player->PlayVideo(Clips::Load("plain.mp4"), PlayAlphaType::None, false), 0);
    player->SeekToFrame(200);
    player->ShowFrame(5);
    EXPECT_EQ(player->PlayFrameIndex(), 5);
}

TEST(VideoPacing, OnlyStartsAndStopsOnItsOwnWhileTheGameRuns) {
    const auto player = Support::Spawn<RecordingPlayer>();
    player->bytesFile = Clips::Load("short.mp4");
    player->autoPlayOnStart = true;
    StepFrames();
    EXPECT_TRUE(player->IsPlaying());

    // From here `Pause`, `Stop` and `Play` do nothing, while `StopVideoSync` still works. The
    // setting is global, so it is put back at the end.
    Application::SetPlaying(false);
    player->Pause();
    player->Stop();
    EXPECT_TRUE(player->IsPlaying() && !player->IsPause());
    player->StopVideoSync();
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
    Application::SetPlaying(true);
}
