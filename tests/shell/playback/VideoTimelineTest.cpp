/*
 * Tests how timeline tracks drive video: the Fish track through a VideoPlaybackView, and
 * VideoTrack through a bare VideoPlayer. Clip and Direct write a timeline as JSON, bind its one
 * track to the object under test and start it in play mode. Tests then move the director's time
 * and compare the frame on the screen with the one that the clip's start, offset and loop call
 * for. Settles waits for loading without letting time pass, whereas Pass lets the timeline run.
 */
#include "Stage.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/AssetSource.h"
#include "shell/video/timeline/FishVideoPlaybackTrack.h"
#include "shell/video/timeline/VideoTrack.h"
#include "support/TestServer.h"

using namespace Engine;
using namespace Fish::VideoPlayback;
using namespace Support;
using testing::ElementsAre;
using testing::IsEmpty;

// Lets a JSON timeline create a VideoPlayableBehaviour2, by the type name reflected below. It lies
// outside the unnamed namespace, and only the address is passed on to the behaviour.
struct CorrectedClip final : PlayableAsset {
    std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector&) override {
        auto behaviour = std::make_unique<VideoPlayableBehaviour2>();
        behaviour->videoUrl = url;
        return behaviour;
    }

    std::string url;
};

ENGINE_REFLECT(CorrectedClip) {
    type.Field("url", &CorrectedClip::url);
}

namespace {

constexpr const char* FishTrack = "Fish.VideoPlayback.Timeline.FishVideoPlaybackTrack";

/// `timing` and `fields` are members of the clip and of its asset.
std::string Clip(const std::string& video, const std::string& timing, const std::string& fields = R"("loop": true)") {
    return fmt::format(R"({{{}, "asset": {{"type": "Fish.VideoPlayback.Timeline.FishVideoPlaybackClipAsset",
                           "videoPlaybackView": "screen", "videoClip": "RawPackage:{}", {}}}}})",
                       timing, video, fields);
}

// Track, binding and the clips' view reference all use the key "screen". The binding can be set
// only once the director exists, so it must not play on awake. In edit mode it is left stopped,
// and the test calls Evaluate itself.
Ref<PlayableDirector> Direct(const Component& screen, const std::string& track, const std::string& clips) {
    const auto director =
        Instantiate(fmt::format(R"({{"components": [{{"type": "PlayableDirector", "playOnAwake": false,
        "timeline": {{"duration": 100, "tracks": [{{"type": "{}", "name": "screen", "clips": [{}]}}]}}}}]}})",
                                track, clips))
            ->GetComponent<PlayableDirector>();
    director->Bindings["screen"] = screen.Owner();
    if (Application::IsPlaying()) director->Play();
    return director;
}

/// Lets that many frames of the video pass, two steps to each.
void Pass(int frames) {
    StepFrames(2 * frames);
}

/// Well inside that frame of the timeline.
double TimeOf(int frame) {
    // A quarter leaves room for one of the two steps that Pass makes per frame: 0.25 and 0.75 lie
    // in the same frame, and 1.25 in the next.
    return (frame + 0.25) / 30;
}

TEST_P(OnEachBackend, AClipIsPreparedEarlyAndItsPictureAdvancesWithTheDirector) {
    const auto view = AddView(GetParam());
    const auto director = Direct(*view, FishTrack,
                                 Clip("red", R"("start": 10, "duration": 3)",
                                      R"("preloadTime": 0.5, "clipInTime": 0.5, "useVideoLength": false)"));
    view->Initialize();
    int preparations = 0;
    view->Playback()->OnPrepared.Add([&] { ++preparations; });
    // Exactly `preloadTime` before the start is still too early; a tenth of a second later the
    // clip has to be prepared, but not yet playing.
    director->SetTime(9.5);
    StepFrames(20, 0);
    EXPECT_EQ(preparations, 0);

    director->SetTime(9.6);
    ASSERT_TRUE(StepUntil([&] { return preparations == 1; }, 0));
    EXPECT_FALSE(view->Playback()->IsPlaying());

    // Frame 300 is the clip's start at 10 s, and `clipInTime` skips 0.5 s or 15 frames. The loop
    // runs past the video's 60 frames, so 99 shows frame 39, without preparing it again.
    director->SetTime(TimeOf(300));
    for (int frame = 15; frame < 100; ++frame) {
        ASSERT_TRUE(Settles(At(frame % 60))) << frame;
        Pass(1);
    }
    EXPECT_EQ(preparations, 1);

    ASSERT_TRUE(Settles(At(40)));
    director->Pause();
    Pass(5);
    EXPECT_EQ(Seen(), At(40));
    director->Play();
    // Five frames after the start, plus the 15 skipped, make 20.
    director->SetTime(TimeOf(305));
    EXPECT_TRUE(Settles(At(20)));

    // 10 s and a duration of 3 s: the clip no longer covers this time, so its picture has to go.
    director->SetTime(13);
    EXPECT_TRUE(Settles(Blank));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_P(OnEachBackend, TwoClipsTakeTurnsOnOneView) {
    const auto view = AddView(GetParam());
    const auto director = Direct(
        *view, FishTrack, Clip("red", R"("start": 0)", R"("preloadTime": -1)") + "," + Clip("blue", R"("start": 2)"));
    ASSERT_TRUE(Settles(0));
    // Five frames before the blue clip takes over at 2 s. After ten more the timeline is at 65,
    // which is frame 5 of the blue one.
    director->SetTime(TimeOf(55));
    ASSERT_TRUE(Settles(At(55))) << "The next clip's preload must not cut this one short";
    Pass(10);
    ASSERT_TRUE(Settles(At(Blue + 5)));
    Pass(3);
    ASSERT_TRUE(Settles(At(Blue + 8)));
    director->SetTime(TimeOf(7));
    ASSERT_TRUE(Settles(At(7)));

    // The view disappears while the timeline runs on, which must not log an error.
    DestroyImmediate(view->Owner());
    Pass(2);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_P(OnEachBackend, AClipThatDoesNotLoopFadesInAndPlaysOnce) {
    const auto view = AddView(GetParam());
    const auto director = Direct(
        *view, FishTrack,
        Clip("red", R"("duration": 90, "easeIn": 1)", R"("loop": false, "mute": true, "useVideoLength": false)"));
    // Halfway through the ease-in of one second the weight is 0.5, which shows in the volume even
    // though the clip is muted.
    director->SetTime(0.5);
    ASSERT_TRUE(Settles(At(15)));
    EXPECT_EQ(view->Playback()->Volume(), 0.5f);
    EXPECT_TRUE(view->Playback()->IsMuted());
    // Not every backend puts a VideoPlayer under the view; where there is one, the fade shows in
    // its alpha as well.
    if (const auto player = view->Owner().GetComponentInChildren<VideoPlayer>()) {
        EXPECT_EQ(player->TargetCameraAlpha, 0.5f);
    }

    bool hasEnded = false;
    view->Playback()->OnPlaybackEnded.Add([&] { hasEnded = true; });
    ASSERT_TRUE(StepUntil([&] { return hasEnded; }));
    // Resuming must not start the ended clip afresh. Its last frame stays, and it is 59 on each
    // backend, so At is not applied here.
    director->Pause();
    director->Play();
    for (int step = 0; step < 10; ++step) {
        Pass(1);
        ASSERT_EQ(Seen(), 59);
    }
}

TEST_P(OnEachBackend, ScrubbingInEditModeShowsTheFrameSilently) {
    // Set before the director is made, because Direct would otherwise start it.
    Application::SetPlaying(false);
    const auto view = AddView(GetParam());
    const auto director =
        Direct(*view, FishTrack, Clip("red", R"("start": 1, "duration": 5)", R"("useVideoLength": false)"));
    for (const int frame : {20, 21, 50, 8, 70}) {
        // The clip starts at 1 s, which is 30 frames. The places go forwards, backwards and beyond
        // the video's length, where 70 shows frame 10.
        director->SetTime(TimeOf(30 + frame));
        director->Evaluate();
        ASSERT_TRUE(Settles(At(frame % 60))) << frame;
        // Time passes in the engine, but the picture must stay at the frame that was scrubbed to.
        Pass(5);
        EXPECT_EQ(Seen(), At(frame % 60));
    }
    EXPECT_TRUE(view->Playback()->IsMuted());
    director->Stop();
    EXPECT_TRUE(Settles(Blank));
}

TEST_F(Stage, AClipThatCannotBeLoadedIsTriedOnceAndAgainAfterThePlayerPauses) {
    const auto view = AddView(Backend::OrvexVideoPlayer);
    const auto director = Direct(*view, FishTrack, "");
    director->Stop();
    // The asset is built in code because its video has no file in the package and so could not be
    // named in JSON. Its Length still gives the new clip its duration of 7.
    const auto asset = std::make_shared<Timeline::FishVideoPlaybackClipAsset>();
    asset->videoPlaybackView = {"screen"};
    asset->videoClip = std::make_shared<VideoClip>();
    asset->videoClip->SetName("missing");
    asset->videoClip->Length = 7;
    asset->useVideoLength = false;
    EXPECT_EQ(director->Timeline->Tracks[0]->CreateClip(asset).Duration, 7);

    director->Play();
    ASSERT_TRUE(StepUntil([&] { return !log.Errors().empty(); }, 0));
    // Many frames later there is still one error: the failed load is not repeated with each frame.
    Pass(10);
    EXPECT_EQ(log.Errors().size(), 1);

    // A pause answers the preparation, so the clip is prepared anew when the timeline goes on.
    director->Pause();
    director->Play();
    ASSERT_TRUE(StepUntil([&] { return log.Errors().size() == 2; }, 0));
    Pass(10);
    EXPECT_EQ(log.Errors().size(), 2);
}

// Serves the package's videos over HTTP, as these clips name them by address. The player does not
// start by itself, so the timeline is what sets it going, and it draws at the near plane, where
// Seen can read it.
class UrlTrack : public Stage {
protected:
    UrlTrack() {
        player->PlayOnAwake = false;
        player->RenderMode = VideoRenderMode::CameraNearPlane;
        player->TargetCamera = Spawn<Camera>();
        server.set_mount_point("/", content.Path() / "raw");
        server.Start();
    }

    Ref<PlayableDirector> DirectUrl(const std::string& videoUrl) {
        return Direct(
            *player, "VideoTrack",
            R"({"duration": 50, "asset": {"type": "VideoClipAsset", "loop": true, "volume": 0.5, "videoUrl": ")" +
                videoUrl + R"("}})");
    }

    TestServer server;
    Ref<VideoPlayer> player = Spawn<VideoPlayer>();
};

TEST_F(UrlTrack, PlaysAndPausesWithTheTimeline) {
    const std::string url = server.Url("/red.mp4");
    const auto director = DirectUrl(url);
    // Steps this small let next to no time pass on the timeline while the video loads.
    ASSERT_TRUE(StepUntil([&] { return player->IsPlaying(); }, 1e-6));
    ASSERT_TRUE(Reaches(5));
    EXPECT_EQ(player->Track(0).DirectVolume, 0.5f);
    director->Speed = 0;
    Pass(1);
    EXPECT_FALSE(player->IsPlaying());

    // The clip ends at 50. When the player is then started from outside, it must not stay
    // prepared.
    director->SetTime(60);
    Pass(1);
    player->Play();
    Pass(2);
    EXPECT_FALSE(player->IsPrepared());
    director->Stop();
    // The list is exact: each event is logged once, although several frames pass in every state.
    EXPECT_THAT(log.Warnings(), ElementsAre("LoadVideo " + url, "OnVideoPrepared " + url, "Play " + url, "Pause " + url,
                                            "video stop", "Stop " + url));
}

TEST_F(UrlTrack, AnotherSchemeLeavesThePlayersOwnSource) {
    player->Url = PathOf("blue.mp4");
    DirectUrl(PathOf("red.mp4"));
    // The file path is refused with an error, and the player shows frame 0 of the blue clip it
    // already had.
    EXPECT_TRUE(Settles(Blue));
    EXPECT_THAT(log.Errors(), ElementsAre("LoadVideo failed, url should begin with http(s)"));
}

TEST_F(UrlTrack, APreviewPutsThePlayerBack) {
    Application::SetPlaying(false);
    player->Url = "own.mp4";
    const auto director = DirectUrl(server.Url("/red.mp4"));
    director->Evaluate();
    ASSERT_TRUE(Settles(0));
    director->Stop();
    // The preview had replaced the address and asked for a loop; stopping has to undo both.
    EXPECT_EQ(player->Url, "own.mp4");
    EXPECT_FALSE(player->IsLooping());
}

TEST_F(UrlTrack, TheSecondBehaviourCorrectsOnlyALargeDrift) {
    const auto director =
        Direct(*player, "VideoTrack",
               R"({"duration": 2, "asset": {"type": "CorrectedClip", "url": ")" + server.Url("/red.mp4") + R"("}})");
    ASSERT_TRUE(StepUntil([&] { return player->IsPlaying(); }, 0));
    // A lag of 0.5 s is left alone: no time passes in these steps, so a player still at 0 was not
    // moved. A lag of 1 s is corrected by a jump to frame 30.
    director->SetTime(0.5);
    StepFrames(5, 0);
    EXPECT_EQ(player->Time(), 0);
    director->SetTime(1);
    EXPECT_TRUE(Settles(30));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(log.Warnings().back(), "0 1");
}

TEST_F(Stage, VideoPlayStartsAtItsFrame) {
    // Written before the panel is made, which loads it. RawImage and VideoPlayer name the same
    // texture, and that is how the picture gets to the screen.
    content.Write("fish/screen.json", R"({"descriptor": {"size": [96, 64]}})");
    AssetSource::Register("test", std::make_shared<FolderSource>(content.Path()));
    AddPanel(R"({"type": "VideoPlay", "startFrame": 33}, {"type": "RawImage", "texture": "test:fish/screen.json"},
                {"type": "VideoPlayer", "playOnAwake": false, "renderMode": "ApiOnly",
                 "targetTexture": "test:fish/screen.json", "url": ")" +
             PathOf("red.mp4") + R"("})");
    // Blank is -1, so this waits for any picture at all; the first one seen must already be the
    // start frame.
    ASSERT_TRUE(Reaches(0));
    EXPECT_EQ(Seen(), 33);
    EXPECT_TRUE(Reaches(40));
}

}  // namespace
