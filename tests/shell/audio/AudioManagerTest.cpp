/*
 * Plays real sound files through the audio manager and judges it by the level that comes out of a
 * test speaker. Each file holds a steady level of its own, so the sum at the speaker tells what is
 * playing. Requests go to a package opened on a temporary folder; loads finish only while frames
 * are stepped, which lets a test act between a request and its sound. The log shows dropped,
 * missing and refused sounds. The last two tests cover the event map and the trigger that
 * announces clicks on controls.
 */
#include <gmock/gmock.h>

#include "Wav.h"
#include "engine/assets/AssetManager.h"
#include "engine/scene/Scene.h"
#include "shell/audio/AudioManager.h"
#include "shell/audio/SonellSoundTrigger.h"
#include "shell/audio/TonvoEventMapScriptable.h"
#include "shell/core/EventCenter.h"
#include "shell/core/Global.h"
#include "support/LogCapture.h"
#include "support/PeakMemory.h"
#include "support/Pointer.h"
#include "support/Scenes.h"
#include "support/Speaker.h"
#include "support/TempFolder.h"

using namespace Engine;
using namespace Support;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Powers of two add up without rounding, so mixed levels can be compared with `==`: a shot and the
// calm music together are exactly 0.3125.
constexpr float Shot = 1.0f / 16, Calm = 1.0f / 4, Boss = 1.0f / 2;

class Audio : public testing::Test {
protected:
    // Writes good and bad files but opens no package, so that a test can first see what happens
    // without one.
    Audio() {
        folder.Write("shot.wav", SteadyWav(Shot));
        folder.Write("calm.wav", SteadyWav(Calm, 0.1));
        folder.Write("boss.wav", SteadyWav(Boss, 0.1));
        folder.Write("empty.wav", "");
        // Cut off after 30 bytes, before the format chunk of a WAV file is complete.
        folder.Write("headless.wav", SteadyWav(Shot).substr(0, 30));
        folder.Write("silent.wav", Wav({}));
        AssetManager::Initialize();
    }

    void OpenPackage() { package = &AssetManager::OpenFolder(Global::FishPackageName, folder.Path()); }

    /// Loads that were asked for earlier have had their time once this one has.
    void WaitForLoads() {
        for (int round = 0; round < 3; ++round) {
            const AssetHandle marker = package->LoadRawFileAsync("empty");
            ASSERT_TRUE(StepUntil([&] { return marker.IsDone(); }));
        }
    }

    // Steps frames until the mix has exactly this level, and answers whether it got there.
    bool Hears(float level) {
        return StepUntil([&] { return speaker.Level() == level; });
    }

    /// Fills the pool with shots, and answers how many it took.
    int CountIdleSources() {
        // Earlier drops stay in the log, so only the difference counts. Nine requests are one more
        // than the pool holds: with all eight sources idle one is dropped and 9 - 1 = 8 is
        // answered, with none idle all nine are dropped and the answer is 0. The package must be
        // open, and the sources found stay busy until their shots end.
        const int dropped = log.Count("no source left");
        for (int i = 0; i < 9; ++i) {
            AudioManager::PlaySound("shot");
        }
        return 9 - (log.Count("no source left") - dropped);
    }

    TempFolder folder;
    // Not owned by the fixture, and null until `OpenPackage`, which therefore has to come before
    // `WaitForLoads`.
    ResourcePackage* package = nullptr;
    LogCapture log;
    Speaker speaker;
};

// Stops, volumes and requests without a name find no manager and create none, so the volume that
// was set is not remembered either. The first real request builds it, even though there is no
// package to load from.
TEST_F(Audio, IsBuiltOnlyByARequestAndDropsItWithoutAPackage) {
    AudioManager::PlaySound("");
    AudioManager::PlayMusic("");
    AudioManager::StopAllSound();
    AudioManager::StopMusic("");
    AudioManager::PlayLastMusic();
    AudioManager::SetSoundVolume(0.5f);
    EXPECT_FALSE(Scene::Find("[AudioManager]"));
    EXPECT_EQ(AudioManager::SoundVolume(), 1);

    AudioManager::PlaySound("shot");
    AudioManager::PlayMusic("calm");
    EXPECT_TRUE(AudioManager::IsInitialized());
    EXPECT_THAT(log.Lines(), Contains(AllOf(HasSubstr("not found audioListener"), HasSubstr("AudioListener to"),
                                            HasSubstr("camera")))
                                 .Times(1));
    EXPECT_EQ(log.Warnings().size(), 2);

    OpenPackage();
    // The request that was dropped must not count as the current music, or this one would be taken
    // for a repetition.
    AudioManager::PlayMusic("calm");
    EXPECT_TRUE(Hears(Calm));
}

// The listener sits on an ordinary object that the manager did not create, and no complaint about
// a missing one may follow.
TEST_F(Audio, FindsTheListenerWhereverTheSceneHasIt) {
    SceneObject::Create("camera")->AddComponent<AudioListener>();
    OpenPackage();
    AudioManager::Initialize();
    EXPECT_EQ(log.Count("not found audioListener"), 0);
}

TEST_F(Audio, DropsTheNinthSoundAndTakesSourcesBackAFrameAfterTheirEnd) {
    OpenPackage();
    AudioManager::Initialize();
    // The pool already exists, so the new size has no effect and it keeps its eight sources.
    AudioManager::SetSoundPoolSize(20);
    EXPECT_EQ(CountIdleSources(), 8);
    EXPECT_TRUE(Hears(8 * Shot));

    // Listening uses up the samples without stepping a frame. The shots are over, but their
    // sources come back only when a frame passes.
    speaker.Listen(SampleRate);
    EXPECT_EQ(CountIdleSources(), 0);
    StepFrames();
    EXPECT_EQ(CountIdleSources(), 8);
    EXPECT_EQ(speaker.Level(), 8 * Shot) << "A loaded clip plays within the call";
}

// The converter turns "Play_shot" into "shot.wav" for sound and music alike. Volumes are held
// between 0 and 1, and NAN becomes 0.
TEST_F(Audio, SoundAndMusicHaveTheirOwnClampedVolumes) {
    OpenPackage();
    AudioManager::SetSoundEventToAssetPath([](const std::string& event) { return event.substr(5) + ".wav"; });
    AudioManager::PlaySound("Play_shot", true);
    AudioManager::PlayMusic("Play_calm");
    ASSERT_TRUE(Hears(Shot + Calm));

    const struct {
        float sound, music, storedSound, storedMusic;
    } cases[] = {{0.5f, 0.25f, 0.5f, 0.25f}, {-1, 1.5f, 0, 1}, {1.5f, NAN, 1, 0}};
    for (const auto& [sound, music, storedSound, storedMusic] : cases) {
        AudioManager::SetSoundVolume(sound);
        AudioManager::SetMusicVolume(music);
        EXPECT_EQ(AudioManager::SoundVolume(), storedSound);
        EXPECT_EQ(AudioManager::MusicVolume(), storedMusic);
        // Read without stepping a frame, so a new volume has to reach sources that are already
        // playing.
        EXPECT_EQ(speaker.Level(), Shot * storedSound + Calm * storedMusic);
    }
}

TEST_F(Audio, ALoopPlaysOnceAndCanAlwaysBeStopped) {
    OpenPackage();
    AudioManager::PlaySound("boss", true);
    // The loop is stopped before its file is loaded, and the load that ends later must not start
    // it.
    AudioManager::StopSound("boss");
    AudioManager::PlaySound("calm", true);
    AudioManager::PlaySound("calm", true);
    ASSERT_TRUE(Hears(Calm));
    // Both requests for the loop were made while it was loading. The wait gives the second one
    // time to sound, and the third comes when the loop already plays; the level has to stay that
    // of a single one.
    WaitForLoads();
    AudioManager::PlaySound("calm", true);
    EXPECT_EQ(speaker.Listen(SampleRate).back().Left, Calm);

    // A one-shot is not held back by a loop of the same name and plays on top of it. `StopSound`
    // then ends only the loop.
    AudioManager::PlaySound("calm");
    EXPECT_EQ(speaker.Level(), 2 * Calm);
    AudioManager::StopSound("calm");
    EXPECT_EQ(speaker.Level(), Calm) << "The one-shot plays on";
    ASSERT_TRUE(Hears(0));

    AudioManager::PlaySound("calm", true);
    AudioManager::PlaySound("boss", true);
    AudioManager::StopAllSound();
    WaitForLoads();
    EXPECT_EQ(speaker.Level(), 0);
    // Sources reserved for loops that were stopped have to be back in the pool as well.
    EXPECT_EQ(CountIdleSources(), 8);
}

// Three files exist but are unusable, and each is asked for once plain and once as a loop, which
// makes six messages. The missing one is reported in another way and is not counted here.
TEST_F(Audio, ABadFileGivesItsSourceBack) {
    OpenPackage();
    for (const char* name : {"empty", "headless", "silent", "missing"}) {
        AudioManager::PlaySound(name);
        AudioManager::PlaySound(name, true);
    }
    ASSERT_TRUE(StepUntil([&] { return log.Count("cannot be played") == 6; }));

    // The file is replaced by a good one under the same name, so an earlier failure must not be
    // remembered. The loop takes one source and leaves seven, which shows that the failed requests
    // hold none.
    folder.Write("empty.wav", SteadyWav(Calm));
    AudioManager::PlaySound("empty", true);
    EXPECT_TRUE(Hears(Calm));
    EXPECT_EQ(CountIdleSources(), 7);
}

// Six requests give two warnings, one per event, each with the event and the path it was converted
// to.
TEST_F(Audio, NamesTheEventAndThePathOfASoundThatThePackageLacksOncePerEvent) {
    OpenPackage();
    AudioManager::SetSoundEventToAssetPath([](const std::string& event) { return "sfx/" + event; });
    for (int round = 0; round < 3; ++round) {
        AudioManager::PlaySound("roar");
        AudioManager::PlaySound("surf", true);
    }
    EXPECT_THAT(log.Warnings(), ElementsAre(AllOf(HasSubstr("\"roar\""), HasSubstr("\"sfx/roar\"")),
                                            AllOf(HasSubstr("\"surf\""), HasSubstr("\"sfx/surf\""))));

    // Without a converter the event name itself is the path, so "shot" is found again.
    AudioManager::SetSoundEventToAssetPath(nullptr);
    EXPECT_EQ(CountIdleSources(), 8);
    EXPECT_THAT(log.Warnings(), Contains(HasSubstr("\"shot\"")).Times(0)) << "a sound that is there says nothing";
}

// Each file is small but claims a long content or an odd rate in its header. Memory reserved from
// the claim instead of the bytes that are there would show as a jump of the peak.
TEST_F(Audio, RefusesTinyFilesThatClaimMuchWithinBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "The sanitizers' own memory grows with every byte that is touched";
#endif
    folder.Write("huge_tag.wav", ClaimingWav(0x7FFFFFF0));
    folder.Write("large_tag.wav", ClaimingWav(0x10000000));
    folder.Write("slow.wav", SlowWav());
    // One sample more than 30 minutes hold at 8000 samples a second, so the length is just over
    // the limit.
    folder.Write("long.aiff", ClaimingAiff(4096, 30 * 60 * 8000 + 1));
    OpenPackage();
    const std::pair<const char*, const char*> cases[] = {{"huge_tag", "cannot be played"},
                                                         {"large_tag", "cannot be played"},
                                                         {"slow", "its sound has 1 samples a second"},
                                                         {"long", "longer than 30 minutes"}};
    for (int count = 1; const auto& [name, reason] : cases) {
        const std::string file = std::string(name) + (name == std::string("long") ? ".aiff" : ".wav");
        // Reset for each file, so that every case is measured against its own start.
        ResetPeakMemory();
        const double before = PeakMegabytes();
        AudioManager::PlaySound(name);
        // The log keeps the messages of earlier cases, so the expected count grows by one with
        // each file.
        ASSERT_TRUE(StepUntil([&] { return log.Count("cannot be played") == count; })) << name;
        ++count;
        EXPECT_THAT(log.Lines(), Contains(AllOf(HasSubstr(file), HasSubstr("cannot be played"), HasSubstr(reason))));
        EXPECT_LT(PeakMegabytes() - before, 100) << name;
    }
    // These sizes confirm that the files themselves are tiny.
    EXPECT_EQ(ClaimingWav(0).size(), 56u);
    EXPECT_EQ(SlowWav().size(), 4096u);
}

TEST_F(Audio, ChangesStopsAndResumesMusic) {
    OpenPackage();
    AudioManager::PlayMusic("calm");
    ASSERT_TRUE(Hears(Calm));
    AudioManager::PlayMusic("boss");
    EXPECT_EQ(speaker.Level(), Calm) << "The old music goes on while the new one loads";
    ASSERT_TRUE(Hears(Boss));

    // Asking for the music that already plays must not restart it, and a stop that names another
    // track must not touch it. Every sample of the next half second is checked, so even a short
    // gap would be found.
    AudioManager::PlayMusic("boss");
    AudioManager::StopMusic("calm");
    for (const MixedSample sample : speaker.Listen(SampleRate / 2)) {
        ASSERT_EQ(sample.Left, Boss);
    }

    AudioManager::StopMusic("");
    EXPECT_EQ(speaker.Level(), 0);
    AudioManager::PlayLastMusic();
    // The clip is still loaded, so the music is back without a frame in between.
    EXPECT_EQ(speaker.Level(), Boss);
}

TEST_F(Audio, MusicThatIsSupersededWhileLoadingNeitherPlaysNorStaysLoaded) {
    OpenPackage();
    std::weak_ptr<AudioClip> calm;
    {
        // The handle keeps the clip alive while it is being watched. Once the block ends, only the
        // manager could still hold it.
        const AssetHandle held = package->LoadAssetSync<AudioClip>("calm");
        calm = held.AssetObject<AudioClip>();
        AudioManager::PlayMusic("calm");
        // The stop comes before any frame, so the request has not been carried out yet and has to
        // be forgotten.
        AudioManager::StopMusic("");
        WaitForLoads();
        EXPECT_EQ(speaker.Level(), 0);

        AudioManager::PlayMusic("calm");
        // Here a newer request takes the place of the pending one, and only the newer may be
        // heard.
        AudioManager::PlayMusic("boss");
        EXPECT_TRUE(Hears(Boss));
    }
    EXPECT_TRUE(calm.expired());
}

// A failed load leaves the old music playing and still open to a stop by its own name, although
// another track was asked for last. The failed name does not become the current one, so asking for
// it again loads the repaired file.
TEST_F(Audio, MusicThatFailedToLoadCanBeAskedForAgain) {
    OpenPackage();
    AudioManager::PlayMusic("calm");
    ASSERT_TRUE(Hears(Calm));
    AudioManager::PlayMusic("empty");
    ASSERT_TRUE(StepUntil([&] { return log.Count("cannot be played") == 1; }));
    EXPECT_EQ(speaker.Level(), Calm);
    AudioManager::StopMusic("calm");
    EXPECT_EQ(speaker.Level(), 0);

    folder.Write("empty.wav", SteadyWav(Boss));
    AudioManager::PlayMusic("empty");
    EXPECT_TRUE(Hears(Boss));
}

TEST_F(Audio, DestroyingItsObjectReleasesTheClipsAndTheNextSoundBuildsItAgain) {
    OpenPackage();
    const auto object = [] { return Scene::Find("[AudioManager]"); };
    AudioManager::PlayMusic("calm");
    ASSERT_TRUE(Hears(Calm));
    EXPECT_TRUE(object()->IsKeptAcrossScenes());
    // The music source is on the manager's own object. The weak pointer shows whether the clip is
    // freed with it.
    const std::weak_ptr<AudioClip> clip = object()->GetComponent<AudioSource>()->Clip;
    // This load is still under way when the object is destroyed, and its end must not bring the
    // old manager back.
    AudioManager::PlaySound("boss", true);

    Destroy(object());
    // `Destroy` takes effect with the frame, not at the call.
    StepFrames();
    EXPECT_FALSE(AudioManager::IsInitialized());
    EXPECT_TRUE(clip.expired());
    AudioManager::PlaySound("shot");
    EXPECT_TRUE(Hears(Shot));
}

// Both entries are named "coin", and the first one wins. Names are compared with case, so "Coin"
// gives null and a warning.
TEST_F(Audio, TheEventMapAnswersWithTheFirstExactName) {
    folder.Write("map.json", R"({"bankNames": ["main"], "tonvoEventMap": [
        {"soundName": "coin", "_event": {"isTransition": true, "eventName": "a", "paramName": "p", "paramValue": 2}},
        {"soundName": "coin", "_event": {"eventName": "b"}}]})");
    OpenPackage();
    const auto map = package->Load<TonvoSound::TonvoEventMapScriptable>("map");

    EXPECT_THAT(map->GetSoundEventParam("coin"), testing::Pointee(testing::FieldsAre(true, "a", "p", 2)));
    EXPECT_EQ(map->GetSoundEventParam("Coin"), nullptr);
    EXPECT_THAT(log.Warnings(), ElementsAre("Not found sound name in event map : Coin"));
}

TEST(SonellSoundTrigger, AnnouncesClicksOnControlsOnly) {
    // The three objects are 40 wide and 50 apart, so no click can land on a neighbour. The button
    // cannot be interacted with and still announces its click, with the default name. The toggle
    // has a name of its own, and the picture has no control at all.
    const auto canvas = Instantiate(R"({"rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"name": "button", "rect": {"sizeDelta": [40, 40], "anchoredPosition": [-50, 0]}, "components": [
            {"type": "Image"}, {"type": "SonellSound.SonellSoundTrigger"}, {"type": "Button", "interactable": false}]},
        {"name": "toggle", "rect": {"sizeDelta": [40, 40]}, "components": [
            {"type": "Image"}, {"type": "Toggle"},
            {"type": "SonellSound.SonellSoundTrigger", "EventName": "Play_ui_game_begin"}]},
        {"name": "picture", "rect": {"sizeDelta": [40, 40], "anchoredPosition": [50, 0]}, "components": [
            {"type": "Image"}, {"type": "SonellSound.SonellSoundTrigger"}]}]})");
    std::vector<std::string> heard;
    EventCenter::Listen("PLAY_UI_BTN_CLICK_SOUND",
                        [&](const Values& args) { heard.push_back(args.at(0).As<std::string>()); });
    // The components need a frame to start before they are clicked.
    StepFrames();

    for (const char* name : {"button", "toggle", "picture"}) {
        Click(*Scene::Find(name));
    }
    EXPECT_THAT(heard, ElementsAre("Play_ui_click_select", "Play_ui_game_begin"));
    // A trigger without a control beside it removes itself.
    EXPECT_FALSE(Scene::Find("picture")->GetComponent<SonellSound::SonellSoundTrigger>());
}

}  // namespace
