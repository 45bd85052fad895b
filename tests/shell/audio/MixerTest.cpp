#include <gmock/gmock.h>

#include "Wav.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/base/Files.h"
#include "support/Allocations.h"
#include "support/LogCapture.h"
#include "support/Scenes.h"
#include "support/Speaker.h"

using namespace Engine;
using namespace Support;

namespace {

Ref<AudioSource> Play(std::string_view file, bool loop = false, int priority = 128) {
    const auto source = Spawn<AudioSource>();
    source->Clip = std::make_shared<AudioClip>(ToBytes(file));
    source->Loop = loop;
    source->Priority = priority;
    source->Play();
    return source;
}

TEST(Mixer, LoopsWithoutAGap) {
    std::vector<StereoSample> ramp;
    for (int16_t i = 1; i <= 1001; ++i) {
        ramp.push_back({i, static_cast<int16_t>(-i)});
    }
    const Speaker speaker;
    Play(Wav(ramp), true);

    int position = 0;
    for (const size_t count : {300, 701, 1, 5000}) {
        for (const MixedSample sample : speaker.Listen(count)) {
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
    EXPECT_EQ(speaker.Level(), 1);

    first->SetVolume(0.25f);
    EXPECT_EQ(speaker.Level(), 0.875f);

    const auto listener = Instantiate(R"({"components": [{"type": "AudioListener", "volume": 0.5}]})");
    EXPECT_EQ(speaker.Level(), 0.4375f);

    DestroyImmediate(listener);
    DestroyImmediate(first);
    const auto fading = speaker.Listen(480);
    EXPECT_NEAR(fading.front().Left, 0.4375f, 0.01f);
    EXPECT_EQ(fading.back().Left, 0.75f);
}

TEST(Mixer, TheLeastImportantSoundGivesWay) {
    const Speaker speaker;
    const std::string file = SteadyWav(0.01f, 0.1);
    const auto music = Play(file, true, 0);
    const auto oldest = Play(file);
    for (int i = 2; i < Mixer::MaxVoices; ++i) {
        Play(file);
    }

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
    EXPECT_EQ(stream->Write(high), 10);
    EXPECT_EQ(speaker.Listen(low.size()).back().Left, 0.25f);
    EXPECT_EQ(stream->Write(high), 100);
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
    EXPECT_EQ(CountAllocations([&] { Mixer::Mix(mix); }), 0);
}

TEST(AudioClip, ALongCompressedFileKeepsItsPitchLevelAndLength) {
    const Speaker speaker;
    const auto source = Play(Files::ReadText(TONE_FILE));
    ASSERT_TRUE(StepUntil([&] { return source->Clip->Sound()->IsComplete.load(); }));

    const auto mix = speaker.Listen(SampleRate * 49 / 10);
    int rises = 0;
    for (size_t i = 1; i < mix.size(); ++i) {
        rises += mix[i - 1].Right < 0 && mix[i].Right >= 0;
    }
    EXPECT_NEAR(rises, 440 * 4.9, 3);
    EXPECT_NEAR(std::ranges::max(mix, {}, &MixedSample::Left).Left, 0.5f, 0.05f);
    EXPECT_TRUE(source->IsPlaying());
    speaker.Listen(SampleRate / 5);
    EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioDevice, WithoutOneSoundsRunTheirCourse) {
    const LogCapture log;
    setenv("SDL_AUDIODRIVER", "absent", 1);
    const AudioDevice device;
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(log.Count("no sound device"), 1);

    const auto source = Play(SteadyWav(0.5f, 0.5));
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
    const auto timer = Play(SteadyWav(0.1f, 0.3), false, 0);
    const auto busy = Play(SteadyWav(0.1f, 0.01));
    const auto churn = [&] {
        stream->Write(std::vector<StereoSample>(100));
        busy->Play();
        busy->SetVolume(1 - busy->Volume());
        return !timer->IsPlaying();
    };
    EXPECT_TRUE(StepUntil(churn, 0));
    EXPECT_GT(stream->Played(), 0);
}

}  // namespace
