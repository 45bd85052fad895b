/*
 * Puts the three video backends, Medra, Drovix and OrvexVideoPlayer, through the same steps and
 * checks the frame number that is visible on the stage, along with the events and errors raised.
 * Frames of the red video count from 0 and those of the blue one from Blue, so one number tells
 * both which video is shown and how far it is. Watched initializes a view and records what its
 * playback reports; the tests then step time until a frame or an event arrives. Where the backends
 * differ, Is selects the expected value. The later tests cover how the factory chooses a backend
 * and how a view sets itself up.
 */
#include "Stage.h"
#include "engine/base/Preferences.h"
#include "engine/media/MediaPluginPlayer.h"
#include "engine/media/VideoPlayer.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "shell/video/playback/VideoBackend.h"
#include "shell/video/playback/VideoBackendChoice.h"
#include "support/TestServer.h"

using namespace Engine;
using namespace Fish::VideoPlayback;
using namespace Support;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum VideoBackendKind;

namespace {

/// A view's backend, with a record of its events.
struct Watched {
    // The view creates its playback in Initialize, so that has to come first. The listeners hold
    // this object's address, so it must not be copied or moved.
    explicit Watched(const Ref<VideoPlaybackView>& view) {
        view->Initialize();
        playback = view->Playback();
        playback->OnPrepared.Add([this] { events.push_back("prepared"); });
        playback->OnLoopPointReached.Add([this] { events.push_back("loop point"); });
        playback->OnPlaybackEnded.Add([this] { events.push_back("ended"); });
        playback->OnFirstFrameRendered.Add([this] { ++firstFrames; });
        playback->OnError.Add([this](const std::string& text) { errors.push_back(text); });
    }

    // With this, an arrow reaches the playback and a dot reaches the records kept here.
    IVideoPlayback* operator->() const { return &*playback; }

    /// Takes the events up to and including that one.
    std::vector<std::string> Await(const std::string& event) {
        // Each step lasts one frame of a video at 30 frames per second. Taking the whole list
        // clears it, so the next call waits for a new event and does not find an old one.
        EXPECT_TRUE(StepUntil([&] { return std::ranges::count(events, event) > 0; }, 1.0 / 30)) << event;
        return std::exchange(events, {});
    }

    // Play follows without waiting for the preparation, so a backend has to remember the request
    // until the source is loaded.
    void Start(SourcePtr source) {
        playback->SetSource(std::move(source));
        playback->Prepare();
        playback->Play();
    }

    Ref<IVideoPlayback> playback;
    std::vector<std::string> events, errors;
    int firstFrames = 0;
};

TEST_P(OnEachBackend, PreparesPlaysPausesSeeksAndEnds) {
    Watched video(AddView(GetParam()));
    EXPECT_EQ(video->BackendKind(), GetParam());
    EXPECT_TRUE(std::isnan(video->Length()));
    video->Prepare();
    EXPECT_EQ(log.Count("not setsource"), 1);

    video->SetSource(Source(SourceKind::VideoName, "red"));
    video->Prepare();
    EXPECT_THAT(video.Await("prepared"), ElementsAre("prepared"));
    // Medra raises the event but still reports that it is not prepared.
    EXPECT_EQ(video->IsPrepared(), !Is(Medra));
    EXPECT_FALSE(video->IsPlaying());
    // After the preparation Drovix shows nothing until it plays, while the other two already show
    // frame 0.
    EXPECT_EQ(Seen(), Is(Drovix) ? Blank : 0);

    video->Play();
    ASSERT_TRUE(Reaches(10));
    EXPECT_TRUE(video->IsPlaying());
    EXPECT_NEAR(video->Length(), 2, 0.01);
    EXPECT_EQ(video.firstFrames, Is(Medra) ? 2 : 1);

    video->Pause();
    const double pausedAt = video->Time();
    StepFrames(10);
    EXPECT_EQ(video->Time(), pausedAt);
    for (const int frame : {50, 20}) {
        // The 0.4 aims inside the frame and not at its edge, where rounding could pick the
        // neighbor: frame 50 lasts from 1.667 to 1.7 s, and this asks for 1.68 s. The tolerance of
        // 0.02 s below accepts both the requested time and the start of the frame, but not the
        // next frame.
        video->SetTime((frame + 0.4) / 30);
        ASSERT_TRUE(Settles(At(frame)));
        EXPECT_NEAR(video->Time(), frame / 30.0, 0.02);
    }

    video->Play();
    StepFrames(2);
    EXPECT_NEAR(Seen(), 20, 2) << "It goes on from where it was";
    const std::vector<std::string> end = video.Await("ended");
    // Drovix reports only the end; the others report the loop point first, even though the video
    // does not loop.
    EXPECT_EQ(end, (Is(Drovix) ? std::vector<std::string>{"ended"} : std::vector<std::string>{"loop point", "ended"}));
    // Two seconds at 30 frames per second make 60 frames, so the last one is 59. It stays visible
    // after the end, and Play then starts again from 0.
    EXPECT_EQ(Seen(), 59);

    video->Play();
    EXPECT_TRUE(Settles(0));
    video->Stop();
    EXPECT_TRUE(Settles(Blank));
    EXPECT_FALSE(video->IsPrepared() || video->IsPlaying());
    EXPECT_THAT(video.errors, IsEmpty());
}

TEST_F(Stage, TheInHouseBackendFollowsTimeInAVideoThatTellsNeitherItsFramesNorItsLength) {
    Watched video(AddView(Drovix));
    // A bare H.264 stream has no container that would give its length or the times of its frames.
    const auto file = std::make_shared<TextAsset>(Files::ReadBytes(PathOf("red.h264")));
    video.Start(std::make_shared<VideoSourceDescriptor>(SourceKind::TextAssetBytes, "", file, ""));
    ASSERT_TRUE(Reaches(2));
    video->Pause();
    for (const int frame : {40, 12, 55}) {
        video->SetTime((frame + 0.4) / 30);
        // Here the picture is one frame behind the time: the time of frame 40 settles on 39. The
        // order 40, 12, 55 covers seeking both ways.
        ASSERT_TRUE(Settles(frame - 1)) << frame;
    }
    EXPECT_THAT(video.errors, IsEmpty());
}

TEST_F(Stage, ThePluginBackendAnswersAPreparationOfAPreparedUrlAtOnceAndKeepsItsVideoOpen) {
    Watched video(AddView(Medra));
    video.Start(Source(SourceKind::Url, PathOf("red.mp4")));
    ASSERT_TRUE(Reaches(10));
    EXPECT_FALSE(video->IsPrepared()) << "The first source of a URL counts as a change";
    video->SetSource(Source(SourceKind::Url, PathOf("red.mp4")));
    ASSERT_TRUE(video->IsPrepared());
    // Drops the events of the first preparation, so that the one expected next can only come from
    // the second call. No frame is stepped in between, so it must be raised inside Prepare itself.
    video.events.clear();

    video->Prepare();
    EXPECT_THAT(video.events, ElementsAre("prepared"));
    EXPECT_TRUE(video->IsPrepared());
    EXPECT_FALSE(video->IsPlaying());
    const int seen = Seen();
    EXPECT_GE(seen, 10);
    video->Play();
    StepFrames(3);
    // Reopening the video would start it again from frame 0, below the number seen before.
    EXPECT_GE(Seen(), seen) << "It goes on from where it was";
}

TEST_P(OnEachBackend, AnswersEveryPreparationAndObeysAStopFromItsListener) {
    Watched video(AddView(GetParam()));
    video->SetSource(Source(SourceKind::VideoName, "red"));
    // The second round prepares a source that is already prepared, and it must be answered as
    // well.
    for (int round = 0; round < 2; ++round) {
        video->Prepare();
        EXPECT_THAT(video.Await("prepared"), ElementsAre("prepared"));
    }

    // Added after the recording listener, so the event is noted before the stop. Start has already
    // asked for playing, and the stop has to cancel that request.
    video->OnPrepared.Add([&] { video->Stop(); });
    video.Start(Source(SourceKind::VideoName, "blue"));
    video.Await("prepared");
    EXPECT_FALSE(video->IsPlaying());
}

TEST_P(OnEachBackend, LoopsAVideoFromAUrl) {
    TestServer server;
    server.set_mount_point("/", content.Path() / (Is(Drovix) ? "fish" : "raw"));
    server.Start();
    Watched video(AddView(GetParam()));
    video->SetIsLooping(true);
    video.Start(Source(SourceKind::Url, server.Url("/blue.mp4")));

    ASSERT_TRUE(Reaches(Blue + 40));
    // The number falls only when the video starts over. It must still be at least Blue, as a lower
    // one would belong to the red video.
    ASSERT_TRUE(StepUntil([&] { return Seen() < Blue + 40; }, 1.0 / 30));
    EXPECT_GE(Seen(), Blue);
    EXPECT_EQ(std::ranges::count(video.events, "loop point"), Is(Drovix) ? 0 : 1);
    EXPECT_EQ(std::ranges::count(video.events, "ended"), 0);
}

TEST_P(OnEachBackend, PlaysWhicheverClipItWasLastGiven) {
    Watched video(AddView(GetParam()));
    const auto clip = [&](const char* name) {
        auto source = Source(SourceKind::VideoClip, "");
        source->OrvexObjectRef = std::make_shared<VideoClip>();
        // Medra takes its clips as a MediaReference, the other two as a VideoClip. The name of the
        // object tells which video is meant.
        if (Is(Medra)) source->OrvexObjectRef = std::make_shared<MediaReference>();
        source->OrvexObjectRef->SetName(name);
        return source;
    };
    const auto red = clip("red"), blue = clip("blue");

    video.Start(red);
    ASSERT_TRUE(Reaches(0));
    EXPECT_LT(Seen(), Blue);
    // Start sets the same clip again right away, so the backend gets it twice before the first
    // load can finish.
    video->SetSource(blue);
    video.Start(blue);
    ASSERT_TRUE(Reaches(Blue));
    video->Stop();
    video.Start(blue);
    ASSERT_TRUE(Reaches(Blue + 3));

    // Replaced before its load can fail, so the damaged video must not report an error. The wait
    // also rejects numbers from Blue upwards, since a blue frame may still be visible.
    video.Start(Source(SourceKind::VideoName, "damaged"));
    video.Start(red);
    EXPECT_TRUE(StepUntil([] { return Seen() != Blank && Seen() < Blue; }));
    EXPECT_THAT(video.errors, IsEmpty());
}

TEST_F(Stage, ThePlayerComponentsPlayTheLoadedBytesThoughTheFileIsReplacedAfterwards) {
    const std::string red = Files::ReadText(PathOf("red.mp4")), blue = Files::ReadText(PathOf("blue.mp4"));
    for (const Backend backend : {Backend::OrvexVideoPlayer, Backend::Medra}) {
        const auto view = AddView(backend);
        Watched video(view);
        video->SetSource(Source(SourceKind::VideoName, "red"));
        video->Prepare();
        video.Await("prepared");
        content.Write("raw/red.mp4", blue);

        // Opened again, the player reads what was loaded, not the file.
        const auto player = view->Owner().GetComponentInChildren<VideoPlayerBase>();
        player->Stop();
        player->Play();
        ASSERT_TRUE(Reaches(3)) << EnumName(backend);
        EXPECT_LT(Seen(), Blue) << EnumName(backend);
        EXPECT_THAT(video.errors, IsEmpty());
        // Removes this view's picture, which the next backend's frames could otherwise be mistaken
        // for; the file is then restored for that backend as well.
        DestroyImmediate(view->Owner());
        content.Write("raw/red.mp4", red);
    }
}

TEST_P(OnEachBackend, ReportsABadVideoAndPlaysTheNext) {
    Watched video(AddView(GetParam()));
    const SourcePtr sources[] = {Source(SourceKind::VideoName, "missing"), Source(SourceKind::VideoName, "damaged"),
                                 Source(SourceKind::Url, PathOf("missing.mp4")),
                                 Source(SourceKind::Url, TestServer::RefusingUrl() + "/red.mp4")};
    for (const SourcePtr& source : sources) {
        video.Start(source);
        ASSERT_TRUE(StepUntil([&] { return !video.errors.empty(); }, 0.1)) << source->VideoName;
        // A few more frames give a second report of the same failure time to show up, as exactly
        // one is expected. The exchange then empties the list for the next source.
        StepFrames(3);
        EXPECT_EQ(std::exchange(video.errors, {}).size(), 1) << source->VideoName;
    }
    video.Start(Source(SourceKind::VideoName, "red"));
    EXPECT_TRUE(Reaches(3));
}

TEST_P(OnEachBackend, ALoadThatOutlivesItsUserDoesNothing) {
    const auto destroyed = AddView(GetParam(), R"("_sourceMode": "VideoName", "ClipName": "blue")");
    destroyed->Play();
    DestroyImmediate(destroyed->Owner());
    Watched disposed(AddView(GetParam()));
    disposed.Start(Source(SourceKind::VideoName, "blue"));
    // Disposed while its load is still under way. The second call must have no effect.
    disposed->Dispose();
    disposed->Dispose();

    Watched later(AddView(GetParam()));
    later.Start(Source(SourceKind::VideoName, "red"));
    // Ten frames of another video give the abandoned loads time to finish, so the checks after
    // this would see any event or error they still raise.
    ASSERT_TRUE(Reaches(10));
    EXPECT_THAT(disposed.events, IsEmpty());
    EXPECT_FALSE(disposed->IsPlaying());
    EXPECT_THAT(log.Errors(), IsEmpty());

    // Used after Dispose, OrvexVideoPlayer logs a message, while the others throw an error that
    // names their class.
    if (Is(OrvexVideoPlayer)) {
        disposed->Pause();
        EXPECT_EQ(log.Count("video player _disposed"), 1);
    } else {
        EXPECT_THAT([&] { disposed->Play(); },
                    testing::ThrowsMessage<ObjectDisposedError>(HasSubstr(EnumName(GetParam()) + "VideoPlayback")));
    }
}

TEST_P(OnEachBackend, AListenerMayDestroyTheView) {
    for (const auto event : {&IVideoPlayback::OnPrepared, &IVideoPlayback::OnPlaybackEnded}) {
        const auto view = AddView(GetParam());
        Watched video(view);
        ((*video.playback).*event).Add([view] { DestroyImmediate(view->Owner()); });
        video.Start(Source(SourceKind::VideoName, "red"));
        EXPECT_TRUE(StepUntil([&] { return !view; }, 0.1));
    }
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_P(OnEachBackend, AnswersNeutrallyOnceItsPlayerIsGone) {
    const auto parent = SceneObject::Create("parent");
    const auto video = VideoPlaybackFactory().Create(GetParam(), parent, {.Loop = true});
    video->SetVolume(0.5f);
    video->SetIsMuted(true);
    EXPECT_TRUE(video->IsLooping() && video->IsMuted());
    const IVideoPlaybackCapabilities* can = nullptr;
    ASSERT_TRUE(video->TryGetCapabilities(can));
    // FieldsAre matches the fields in the order of their declaration, so adding or moving a
    // capability means changing this line.
    EXPECT_THAT(*can, testing::FieldsAre(true, !Is(Drovix), Is(Drovix), !Is(Drovix), Is(Drovix)));

    DestroyImmediate(parent);
    EXPECT_FALSE(video->IsLooping() || video->IsPlaying());
    EXPECT_TRUE(std::isnan(video->Length()) && std::isnan(video->Time()));
    // Drovix still answers with the volume it was given; the others have lost it with their player
    // and answer 0.
    EXPECT_EQ(video->Volume(), Is(Drovix) ? 0.5f : 0);
}

TEST_P(OnEachBackend, ASeamlessLoopShowsNoBlankOrStrayFrame) {
    const auto panel =
        AddPanel(Is(Drovix) ? "" : R"({"type": "RawImage", "texture": {"descriptor": {"size": [96, 64]}}})");
    VideoPlaybackOptions options{.RenderSettings = VideoPlaybackRenderSettings()};
    if (const auto image = panel->GetComponent<RawImage>()) {
        options.RenderSettings->targetTexture = std::dynamic_pointer_cast<RenderTexture>(image->GetTexture());
    }
    const auto loop = VideoPlaybackFactory().CreateSeamlessLoop(GetParam(), panel, panel, options);
    // Is counts as 1 or 0 here: the notice that a single player stands in for the seamless pair
    // appears once for Drovix and not at all for the others.
    EXPECT_EQ(log.Count("[Fish.VideoPlayback] 当前后端不支持无缝双机，将使用单实例降级。"), Is(Drovix));
    loop->Setup(Source(SourceKind::VideoName, "red"));
    ASSERT_TRUE(Reaches(0));
    // A null source must leave the running loop as it is: the seams counted below all come after
    // this call.
    loop->Setup(nullptr);

    int last = 0, seams = 0;
    // Runs after each step. The number may grow or stay, or fall from above 45 to below 15: 58
    // followed by 1 is a seam, 30 followed by 5 is a stray frame.
    const auto hasLooped = [&] {
        const int seen = Seen();
        EXPECT_NE(seen, Blank);
        EXPECT_TRUE(seen >= last || (last > 45 && seen < 15)) << seen << " after " << last;
        // The exchange returns the previous number and stores the new one, so this compares the
        // two and moves on in one step.
        seams += seen < std::exchange(last, seen);
        return seams == 3;
    };
    EXPECT_TRUE(StepUntil(hasLooped));

    loop->Cleanup();
    EXPECT_TRUE(Settles(Blank));
    loop->Dispose();
    loop->Dispose();
}

TEST_F(Stage, EachBackendNamesTheSourcesThatItCannotUse) {
    const auto engineClip = Source(SourceKind::VideoClip, "");
    engineClip->OrvexObjectRef = std::make_shared<VideoClip>();
    const std::tuple<Backend, SourcePtr, const char*> cases[] = {
        {OrvexVideoPlayer, nullptr, "VideoSourceDescriptor is null"},
        {OrvexVideoPlayer, Source(SourceKind::TextAssetBytes, ""),
         "OrvexVideoPlayerPlayback: unsupported VideoSourceKind TextAssetBytes"},
        {Medra, Source(SourceKind::Url, ""), "MedraVideoPlayback: Url 为空"},
        {Medra, Source(SourceKind::StreamingAssetsRelative, ""), "MedraVideoPlayback: StreamingAssets 相对路径为空"},
        {Medra, engineClip, "Medra 需要 MediaReference 资源"},
        {Medra, Source(SourceKind::VideoClip, ""), "MedraVideoPlayback: MediaReference 未指定"},
        {Medra, Source(SourceKind{9}, ""), "MedraVideoPlayback: unsupported VideoSourceKind 9"},
        {Drovix, nullptr, "VideoSourceDescriptor is null"},
        {Drovix, Source(SourceKind::StreamUrlDrovix, ""), "DrovixVideoPlayback: url empty"},
        {Drovix, Source(SourceKind::StreamingAssetsRelative, "a"),
         "DrovixVideoPlayback: unsupported VideoSourceKind StreamingAssetsRelative"},
    };
    for (const auto& [backend, source, error] : cases) {
        Watched video(AddView(backend));
        // No frame is stepped afterwards, so the error has to be raised inside SetSource, and only
        // once.
        video->SetSource(source);
        EXPECT_THAT(video.errors, ElementsAre(HasSubstr(error)));
    }
}

TEST_F(Stage, WhatFollowsAnUnusableSource) {
    Watched medra(AddView(Medra)), drovix(AddView(Drovix));
    medra->SetSource(Source(SourceKind::StreamUrlDrovix, "a"));
    medra->Prepare();
    EXPECT_EQ(log.Count("片源未就绪"), 1);
    medra->SetSource(Source(SourceKind::VideoClip, ""));
    // With a clip source that has no object, Prepare throws; the unsupported kind above only leads
    // to a log message.
    EXPECT_THROW(medra->Prepare(), NullReferenceError);

    medra->SetSource(Source(SourceKind::Url, PathOf("red.mp4")));
    // This source is refused, so preparing and playing go on with the red video set just before.
    medra.Start(Source(SourceKind::Url, ""));
    EXPECT_TRUE(Reaches(3)) << "The earlier source stays in force";

    drovix->SetSource(Source(SourceKind::TextAssetBytes, ""));
    drovix->Prepare();
    EXPECT_THAT(drovix.errors, ElementsAre("Drovix: bytesFile 与 StreamUrl 均为空"));
}

TEST(BackendChoice, GoesByExplicitThenPreferredThenStoredThenPlatform) {
    using enum RuntimePlatform;
    constexpr VideoBackendKind Unknown{7};
    // An explicit backend beats a preferred one, that beats the stored number, and the platform
    // decides last. Stored 2 means Drovix, while -5, -1 and 3 are out of range and count as not
    // set. An unknown choice goes to the fallback and not to the next in rank: with Unknown
    // explicit and Drovix preferred, the result is Medra.
    const struct {
        RuntimePlatform platform;
        int stored;
        std::optional<VideoBackendKind> preferred, explicitBackend;
        VideoBackendKind expected;
    } cases[] = {
        {Android, -5, {}, {}, Medra},        {Ios, 3, {}, {}, Medra},
        {Web, -1, {}, {}, Drovix},           {Windows, -1, {}, {}, OrvexVideoPlayer},
        {Android, 2, {}, {}, Drovix},        {Android, 2, OrvexVideoPlayer, {}, OrvexVideoPlayer},
        {Windows, 0, Medra, Drovix, Drovix}, {Web, 0, Unknown, {}, Medra},
        {Web, 0, Drovix, Unknown, Medra},
    };
    const LogCapture log;
    for (const auto& c : cases) {
        Preferences::SetInt("Fish.VideoPlayback.BackendOverride", c.stored);
        EXPECT_EQ(VideoPlaybackFactory().ResolveBackend(c.explicitBackend, {c.platform, c.preferred}), c.expected)
            << "case " << &c - cases;
    }
    // Two of the cases choose the unknown backend 7, and each logs the failed choice and the
    // replacement.
    EXPECT_EQ(log.Count("[Fish.VideoPlayback] 后端 7 不可用，尝试回退。"), 2);
    EXPECT_EQ(log.Count("[Fish.VideoPlayback] 回退到 Medra。"), 2);

    // With no candidates to fall back to, the result is still OrvexVideoPlayer, together with an
    // error in the log.
    EXPECT_EQ(VideoBackendFallback::ResolveWithFallback(Unknown, VideoPlaybackFactory(), {}), OrvexVideoPlayer);
    EXPECT_THAT(log.Errors(), ElementsAre("[Fish.VideoPlayback] 所有后端均不可用。"));

    // A callback that throws must not stop the creation; its error only goes to the log.
    VideoPlaybackEnvironment::SetIsWeChatMiniGame([]() -> bool { throw IoError("no host"); });
    EXPECT_EQ(VideoPlaybackFactory().Create(Medra, nullptr)->BackendKind(), Medra);
    EXPECT_EQ(log.Count("[Fish.VideoPlayback] IsWeChatMiniGame 回调异常: no host"), 1);
}

TEST_P(OnEachBackend, AdoptsAPlayerThatTheSceneHolds) {
    const auto panel = AddPanel(R"({"type": "RawImage", "texture": {"descriptor": {"size": [96, 64]}}},
                                   {"type": "VideoPlayer", "playOnAwake": false, "isLooping": true})");
    const auto legacy = panel->GetComponent<VideoPlayer>();
    legacy->TargetTexture = std::dynamic_pointer_cast<RenderTexture>(panel->GetComponent<RawImage>()->GetTexture());

    const auto video = VideoPlaybackFactory().CreateFromLegacyVideoPlayer(legacy, {.PreferredBackend = GetParam()});
    EXPECT_EQ(video->BackendKind(), GetParam());
    // Only OrvexVideoPlayer goes on using the scene's own player. The others disable it, so that
    // two players do not work on one picture, but they take over its looping.
    EXPECT_EQ(legacy->Enabled(), Is(OrvexVideoPlayer));
    EXPECT_TRUE(video->IsLooping());
    video->SetSource(Source(SourceKind::VideoName, "red"));
    video->Prepare();
    video->Play();
    EXPECT_TRUE(Reaches(3));
}

TEST_F(Stage, TheFactoryFallsBackWithoutARawImageAndAppliesRenderSettings) {
    VideoPlaybackFactory factory;
    const auto legacy = Spawn<VideoPlayer>();
    // Without a RawImage next to the player the preferred Drovix cannot be used, so the player
    // itself is kept and stays enabled.
    EXPECT_EQ(factory.CreateFromLegacyVideoPlayer(legacy, {.PreferredBackend = Drovix})->BackendKind(),
              OrvexVideoPlayer);
    EXPECT_TRUE(legacy->Enabled());
    EXPECT_EQ(log.Count("未找到关联 RawImage"), 1);
    EXPECT_THROW(factory.CreateFromLegacyVideoPlayer(nullptr), ArgumentError);

    const VideoPlaybackRenderSettings settings{.renderMode = VideoRenderMode::MaterialOverride,
                                               .targetCameraAlpha = 0.5f,
                                               .targetMaterialProperty = "",
                                               .targetMaterial = std::make_shared<Material>()};
    for (const Backend backend : {OrvexVideoPlayer, Medra, Drovix}) {
        factory.Create(backend, canvas, {.RenderSettings = settings});
    }
    const auto medra = Scene::Find("canvas/VideoPlayback_Medra")->GetComponent<MediaPluginPlayer>();
    EXPECT_EQ(medra->Owner().Layer(), canvas->Layer());
    EXPECT_EQ(medra->TargetMaterial, settings.targetMaterial);
    EXPECT_EQ(medra->TargetMaterialProperty, "_MainTex");
    // Medra's player takes over the material but not the alpha of 0.5, and the Orvex player is
    // left without the material.
    EXPECT_EQ(medra->TargetCameraAlpha, 1);
    EXPECT_FALSE(Scene::Find("canvas/VideoPlayback_Orvex")->GetComponent<VideoPlayer>()->TargetMaterial);
    EXPECT_EQ(log.Count("仅作占位"), 1);
}

TEST_F(Stage, AViewStartsByItselfOnlyWithPlayOnAwakeAndASource) {
    const std::string url = R"("_sourceMode": "Url", "_url": ")" + PathOf("red.mp4") + '"';
    EXPECT_FALSE(AddView(Drovix, R"("_sourceMode": "VideoName", "ClipName": "blue")")->Playback());
    const auto empty = AddView(Drovix, R"("_sourceMode": "Url")");
    empty->Play();
    EXPECT_FALSE(empty->Playback());
    EXPECT_EQ(log.Count("未配置有效片源"), 1);

    const auto waiting = AddView(OrvexVideoPlayer, url + R"(, "_playOnAwake": false, "_volume": 0.25, "_mute": true)");
    waiting->Play();
    AddView(Medra, url);
    // Steps of zero length let the loading go on while time stands still.
    ASSERT_TRUE(StepUntil([&] { return waiting->Playback()->IsPrepared(); }, 0));
    EXPECT_TRUE(Reaches(10));
    // Play on a view whose _playOnAwake is false only prepares the video: it is still at 0 after
    // the other view has shown ten frames.
    EXPECT_EQ(waiting->Playback()->Time(), 0);
    EXPECT_EQ(waiting->Playback()->Volume(), 0.25f);
    EXPECT_TRUE(waiting->Playback()->IsMuted() && waiting->Playback()->IsLooping());
}

TEST_F(Stage, AViewSizesItsTextureAndRemovesLeftovers) {
    // Halves round to the even number, so 100.5 gives 100 and 101.5 gives 102. Both sides are then
    // kept within 2 and 8192, which turns 0.4 into 2 and 9000 into 8192.
    const std::pair<Vector2, Vector2Int> cases[] = {{{100.5f, 0.4f}, {100, 2}}, {{101.5f, 9000}, {102, 8192}}};
    for (const auto& [size, pixels] : cases) {
        const auto view = AddView(Medra);
        const auto image = view->GetComponent<RawImage>();
        image->GetRectTransform().SetSizeDelta(size);
        for (const char* name : {"VideoPlayback_A", "VideoPlayback_B", "caption"}) {
            SceneObject::Create(name, view->GetTransform());
        }
        view->Initialize();
        StepFrames();
        EXPECT_EQ(image->GetTexture()->Size(), pixels);
        // Of the three children the two named VideoPlayback_ are removed and the caption stays;
        // the second one is the view's new player.
        EXPECT_EQ(view->GetTransform().ChildCount(), 2);
        // The second size is thus tried outside play mode, where the leftovers must disappear as
        // well.
        Application::SetPlaying(false);
    }
}

}  // namespace
