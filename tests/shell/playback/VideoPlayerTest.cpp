/*
 * Tests the engine's VideoPlayer directly, without a playback view: seeking, render modes, clocks,
 * sound, assets, HTTP sources, memory use and damaged files. The fixture holds one player whose
 * events are collected in `errors` and `ends`; a test sets its source, starts it, and steps the
 * engine until the screen, the speaker or an event gives the answer. Network tests run a local
 * server in the same process, so their memory limits cover the server's share too. PaddedClip lets
 * that server offer files of hundreds of megabytes without holding them.
 */
#include <future>

#include "../audio/Wav.h"
#include "Stage.h"
#include "engine/media/VideoPlayer.h"
#include "engine/scene/AssetSource.h"
#include "support/PeakMemory.h"
#include "support/Pixels.h"
#include "support/Speaker.h"
#include "support/TestServer.h"

using namespace Engine;
using namespace Support;
using testing::HasSubstr;

namespace {

class EnginePlayer : public Stage {
protected:
    EnginePlayer() {
        player->PlayOnAwake = false;
        player->Url = PathOf("red.mp4");
        player->RenderMode = VideoRenderMode::CameraNearPlane;
        player->TargetCamera = camera;
        player->ErrorReceived.Add([this](VideoPlayer&, const std::string& text) { errors.push_back(text); });
        player->LoopPointReached.Add([this](VideoPlayer&) { ++ends; });
    }

    // Takes the oldest error and drops the others, so the next call waits for a new one. On a
    // timeout it records a failure and returns an empty text, and the test goes on.
    std::string NextError() {
        EXPECT_TRUE(StepUntil([&] { return !errors.empty(); }));
        return errors.empty() ? "" : std::exchange(errors, {}).front();
    }

    Ref<Camera> camera = Spawn<Camera>();
    Ref<VideoPlayer> player = Spawn<VideoPlayer>();
    std::vector<std::string> errors;
    int ends = 0;
};

TEST_F(EnginePlayer, SeeksToTheExactFrameAndStepsInEachContainer) {
    for (const char* clip : {"red.mp4", "red.mkv", "red.ts"}) {
        SCOPED_TRACE(clip);
        player->Url = PathOf(clip);
        player->SetFrame(17);
        player->Prepare();
        ASSERT_TRUE(StepUntil([&] { return player->IsPrepared(); }));
        EXPECT_EQ(Seen(), 17);
        EXPECT_NEAR(player->Length(), 2, 0.01);
        EXPECT_EQ(player->FrameCount(), 60);

        // The order covers neighbours, a jump back, the last and the first frame, and ends on 43
        // so that the steps below give 44 to 46. Half a frame is added to aim at the middle: 44.5
        // / 30 s cannot be rounded to frame 43 or 45.
        for (const int frame : {44, 45, 46, 3, 59, 0, 43}) {
            player->SetTime((frame + 0.5) / 30);
            ASSERT_TRUE(Settles(frame)) << frame;
            EXPECT_EQ(player->Frame(), frame);
        }
        for (const int frame : {44, 45, 46}) {
            player->StepForward();
            ASSERT_TRUE(Settles(frame)) << frame;
        }
        // A time past the end stops at the last frame, and reaching it by a seek must not count as
        // an end.
        player->SetTime(1e30);
        EXPECT_TRUE(Settles(59));
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(EnginePlayer, ShowsItsPictureInEachRenderMode) {
    const auto wall = Instantiate(R"({"position": [0, 0, 1], "scale": [1.732, 1.155, 1], "components": [
        {"type": "MeshRenderer", "mesh": {"primitive": "Quad"}, "material": {}}]})");
    player->SetFrame(21);
    player->Prepare();
    ASSERT_TRUE(Settles(21)) << "The near plane hides the wall";
    player->TargetCameraAlpha = 0.5f;
    // This pixel lies on the clip's ground, where FrameIn allows little green, so a green of 0.5
    // has to come from the wall behind the half transparent picture.
    EXPECT_NEAR(DrawFrame()->GetPixel(48, 16).g, 0.5f, 0.05f);

    player->TargetCameraAlpha = 1;
    player->RenderMode = VideoRenderMode::CameraFarPlane;
    EXPECT_EQ(FrameIn(*DrawFrame()), Blank) << "The wall hides the far plane";
    wall->SetActive(false);
    EXPECT_EQ(FrameIn(*DrawFrame()), 21);

    player->RenderMode = VideoRenderMode::ApiOnly;
    EXPECT_EQ(FrameIn(*DrawFrame()), Blank);
    EXPECT_EQ(FrameIn(dynamic_cast<Texture2D&>(*player->GetTexture())), 21);

    wall->SetActive(true);
    player->RenderMode = VideoRenderMode::MaterialOverride;
    player->TargetMaterialRenderer = wall->GetComponent<Renderer>();
    EXPECT_EQ(FrameIn(*DrawFrame()), 21);

    player->RenderMode = VideoRenderMode::RenderTexture;
    // Pixels that the 96 x 64 picture covers in a 192 x 192 target. Fitting the height scales it
    // by 3 to 288 x 192, of which 192 x 192 stay inside; fitting the width scales it by 2 to 192 x
    // 128. Stretch comes last because it leaves the whole picture in view for FrameIn below.
    const std::pair<VideoAspectRatio, int> coverage[] = {
        {VideoAspectRatio::NoScaling, 96 * 64},         {VideoAspectRatio::FitVertically, 192 * 192},
        {VideoAspectRatio::FitHorizontally, 192 * 128}, {VideoAspectRatio::FitInside, 192 * 128},
        {VideoAspectRatio::FitOutside, 192 * 192},      {VideoAspectRatio::Stretch, 192 * 192}};
    const auto covered = [&] {
        StepFrames();
        return CountPixelsUnlike(*ReadPixels(*player->TargetTexture), Color(0, 0, 0, 0), {0, 0, 192, 192});
    };
    for (const auto& [mode, pixels] : coverage) {
        player->AspectRatio = mode;
        // Each mode gets a new target, so pixels drawn by the mode before are not counted.
        player->TargetTexture = std::make_shared<RenderTexture>(RenderTextureDescriptor{{192, 192}});
        EXPECT_EQ(covered(), pixels) << static_cast<int>(mode);
    }
    EXPECT_EQ(FrameIn(*ReadPixels(*player->TargetTexture)), 21);
    player->Stop();
    EXPECT_EQ(covered(), 0);
}

TEST_F(EnginePlayer, ShowsEveryFrameWhenItMayNotSkip) {
    player->SkipOnDrop = false;
    player->SendFrameReadyEvents = true;
    std::vector<int64_t> frames;
    player->FrameReady.Add([&](VideoPlayer&, int64_t frame) { frames.push_back(frame); });
    player->Play();
    // A step of 0.2 s spans six frames of the clip, yet all 60 have to be announced.
    ASSERT_TRUE(StepUntil([&] { return ends > 0; }, 0.2));
    ASSERT_EQ(frames.size(), 60);
    EXPECT_TRUE(std::ranges::is_sorted(frames));
}

TEST_F(EnginePlayer, FollowsAnExternalClockRoundItsLoop) {
    player->TimeReference = VideoTimeReference::ExternalTime;
    player->SetLooping(true);
    player->Play();
    // The clock runs past the loop and then back: 63 shows frame 3 and 70 shows frame 10, while
    // the return to 5 adds no second end.
    for (const int frame : {0, 10, 58, 63, 70, 5}) {
        const auto follows = [&] {
            player->SetExternalReferenceTime(frame / 30.0);
            return Seen() == frame % 60;
        };
        ASSERT_TRUE(StepUntil(follows)) << frame;
    }
    // The clock is no longer set here, so the picture has to stand still although the engine's
    // time passes.
    StepFrames(20);
    EXPECT_EQ(Seen(), 5);
    EXPECT_EQ(ends, 1);
}

TEST_F(EnginePlayer, PlaysItsSoundInStepWithThePicture) {
    const Speaker speaker;
    const auto hears = [&](float level) {
        return StepUntil([&] { return std::abs(speaker.Level() - level) < 0.001f; }, 0.01);
    };
    player->SetLooping(true);
    player->Play();
    // The clip's sound has the level 0.25 in its first second and 0.5 in its second, so the level
    // tells where playback is.
    ASSERT_TRUE(hears(0.25f));
    ASSERT_TRUE(hears(0.5f));
    EXPECT_NEAR(player->Time(), 1, 0.2);
    ASSERT_TRUE(hears(0.25f)) << "It loops too";
    // The remainder measures the distance to the nearest loop point from either side: 1.95 gives
    // -0.05 and 0.05 gives 0.05.
    EXPECT_NEAR(std::remainder(player->Time(), 2), 0, 0.2);

    player->Pause();
    EXPECT_EQ(speaker.Level(), 0);
    // 1.2 s lies in the louder half, so a volume of 0.25 gives 0.5 * 0.25 = 0.125.
    player->SetTime(1.2);
    player->Track(0).DirectVolume = 0.25f;
    player->Play();
    ASSERT_TRUE(hears(0.125f));
    player->Track(0).DirectMute = true;
    StepFrames();
    EXPECT_EQ(speaker.Level(), 0);

    player->AudioOutputMode = VideoAudioOutputMode::AudioSource;
    player->Track(0).Target = Spawn<AudioSource>();
    player->Track(0).Target->SetVolume(0.75f);
    // The source's own volume gives 0.5 * 0.75 = 0.375; the direct volume and mute set above are
    // still in place and must not count.
    EXPECT_TRUE(hears(0.375f));
}

TEST_F(EnginePlayer, PlaysASoundOfOneSampleASecondInBoundedMemory) {
    const Speaker speaker;
    // The peak is reset and read first, so that the limit applies to what playback adds and not to
    // what the process already held.
    ResetPeakMemory();
    const double before = PeakMegabytes();
    player->Url = PathOf("slow.mkv");
    player->Play();
    EXPECT_TRUE(StepUntil([&] { return std::abs(speaker.Level() - 0.25f) < 0.001f; }, 0.01));
    EXPECT_TRUE(Reaches(40));
    EXPECT_NEAR(speaker.Level(), 0.25f, 0.001f);
    EXPECT_TRUE(errors.empty());
    if (MeasuresMemory) {
        EXPECT_LT(PeakMegabytes() - before, 100) << "a frame of the file stands for 98 million samples";
    }
}

TEST_F(EnginePlayer, PlaysAClipAsset) {
    player->Source = VideoSource::Clip;
    player->Clip = Resources::Source().Load<VideoClip>("RawPackage:blue");
    EXPECT_EQ(player->Clip->Name(), "blue");
    EXPECT_EQ(player->Clip->Length, 2);
    EXPECT_EQ(player->Clip->AudioTrackCount, 1);
    player->Play();
    // The fixture's Url still names the red clip, whose frames stay below 60, so only the clip
    // asset can get this far.
    EXPECT_TRUE(Reaches(Blue + 5));
    EXPECT_THROW(Resources::Source().Load<VideoClip>("RawPackage:damaged"), FormatError);
}

TEST_F(EnginePlayer, OpensNothingButFilesAndHttp) {
    const std::string playlist = "ffconcat version 1.0\nfile '" + PathOf("red.mp4") + "'\n";
    TestServer server;
    server.Get("/redirect", [&](auto&, auto& response) { response.set_redirect("file://" + PathOf("red.mp4")); });
    server.Get("/playlist", [&](auto&, auto& response) { response.set_content(playlist, "video/mp4"); });
    server.Start();

    // In turn: a redirect to a local file, a playlist that names one, a missing page, another
    // protocol of the demuxer, another scheme, and a folder. The red clips named here do play when
    // opened directly, so the refusal is due to the way they are reached.
    for (const std::string& url : {server.Url("/redirect"), server.Url("/playlist"), server.Url("/gone?token=secret"),
                                   "concat:" + PathOf("red.ts"), "ftp" + server.Url("/a").substr(4), PathOf("")}) {
        player->Url = url;
        player->Play();
        EXPECT_THAT(NextError(), HasSubstr("cannot be played")) << url;
    }
    EXPECT_EQ(log.Count("secret"), 0);
}

TEST_F(EnginePlayer, PlaysWhileItDownloadsAndReportsACut) {
    const std::string file = Files::ReadText(PathOf("red.mp4"));
    // Declared before the server, so that it outlives the handler that waits on it. Its future can
    // be taken only once, which allows a single request to /cut.
    std::promise<void> cut;
    TestServer server;
    server.Get("/stalled", [&](auto&, auto&) { server.Stall(); });
    server.Get("/cut", [&](auto&, auto& response) {
        response.set_content_provider(file.size(), "video/mp4", [&](size_t, size_t, httplib::DataSink& sink) {
            sink.write(file.data(), file.size() - 20);
            cut.get_future().wait();
            return false;
        });
    });
    server.Start();

    // The player is moved on while this request is still unanswered; the change of Url must not
    // wait for it.
    player->Url = server.Url("/stalled");
    player->Play();
    StepFrames(5);
    player->Url = server.Url("/cut");
    player->Play();
    // This is no ASSERT, because leaving here would skip set_value and the handler would go on
    // waiting.
    EXPECT_TRUE(Reaches(10));
    cut.set_value();
    EXPECT_THAT(NextError(), HasSubstr("/cut"));
    EXPECT_EQ(ends, 0);
}

TEST_F(EnginePlayer, AFailedStatusIsAnErrorThatNamesIt) {
    const std::string file = Files::ReadText(PathOf("red.mp4"));
    TestServer server;
    server.Get("/(\\d+)", [&](const httplib::Request& request, httplib::Response& response) {
        response.status = std::stoi(request.matches[1]);
        response.set_content(file, "video/mp4");  // Were it taken for the video, it would play.
    });
    server.Start();
    for (const int status : {404, 403, 500, 204}) {
        player->Url = server.Url(fmt::format("/{}", status));
        player->Play();
        EXPECT_THAT(NextError(), HasSubstr(fmt::format("HTTP status {}", status)));
    }
    StepFrames(5);
    EXPECT_EQ(Seen(), Blank);
}

/// "blue.mp4" grown to a size, with its index at the end, behind a box that demuxers pass over. Made as it is served.
class PaddedClip {
public:
    // The index box begins four bytes before its type "moov", at its size field. The filler goes
    // in front of it and behind all the rest, so the bytes that the index points to keep their
    // positions. `clip` must contain that box, and `size` must exceed the clip by at least the 8
    // bytes of a box header and by no more than 32 bits can hold.
    PaddedClip(const std::string& clip, int64_t size)
        : _clip(clip), _size(size), _index(clip.rfind("moov") - 4), _gap(size - std::ssize(clip)) {}

    int64_t Size() const { return _size; }

    /// Serves it at `path`, by ranges or else whole; and counts the bytes served.
    void Serve(TestServer& server, const std::string& path, bool takesRanges) {
        server.Get(path, [this, takesRanges](const httplib::Request& request, httplib::Response& response) {
            // The ranges are taken out of the request so that the library does not apply them once
            // more to a response that is already cut to them.
            const auto ranges = std::exchange(const_cast<httplib::Request&>(request).ranges, {});
            const auto [asked, last] = ranges.empty() ? std::pair<ssize_t, ssize_t>(0, _size - 1) : ranges.at(0);
            // Only the first range is served. `end` is exclusive while the header's last byte is
            // inclusive: a request for 0-499 gives an end of 500 and "bytes 0-499/...".
            const int64_t first = takesRanges ? asked : 0;
            const int64_t end = takesRanges ? std::min<int64_t>(last + 1, _size) : _size;
            response.status = takesRanges ? 206 : 200;
            if (takesRanges) response.set_header("Content-Range", fmt::format("bytes {}-{}/{}", first, end - 1, _size));
            // The provider runs after the handler has returned, so `first` and `end` are copied,
            // while the clip itself is reached through `this` and must outlive the server. Pieces
            // of at most 64 KiB keep the server's own memory small.
            response.set_content_provider(end - first, "video/mp4", [=, this](size_t offset, size_t, auto& sink) {
                std::string piece(std::min<int64_t>(end - first - offset, 64 << 10), '\0');
                for (size_t i = 0; i < piece.size(); ++i) {
                    piece[i] = ByteAt(first + offset + i);
                }
                Served += std::ssize(piece);
                return sink.write(piece.data(), piece.size());
            });
        });
    }

    // Sums up all requests. It is atomic because the server's threads add to it while the test
    // reads it.
    std::atomic<int64_t> Served = 0;

private:
    // With a clip of 1000 bytes, its index at 900 and a size of 5000, the gap is 4000: positions 0
    // to 899 come from the clip, 900 to 4899 are filler, and 4900 is the clip's byte 900 again.
    // The filler's size is written with the high byte first, here 00 00 0F A0.
    char ByteAt(int64_t position) const {
        if (position < _index) return _clip[position];
        if (position >= _index + _gap) return _clip[position - _gap];
        const int64_t inGap = position - _index;
        if (inGap < 4) return static_cast<char>(_gap >> (24 - 8 * inGap));  // The box's size, then its type.
        return inGap < 8 ? "free"[inGap - 4] : '\0';
    }

    const std::string _clip;
    const int64_t _size, _index, _gap;
};

TEST_F(EnginePlayer, StreamsALargeFileByRangesInBoundedMemory) {
    PaddedClip file(Files::ReadText(PathOf("blue.mp4")), 500'000'000);
    TestServer server;
    file.Serve(server, "/large.mp4", true);
    server.Start();

    ResetPeakMemory();
    const double before = PeakMegabytes();
    player->Url = server.Url("/large.mp4");
    player->Play();
    EXPECT_TRUE(Reaches(Blue + 50));
    EXPECT_TRUE(errors.empty());
    if (MeasuresMemory) {
        EXPECT_LT(PeakMegabytes() - before, 64);
    }
    // The index lies behind almost 500 MB of filler, so the player can stay below this only by
    // asking for the end of the file instead of reading up to it.
    EXPECT_LT(file.Served, 64 << 20);
}

TEST_F(EnginePlayer, RefusesATinyStreamThatClaimsAHugeTagWithinBoundedMemory) {
    const std::string file = ClaimingWav(0x7FFFFFF0);
    TestServer server;
    server.Get("/tag.wav", [&](const auto&, auto& response) { response.set_content(file, "audio/wav"); });
    server.Start();

    ResetPeakMemory();
    const double before = PeakMegabytes();
    player->Url = server.Url("/tag.wav");
    player->Play();
    // Any text will do; what counts is that an error comes and that memory stays within the limit.
    EXPECT_THAT(NextError(), Not(testing::IsEmpty()));
    if (MeasuresMemory) {
        EXPECT_LT(PeakMegabytes() - before, 100);
    }
}

TEST_F(EnginePlayer, PlaysAFileOfManyBlocksFromAServerThatIgnoresRangesInOnePass) {
    PaddedClip file(Files::ReadText(PathOf("blue.mp4")), 100'000'000);
    TestServer server;
    file.Serve(server, "/whole.mp4", false);
    server.Start();

    ResetPeakMemory();
    const double before = PeakMegabytes();
    player->Url = server.Url("/whole.mp4");
    player->Play();
    EXPECT_TRUE(Reaches(Blue + 20));
    EXPECT_TRUE(errors.empty());
    if (MeasuresMemory) {
        EXPECT_LT(PeakMegabytes() - before, 64);
    }
    // Without ranges the index is reached only by reading the whole file once; the tenth on top
    // leaves room for starting again, but not for a second full pass.
    EXPECT_LE(file.Served, file.Size() * 11 / 10) << "its index at the end, and then its start again";
}

TEST_F(EnginePlayer, ShowsAPictureOfTheMostPixelsInBoundedMemoryAndRefusesALargerOneBeforeDecodingIt) {
    for (const bool isLarger : {true, false}) {
        ResetPeakMemory();
        const double before = PeakMegabytes();
        player->Url = PathOf(isLarger ? "huge.mp4" : "widest.mp4");
        player->Play();
        if (isLarger) {
            EXPECT_THAT(NextError(), HasSubstr("its picture of 8192 x 4320 has more pixels than one of 4096 x 2160"));
        } else {
            EXPECT_TRUE(StepUntil([&] { return ends > 0 || !errors.empty(); }));
            EXPECT_THAT(errors, testing::IsEmpty());
        }
        if (MeasuresMemory && isLarger) {
            // At 1.5 bytes a pixel that picture takes about 50.6 MB, so a peak below it shows that
            // none was decoded.
            EXPECT_LT(PeakMegabytes() - before, 8192 * 4320 * 1.5 / (1 << 20)) << "one of its pictures, decoded";
        } else if (MeasuresMemory) {
            EXPECT_LT(PeakMegabytes() - before, 400e6 / (1 << 20));
        }
        player->Stop();
    }
}

TEST_F(EnginePlayer, DamageEndsInAnErrorOrTheEnd) {
    const std::string file = Files::ReadText(PathOf("red.mkv"));
    // Overwrites 300 bytes at about a dozen places, from near the start to near the end. Either
    // outcome is accepted; only a player that reports neither fails.
    for (size_t place = 50; place < file.size(); place += file.size() / 12) {
        player->Url = content.Write(fmt::format("{}.mkv", place), std::string(file).replace(place, 300, 300, '\xF7'));
        player->Play();
        ASSERT_TRUE(StepUntil([&] { return ends > 0 || !errors.empty(); }, 0.2)) << place;
        ends = 0;
        errors.clear();
    }
}

}  // namespace
