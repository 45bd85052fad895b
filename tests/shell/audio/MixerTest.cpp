/*
 * Sounds made in memory by the helpers of Wav.h go through `Play` into sources of the scene, and
 * what the mixer makes of them is drawn from a `Speaker` and compared sample by sample. In most
 * tests nothing else draws from the mixer, so the order and length of the `Listen` calls decide
 * which samples a check sees. The tests of `AudioClip` cover the limits on what is loaded, and
 * those of `AudioDevice` replace the speaker with a device, present or absent.
 */
#include <gmock/gmock.h>

#include <variant>

#include "Wav.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/base/Files.h"
#include "support/Allocations.h"
#include "support/LogCapture.h"
#include "support/PeakMemory.h"
#include "support/Scenes.h"
#include "support/Speaker.h"

using namespace Engine;
using namespace Support;
using testing::Each;
using testing::HasSubstr;

namespace {

// Clip, loop and priority are set before the source starts, since the choice of a voice depends on
// them. A lower priority number is more important: 0 outlasts 128, and 255 gives way first.
Ref<AudioSource> Play(std::shared_ptr<AudioClip> clip, bool loop = false, int priority = 128) {
    const auto source = Spawn<AudioSource>();
    source->Clip = std::move(clip);
    source->Loop = loop;
    source->Priority = priority;
    source->Play();
    return source;
}

// Makes a new clip on each call, so two sounds from the same bytes share no decoded samples.
Ref<AudioSource> Play(std::string_view file, bool loop = false, int priority = 128) {
    return Play(std::make_shared<AudioClip>(ToBytes(file)), loop, priority);
}

TEST(Mixer, LoopsWithoutAGap) {
    std::vector<StereoSample> ramp;
    // No sample of the ramp is 0 and no two are equal, so a gap, a repeated sample or a lost one
    // shows as a wrong value at a known position.
    for (int16_t i = 1; i <= 1001; ++i) {
        ramp.push_back({i, static_cast<int16_t>(-i)});
    }
    const Speaker speaker;
    Play(Wav(ramp), true);

    int position = 0;
    // 300 + 701 ends exactly on the last of the 1001 samples, the single one must be the first
    // again, and the 5000 cross the end several times within one call.
    for (const size_t count : {300, 701, 1, 5000}) {
        for (const MixedSample sample : speaker.Listen(count)) {
            // Dividing by 32768, a power of two, loses nothing, so the comparison can be exact. At
            // position 1001 the expected value is 1001 % 1001 + 1 = 1.
            ASSERT_EQ(sample.Left * 32768, position % 1001 + 1) << position;
            ASSERT_EQ(sample.Right, -sample.Left);
            ++position;
        }
    }
}

TEST(Mixer, SumsScalesAndLimits) {
    const Speaker speaker;
    const auto first = Play(SteadyWav(0.5f));
    Play(SteadyWav(0.75f));
    // 0.5 + 0.75 would be 1.25, which the mixer limits to 1.
    EXPECT_EQ(speaker.Level(), 1);

    first->SetVolume(0.25f);
    // 0.5 * 0.25 + 0.75 = 0.875, and the listener below halves that sum as a whole.
    EXPECT_EQ(speaker.Level(), 0.875f);

    const auto listener = Instantiate(R"({"components": [{"type": "AudioListener", "volume": 0.5}]})");
    EXPECT_EQ(speaker.Level(), 0.4375f);

    DestroyImmediate(listener);
    DestroyImmediate(first);
    // With the listener and the first sound gone, the level must glide from 0.4375 to 0.75 instead
    // of jumping, and arrive within these 480 samples.
    const auto fading = speaker.Listen(480);
    EXPECT_NEAR(fading.front().Left, 0.4375f, 0.01f);
    EXPECT_EQ(fading.back().Left, 0.75f);
}

TEST(Mixer, TheLeastImportantSoundGivesWay) {
    const Speaker speaker;
    const std::string file = SteadyWav(0.01f, 0.1);
    const auto music = Play(file, true, 0);
    const auto oldest = Play(file);
    // Starts at 2 because `music` and `oldest` already hold a voice each; after the loop none is
    // free.
    for (int i = 2; i < Mixer::MaxVoices; ++i) {
        Play(file);
    }

    // The newcomer is itself the least important, so it is the one refused. The next, at 128, ties
    // with the others and takes the voice of the oldest among them, while `music` stays although
    // it began earlier.
    EXPECT_FALSE(Play(file, false, 255)->IsPlaying());
    EXPECT_TRUE(oldest->IsPlaying());
    EXPECT_TRUE(Play(file)->IsPlaying());
    EXPECT_FALSE(oldest->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
}

TEST(Mixer, PlaysAStreamAndWaitsWhenItRunsDry) {
    const Speaker speaker;
    const auto stream = std::make_shared<AudioStream>();
    Mixer::Play(stream, 0);
    const std::vector<StereoSample> low(SampleRate - 10, {8192, 0}), high(100, {16384, 0});

    EXPECT_EQ(stream->Write(low), low.size());
    // The stream holds one second: after SampleRate - 10 samples just 10 more fit, and `Write`
    // returns how many it took.
    EXPECT_EQ(stream->Write(high), 10);
    EXPECT_EQ(speaker.Listen(low.size()).back().Left, 0.25f);
    EXPECT_EQ(stream->Write(high), 100);
    // Those 10 and the 100 just written make 110, the last at 16384 / 32768 = 0.5. After them the
    // stream is dry and gives silence, but it keeps its place: the next write is heard without
    // another `Play`.
    EXPECT_EQ(speaker.Listen(110).back().Left, 0.5f);
    EXPECT_EQ(speaker.Level(), 0);
    stream->Write(low);
    EXPECT_EQ(speaker.Level(), 0.25f);
}

TEST(Mixer, MixingAllocatesNothing) {
    const Speaker speaker;
    Play(SteadyWav(0.1f, 0.01));
    Play(SteadyWav(0.1f, 0.01), true);
    Mixer::Play(std::make_shared<AudioStream>(), 0);
    std::vector<MixedSample> mix(4096);
    // Within these 4096 samples the first sound ends, the second loops and the stream has nothing
    // to give, so those paths are covered too. The buffer is made beforehand to stay out of the
    // count.
    EXPECT_EQ(CountAllocations([&] { Mixer::Mix(mix); }), 0);
}

TEST(AudioClip, ALongCompressedFileKeepsItsPitchLevelAndLength) {
    const Speaker speaker;
    const auto source = Play(Files::ReadText(TONE_FILE));
    ASSERT_TRUE(StepUntil([&] { return source->Clip->Sound()->IsComplete.load(); }));

    const auto mix = speaker.Listen(SampleRate * 49 / 10);
    int rises = 0;
    // Counts the steps from below zero to zero or above, one for each period, so 440 Hz gives 2156
    // in 4.9 seconds.
    for (size_t i = 1; i < mix.size(); ++i) {
        rises += mix[i - 1].Right < 0 && mix[i].Right >= 0;
    }
    EXPECT_NEAR(rises, 440 * 4.9, 3);
    EXPECT_NEAR(std::ranges::max(mix, {}, &MixedSample::Left).Left, 0.5f, 0.05f);
    EXPECT_TRUE(source->IsPlaying());
    // Brings the total to 5.1 seconds, so the sound must end between 4.9 and 5.1.
    speaker.Listen(SampleRate / 5);
    EXPECT_FALSE(source->IsPlaying());
}

/// The clip, or else why it is refused.
std::variant<std::shared_ptr<AudioClip>, std::string> Load(const std::string& file) {
    try {
        return std::make_shared<AudioClip>(ToBytes(file));
    } catch (const FormatError& error) {
        return error.what();
    }
}

TEST(AudioClip, RefusesTinyFilesOfOneSampleASecondWithinBoundedMemory) {
    const std::string file = MonoWav(1, 1780);
    // 44 bytes of header and 1780 samples. At one a second that is just under the limit of 30
    // minutes, so it is the rate that must refuse the file.
    ASSERT_EQ(file.size(), 1824u) << "29.7 minutes of sound";
    ResetPeakMemory();
    const double before = PeakMegabytes();
    std::vector<Ref<AudioSource>> sources;
    std::vector<std::string> refusals;
    for (int i = 0; i < 4; ++i) {
        auto clip = Load(file);
        if (auto* refusal = std::get_if<std::string>(&clip)) refusals.push_back(*refusal);
        // A clip that was accepted is played and decoded to its end, so that the peak below would
        // include its cost. With none accepted, the wait ends at once.
        if (auto* loaded = std::get_if<std::shared_ptr<AudioClip>>(&clip)) sources.push_back(Play(*loaded));
    }
    ASSERT_TRUE(StepUntil([&] {
        return std::ranges::all_of(sources,
                                   [](const auto& source) { return source->Clip->Sound()->IsComplete.load(); });
    })) << "their decoding ends";

    EXPECT_THAT(refusals, Each(HasSubstr("its sound has 1 samples a second, and a real one has at least 8000")));
    EXPECT_EQ(refusals.size(), 4);
    if (MeasuresMemory) {
        EXPECT_LT(PeakMegabytes() - before, 300e6 / (1 << 20));
    }
}

TEST(AudioClip, PlaysThirtyMinutesWholeAndRefusesWhatWouldPassTheBudgetOfAllClips) {
    constexpr int minute = 60 * 8000;
    auto longest = Load(MonoWav(8000, 30 * minute));
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<AudioClip>>(longest)) << std::get<std::string>(longest);
    auto sound = std::get<std::shared_ptr<AudioClip>>(longest)->Sound();
    ASSERT_TRUE(StepUntil([&] { return sound->IsComplete.load(); }));
    ASSERT_EQ(sound->Count(), size_t{30} * 60 * SampleRate);
    // The byte 0x90 is 144, which lies 16 above the middle of 128, and 16 / 128 of 32768 is 4096.
    EXPECT_EQ(sound->From(sound->Count() - 1).front().Left, 4096) << "a level of 1/8 to its last sample";

    // Files that claim more than they hold are refused for what they claim, before it is decoded.
    const auto refusal = [](const std::string& file) {
        const auto clip = Load(file);
        return std::holds_alternative<std::string>(clip) ? std::get<std::string>(clip) : "";
    };
    EXPECT_THAT(refusal(ClaimingAiff(100, 30 * minute + 1)), HasSubstr("would last longer than 30 minutes"));
    // 30 + 9 minutes stay within the 40 for all clips, while 30 + 11 do not. The clip of 9 minutes
    // is gone when the lambda returns, so it does not count towards the next.
    EXPECT_EQ(refusal(ClaimingAiff(100, 9 * minute)), "");
    const std::string beyond = ClaimingAiff(100, 11 * minute);
    EXPECT_EQ(refusal(beyond), "the sound of all the clips loaded would last longer than 40 minutes");
    // Both the clip and its sound are held here, and both must be let go before their 30 minutes
    // are free again.
    longest = "";
    sound = nullptr;
    EXPECT_TRUE(StepUntil([&] { return refusal(beyond).empty(); })) << "once the longest has gone";
}

TEST(AudioDevice, WithoutOneSoundsRunTheirCourse) {
    const LogCapture log;
    // SDL reads the variable when the device opens, so it is set before the constructor runs.
    setenv("SDL_AUDIODRIVER", "absent", 1);
    const AudioDevice device;
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(log.Count("no sound device"), 1);

    const auto source = Play(SteadyWav(0.5f, 0.5));
    // Half a second is 30 frames: the sound still plays after 29 and has ended after one more.
    StepFrames(29);
    EXPECT_TRUE(source->IsPlaying());
    StepFrames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioDevice, PlaysOnItsOwnThreadWhileSoundsComeAndGo) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const AudioDevice device;
    ASSERT_TRUE(device.IsOpen());

    const auto stream = std::make_shared<AudioStream>();
    Mixer::Play(stream, 0);
    // At priority 0 it keeps its voice, and its end after 0.3 seconds is what stops the churn.
    const auto timer = Play(SteadyWav(0.1f, 0.3), false, 0);
    const auto busy = Play(SteadyWav(0.1f, 0.01));
    const auto churn = [&] {
        stream->Write(std::vector<StereoSample>(100));
        busy->Play();
        busy->SetVolume(1 - busy->Volume());
        return !timer->IsPlaying();
    };
    EXPECT_TRUE(StepUntil(churn, 0));
    // Nothing here listens, so samples can have been played only if the device drew them.
    EXPECT_GT(stream->Played(), 0);
}

}  // namespace
