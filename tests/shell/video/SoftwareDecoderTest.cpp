/*
 * Decodes small clips with DrovixSoftwareDecoder and compares the checksums of the pictures with
 * stored ones, so a wrong picture shows up as well as a wrong count. Decoding carries most of the
 * tests: it opens a clip from memory or as a stream, supplies a chunk when the decoder reports a
 * stall, and gathers frame indices and checksums. A clip must be opened before its frames are
 * asked for, and the same checks are often run in both modes to show that they agree. Further
 * tests cover damaged or hostile input, memory limits, texture copies and the log switches.
 */
#include <gmock/gmock.h>

#include <random>

#include "../audio/Wav.h"
#include "Clips.h"
#include "engine/codec/FFmpeg.h"
#include "engine/gfx/Texture.h"
#include "shell/video/decoder/DrovixLogConfig.h"
#include "shell/video/decoder/DrovixSoftwareDecoder.h"
#include "support/LogCapture.h"
#include "support/PeakMemory.h"
#include "support/TestServer.h"

using namespace Engine;
using namespace testing;

namespace {

/// A decoder on a clip: from memory, or with a chunk size as a stream that gets each chunk only once it has missed it.
class Decoding {
public:
    explicit Decoding(Bytes file, int chunkSize = 0) : _file(std::move(file)), _chunkSize(chunkSize) {}

    // Answers 0 on success. InitStreaming has the opposite sense, 0 being its refusal, so that is
    // turned into -1 here. The low memory limit makes the decoder drop chunks while it runs, which
    // the tests with large clips rely on.
    int Open(int beginFrame = 1) {
        if (_chunkSize == 0) return Decoder.Init(_file, beginFrame, false, false);
        if (Decoder.InitStreaming(std::ssize(_file), _chunkSize) == 0) return -1;
        Decoder.SetStreamMemoryLimit(1);
        return Retry([&] { return Decoder.PrepareStreaming(beginFrame, false, false); });
    }

    int Next() {
        return Retry([&] { return Decoder.DecodeNextFrame(); });
    }

    /// Answers with the result that ended it.
    int DecodeAll() {
        int result = 0;
        // The lists are appended to and never emptied, so a caller can call again after an error
        // and gather the frames that follow it.
        while ((result = Next()) == DecodeResult::Frame) {
            Indices.push_back(Decoder.DecodedFrameIndex());
            Checksums.push_back(Clips::Checksum(*Decoder.VideoFrame()));
        }
        return result;
    }

    DrovixSoftwareDecoder Decoder;
    std::vector<int64_t> Indices;
    std::vector<std::string> Checksums;
    int Stalls = 0;

private:
    // Runs the step again for as long as it fails because the decoder lacks data, each time after
    // writing the chunk that holds the position waited for. With chunks of 1000 and a wait at
    // 2500, that is chunk 2, cut from byte 2000 on. An error without a wait is passed on at once.
    // Stalls counts over the whole life of the object, and its cap keeps a decoder that never gets
    // enough from looping for ever.
    int Retry(const std::function<int()>& step) {
        int result = step();
        for (; result != 0 && Decoder.IsStreamWaitingForData() && Stalls < 5000; result = step()) {
            const int chunk = static_cast<int>(Decoder.GetStreamWaitingPosition() / _chunkSize);
            // The leading size_t makes the product 64 bits wide where size_t is. The rest runs to
            // the end of the file, so it is longer than a chunk except near the end.
            const ByteView rest = ByteView(_file).subspan(size_t{1} * chunk * _chunkSize);
            EXPECT_TRUE(Decoder.WriteStreamChunk(chunk, rest, static_cast<int>(rest.size())));
            ++Stalls;
        }
        return result;
    }

    const Bytes _file;
    const int _chunkSize;
};

struct Case {
    std::string Clip;
    int ChunkSize = 0;
};

// GoogleTest finds this by its name and signature and uses it to describe the parameter; otherwise
// it would print the bytes of the struct.
void PrintTo(const Case& clip, std::ostream* out) {
    *out << clip.Clip << (clip.ChunkSize > 0 ? "_streamed" : "");
}

// The fixture is built anew for each test and parameter. One list of checksums serves every
// container, as they must all give the same pictures. Frame numbers start at 1, so frame n is at
// _expected[n - 1].
class PlainClip : public TestWithParam<Case> {
protected:
    Decoding _clip{Clips::Read(GetParam().Clip), GetParam().ChunkSize};
    const std::vector<std::string> _expected = Clips::ExpectedChecksums("plain");
};

INSTANTIATE_TEST_SUITE_P(SoftwareDecoder, PlainClip,
                         testing::Values(Case{"plain.mp4"}, Case{"plain.mkv"}, Case{"plain.ts"},
                                         Case{"plain.mp4", 1000}, Case{"index_first.mp4", 1000},
                                         Case{"plain.mkv", 1000}, Case{"plain.ts", 5000}));

}  // namespace

TEST_P(PlainClip, DecodesEveryFrameAsTheFfmpegCommandDoes) {
    int firstFrames = 0;
    _clip.Decoder.OnFirstFrameDecoded().Add([&] { ++firstFrames; });
    ASSERT_EQ(_clip.Open(), 0);
    EXPECT_EQ(_clip.Decoder.FrameCount(), 300);
    EXPECT_DOUBLE_EQ(_clip.Decoder.FrameInterval(), 1.0 / 30);
    // 300 frames of 1/30 s last 10 s, so the duration is in microseconds, with 2 ms of slack.
    EXPECT_NEAR(_clip.Decoder.Duration(), 10e6, 2000);

    EXPECT_EQ(_clip.DecodeAll(), DecodeResult::EndOfStream);
    EXPECT_EQ(_clip.Indices, Clips::Frames(1, 300));
    EXPECT_EQ(_clip.Checksums, _expected);
    EXPECT_EQ(firstFrames, 1);

    // Asking again past the end repeats the same answer, and the last picture stays available.
    EXPECT_EQ(_clip.Next(), DecodeResult::EndOfStream);
    EXPECT_EQ(Clips::Checksum(*_clip.Decoder.VideoFrame()), _expected.back());
}

// The expected numbers put key frames 45 apart: 1, 46, 91, 136, 181, 226 and 271. A seek shows the
// key frame itself, not the target, so opening at 100 starts with 91.
TEST_P(PlainClip, SeeksLandOnTheKeyFrameAtOrBeforeTheTarget) {
    // Checks two frames, so that decoding is known to go on from the key frame and not just to
    // show it. A failed ASSERT leaves only this lambda, and the test goes on with the next target.
    const auto expectNext = [&](int64_t frame) {
        for (const int64_t index : {frame, frame + 1}) {
            ASSERT_EQ(_clip.Next(), 0);
            ASSERT_EQ(_clip.Decoder.DecodedFrameIndex(), index);
            EXPECT_EQ(Clips::Checksum(*_clip.Decoder.VideoFrame()), _expected[index - 1]);
        }
    };
    ASSERT_EQ(_clip.Open(100), 0);
    expectNext(91);

    // 226 is a key frame and is hit exactly, while 225 falls back to 181. Targets outside 1 to 300
    // are clamped: INT64_MAX gives the last key frame, and 0 and INT64_MIN give the first.
    const std::pair<int64_t, int64_t> frames[] = {{226, 226}, {225, 181}, {46, 46},      {45, 1},
                                                  {2, 1},     {300, 271}, {1, 1},        {INT64_MAX, 271},
                                                  {0, 1},     {92, 91},   {INT64_MIN, 1}};
    for (const auto& [target, keyFrame] : frames) {
        SCOPED_TRACE(fmt::format("frame {}", target));
        _clip.Decoder.SeekToFrame(target);
        expectNext(keyFrame);
    }
    // Frame n starts at (n - 1) / 30 s. So 5000 ms is frame 151, whose key frame is 136; 1500 ms
    // is exactly frame 46; and 1490 ms is still in frame 45, which goes back to 1. NAN must count
    // as the start.
    const std::pair<double, int64_t> times[] = {{5000, 136}, {1500, 46}, {1490, 1}, {1e300, 271}, {-1, 1}, {NAN, 1}};
    for (const auto& [ms, keyFrame] : times) {
        SCOPED_TRACE(fmt::format("{} ms", ms));
        _clip.Decoder.Seek(ms);
        expectNext(keyFrame);
    }
}

TEST(SoftwareDecoder, GoesOnAfterStallsWhenTheLastKeyFrameHasLongBeenDropped) {
    for (const char* name : {"large.mp4", "large.mkv", "large.ts"}) {
        SCOPED_TRACE(name);
        Decoding clip(Clips::Read(name), 262144);
        ASSERT_EQ(clip.Open(), 0);
        EXPECT_EQ(clip.DecodeAll(), DecodeResult::EndOfStream);
        EXPECT_EQ(clip.Checksums, Clips::ExpectedChecksums(name));
        // More than 32 chunks were supplied and only 32 are left, which shows that some were
        // dropped on the way. The limit of 1 set in Open does not bring the number below 32.
        EXPECT_GT(clip.Stalls, 32);
        EXPECT_EQ(clip.Decoder.GetStreamChunksInMemory(), 32);

        // The seek lands on the first picture of the clip, so chunks from its beginning are needed
        // again after the end has been reached. Next supplies those that were dropped.
        clip.Decoder.SeekToFrame(99);
        ASSERT_EQ(clip.Next(), 0);
        EXPECT_EQ(Clips::Checksum(*clip.Decoder.VideoFrame()), clip.Checksums.front());
    }
}

// Reading such a file in the order of its frames means jumping about in its bytes. As a stream,
// that makes the decoder wait at positions that do not simply rise, so both modes must give frames
// 1 to 100 in order.
TEST(SoftwareDecoder, DecodesEveryFrameOfFilesWhosePacketsAreNotInByteOrder) {
    for (const char* name : {"reversed.mp4", "reversed_with_sound.mp4"}) {
        for (const int chunkSize : {0, 262144}) {
            SCOPED_TRACE(fmt::format("{}, chunks of {}", name, chunkSize));
            Decoding clip(Clips::Read(name), chunkSize);
            ASSERT_EQ(clip.Open(), 0);
            EXPECT_EQ(clip.DecodeAll(), DecodeResult::EndOfStream);
            EXPECT_EQ(clip.Indices, Clips::Frames(1, 100));
            EXPECT_EQ(clip.Checksums, Clips::ExpectedChecksums(name));
        }
    }
}

// Packets of a track that was not chosen must add no pictures, and a change of size must not end
// the decoding; either would alter the list of checksums. The indices are not checked here.
TEST(SoftwareDecoder, DecodesOneOfSeveralTracksAndPicturesThatChangeSize) {
    for (const char* name : {"tracks.mkv", "tracks.mp4", "resized.h264"}) {
        for (const int chunkSize : {0, 1000}) {
            SCOPED_TRACE(fmt::format("{}, chunks of {}", name, chunkSize));
            Decoding clip(Clips::Read(name), chunkSize);
            ASSERT_EQ(clip.Open(), 0);
            EXPECT_EQ(clip.DecodeAll(), DecodeResult::EndOfStream);
            EXPECT_EQ(clip.Checksums, Clips::ExpectedChecksums(name));
        }
    }
}

TEST(SoftwareDecoder, CountsFramesThatHaveNoTimestamp) {
    Decoding clip(Clips::Read("plain.h264"));
    ASSERT_EQ(clip.Open(), 0);
    // A raw H.264 stream has no container to state a length, so the count is 0, meaning unknown,
    // and the frames are numbered as they come.
    EXPECT_EQ(clip.Decoder.FrameCount(), 0);
    clip.DecodeAll();
    EXPECT_EQ(clip.Indices, Clips::Frames(1, 300));

    // Without timestamps there is nothing to find frame 100 by. The seek starts over at frame 1,
    // where the same clip in a container would land on 91.
    clip.Decoder.SeekToFrame(100);
    ASSERT_EQ(clip.Next(), 0);
    EXPECT_EQ(clip.Decoder.DecodedFrameIndex(), 1);
    EXPECT_EQ(Clips::Checksum(*clip.Decoder.VideoFrame()), clip.Checksums.front());
}

TEST(SoftwareDecoder, TakesTheRateAtWhichTheFramesComeNotTheFinestThatTimesThemAll) {
    Decoding clip(Clips::Read("jittered.mp4"));
    ASSERT_EQ(clip.Open(), 0);
    EXPECT_EQ(clip.Decoder.FrameCount(), 51);
    // The interval is in seconds, so its inverse is a rate, and 25 to 27 frames a second pass.
    // Taking the finest step between timestamps for the interval would give a higher rate.
    EXPECT_NEAR(1 / clip.Decoder.FrameInterval(), 26, 1) << "as many a second as come";
}

TEST(SoftwareDecoder, FastDecodeSkipsTheLoopFilter) {
    const Bytes file = Clips::Read("plain.mp4");
    for (const bool fast : {false, true}) {
        DrovixSoftwareDecoder decoder;
        // With true as the third argument, the first picture is there right after Init, with no
        // call to DecodeNextFrame. Without the loop filter that picture differs from the expected
        // one, so the checksums must match only when fast is false.
        ASSERT_EQ(decoder.Init(file, 1, true, fast), 0);
        EXPECT_EQ(Clips::Checksum(*decoder.VideoFrame()) == Clips::ExpectedChecksums("plain").front(), !fast);
    }
}

TEST(SoftwareDecoder, TexturesKeepTheirPictureWhateverTheDecoderDoesNext) {
    Decoding clip(Clips::Read("plain.mp4"));
    ASSERT_EQ(clip.Open(), 0);
    ASSERT_EQ(clip.Next(), 0);
    const AVFrame& frame = *clip.Decoder.VideoFrame();
    // The copy takes whole rows of linesize bytes, padding included, as the texture is made that
    // wide too.
    const Bytes luma(frame.data[0], frame.data[0] + frame.linesize[0] * frame.height);
    const auto texture = [&] {
        return std::make_shared<Texture2D>(Vector2Int(frame.linesize[0], frame.height), TextureFormat::R8);
    };
    // One texture for each plane. The empty second entry must be passed over, and the third has
    // the size of the luma plane although a chroma plane of 4:2:0 has half the width and height.
    const std::shared_ptr<Texture2D> textures[] = {texture(), nullptr, texture()};
    clip.Decoder.CopyFrameDataToTextures(textures);
    // Decoding on and disposing of the decoder reuse or free its picture buffers, so a texture
    // that still pointed into them would now fail the comparison.
    clip.DecodeAll();
    clip.Decoder.Dispose();

    EXPECT_TRUE(std::ranges::equal(textures[0]->Pixels(), luma));
    EXPECT_TRUE(std::ranges::equal(textures[0]->EditPixels(), luma));
    EXPECT_THAT(textures[2]->Pixels(), Each(0)) << "it is larger than its plane";
}

TEST(SoftwareDecoder, RefusesPicturesThatAreNotEightBitPlanar420ByTheNameOfTheirFormatWhateverTheLogSwitches) {
    // None of the log switches is turned on here, yet the warnings must appear, for they tell the
    // user why a video stays blank.
    const Support::LogCapture log;
    EXPECT_LT(Decoding(Clips::Read("yuv444.mp4")).Open(), -1);
    EXPECT_LT(Decoding(Clips::Read("ten_bit.mp4")).Open(), -1);
    EXPECT_THAT(log.Warnings(), ElementsAre(StartsWith("[DrovixSoftwareDecoder] Cannot show a picture of 64 x 64 in "
                                                       "pixel format yuv444p: encode the video as yuv420p"),
                                            HasSubstr("in pixel format yuv420p10le:")));
    EXPECT_THAT(log.Errors(), IsEmpty());

    // Raw H.264 streams can be joined end to end, so this one opens as 4:2:0 and changes to 4:4:4
    // on the way. The refusal must leave the last picture that could be shown in place.
    Bytes changing = Clips::Read("plain.h264");
    std::ranges::copy(Clips::Read("yuv444.h264"), std::back_inserter(changing));
    Decoding clip(changing);
    ASSERT_EQ(clip.Open(), 0);
    EXPECT_LT(clip.DecodeAll(), -1);
    EXPECT_EQ(clip.Decoder.VideoFrame()->format, AV_PIX_FMT_YUV420P);
}

TEST(SoftwareDecoder, AnswersBadInputWithACode) {
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(8);
    Bytes noise(100000);
    std::ranges::generate(noise, random);
    Bytes withoutIndex = Clips::Read("plain.mp4");
    withoutIndex.resize(withoutIndex.size() / 2);

    for (const Bytes& file : {Bytes(), noise, withoutIndex}) {
        for (const int chunkSize : {0, 65536}) {
            Decoding clip(file, chunkSize);
            EXPECT_NE(clip.Open(), 0) << file.size() << " bytes";
            EXPECT_EQ(clip.Decoder.VideoFrame(), nullptr);
            // Seeking in a decoder that failed to open must do no harm, and decoding must answer
            // NotOpen rather than an error of the codec.
            clip.Decoder.SeekToFrame(5);
            EXPECT_EQ(clip.Decoder.DecodeNextFrame(), DecodeResult::NotOpen);
        }
    }
    // A file with sound but no video has a code of its own, a positive one.
    EXPECT_EQ(Decoding(Clips::Read("sound_only.mp4")).Open(), 1);
}

// The file is cut to two thirds, and up to 300 bytes in the second half of what is left are
// overwritten. About the first third of the clip stays whole, so more than 90 of the 300 frames
// must come out, and the cut keeps the number under 250.
TEST(SoftwareDecoder, ComesToAnEndOnCutAndDamagedFiles) {
    std::mt19937 random(8);
    for (const char* name : {"index_first.mp4", "plain.mkv", "plain.ts"}) {
        Bytes file = Clips::Read(name);
        file.resize(file.size() * 2 / 3);
        for (int i = 0; i < 300; ++i) {
            file[file.size() / 2 + random() % (file.size() / 2)] = random();
        }
        for (const int chunkSize : {0, 1000}) {
            Decoding clip(file, chunkSize);
            ASSERT_EQ(clip.Open(), 0) << name;
            // DecodeAll stops at each error, so calling it again goes on behind the damage. The
            // limit turns an error that repeats for ever into a failure.
            for (int errors = 0; clip.DecodeAll() != DecodeResult::EndOfStream; ++errors) {
                ASSERT_LT(errors, 300) << name;
            }
            EXPECT_THAT(clip.Indices, SizeIs(AllOf(Gt(90), Lt(250)))) << name << ", chunks of " << chunkSize;
        }
    }
}

TEST(SoftwareDecoder, ReadsOnAfterAnErrorOfTheDemuxer) {
    // Between two packets, more than the demuxer searches for the next one in: one read fails, and reading goes on.
    std::string file(AsText(Clips::Read("plain.ts")));
    // Transport stream packets are 188 bytes long. Dividing and multiplying by 188 rounds the
    // middle down to a packet boundary: in a file of 1000000 bytes, 500000 becomes 499892. No
    // packet is torn by the zeros.
    file.insert(file.size() / 2 / 188 * 188, 300000, '\0');
    std::vector<int64_t> fromMemory;
    for (const int chunkSize : {0, 1000}) {
        Decoding clip(ToBytes(file), chunkSize);
        ASSERT_EQ(clip.Open(), 0);
        std::vector<int> errors;
        for (int result = 0; (result = clip.DecodeAll()) != DecodeResult::EndOfStream && errors.size() < 10;) {
            errors.push_back(result);
        }
        // Retry passes on an error only when the decoder is not waiting for data, so the streamed
        // pass also shows that this error is not mistaken for a stall.
        EXPECT_THAT(errors, Contains(AVERROR(EAGAIN))) << chunkSize;
        EXPECT_THAT(clip.Indices, SizeIs(Gt(280))) << chunkSize;
        if (chunkSize == 0) {
            fromMemory = clip.Indices;
        } else {
            // Streaming must lose exactly the same frames as reading from memory does.
            EXPECT_EQ(clip.Indices, fromMemory);
        }
    }
}

TEST(SoftwareDecoder, RefusesATinyFileThatClaimsAHugeTagWithinBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "The sanitizers' own memory grows with every byte that is touched";
#endif
    for (const int chunkSize : {0, 4096}) {
        // The peak only ever rises, so it is reset first; a high mark left by earlier work would
        // hide what this file costs.
        Support::ResetPeakMemory();
        const double before = Support::PeakMegabytes();
        // The tag claims just under 2 GiB. Reserving that much before looking at the real length
        // would go far past the 100 MB allowed.
        EXPECT_NE(Decoding(ToBytes(ClaimingWav(0x7FFFFFF0)), chunkSize).Open(), 0) << chunkSize;
        EXPECT_LT(Support::PeakMegabytes() - before, 100) << chunkSize;
    }
}

TEST(SoftwareDecoder, OpensNothingThatAFileNames) {
    // The server answers on its own threads, hence the atomic.
    std::atomic<int> requests = 0;
    Support::TestServer server;
    server.Get(".*", [&](const auto&, auto&) { ++requests; });
    server.Start();
    // The first playlist names plain.mp4 by a relative path. From this folder the file can be
    // found, so a demuxer that followed the name would succeed and the test would notice.
    std::filesystem::current_path(Clips::PathOf(""));

    const std::string playlists[] = {
        "ffconcat version 1.0\nfile plain.mp4\n",
        "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\n" + server.Url("/a.ts") + "\n#EXT-X-ENDLIST\n",
        R"(<MPD profiles="urn:mpeg:dash:profile:isoff-on-demand:2011" type="static"><Period>
           <AdaptationSet contentType="video"><Representation id="1"><BaseURL>)" +
            server.Url("/a.mp4") + "</BaseURL></Representation></AdaptationSet></Period></MPD>",
    };
    for (const std::string& playlist : playlists) {
        EXPECT_NE(Decoding(ToBytes(playlist)).Open(), 0) << playlist;
    }
    EXPECT_EQ(requests, 0);
}

// Chunk 0 is written first but used last, so it must outlive chunk 100, which was written later
// but not touched since.
TEST(SoftwareDecoder, DropsTheChunksUsedLongestAgo) {
    constexpr int chunkSize = 262144;
    const Bytes file = Clips::Read("large.mkv");
    DrovixSoftwareDecoder decoder;
    // Each index gets the same opening bytes of the file. Only chunk 0 has to make sense, as it is
    // the one that gets parsed.
    const auto write = [&](int index) { return decoder.WriteStreamChunk(index, file, chunkSize); };
    EXPECT_FALSE(write(0));
    EXPECT_EQ(decoder.InitStreaming(INT64_MAX, chunkSize), 0);
    // 2^40 bytes in chunks of 2^18 make 2^22 chunks, so the last valid index is 2^22 - 1, and 1 <<
    // 22 is one too many.
    ASSERT_EQ(decoder.InitStreaming(int64_t{1} << 40, chunkSize), 1);
    EXPECT_FALSE(write(-1));
    EXPECT_FALSE(write(1 << 22));
    // A claimed size of 11 is more than the 10 bytes given, and must be refused rather than read
    // past the end.
    EXPECT_FALSE(decoder.WriteStreamChunk(0, Bytes(10), 11));

    write(0);
    // Together with chunk 0 this makes 33 chunks, one more than the 32 that stay under a tight
    // limit, so exactly one has to go.
    for (int index = 100; index < 132; ++index) {
        write(index);
    }
    decoder.PrepareStreaming(1, false);  // Reads chunk 0.
    EXPECT_EQ(decoder.GetStreamChunksInMemory(), 33);
    decoder.SetStreamMemoryLimit(5);
    EXPECT_EQ(decoder.GetStreamChunksInMemory(), 32);
    EXPECT_TRUE(decoder.IsStreamChunkDownloaded(0));
    EXPECT_FALSE(decoder.IsStreamChunkDownloaded(100));

    decoder.InternalStop();
    decoder.Dispose();
    EXPECT_EQ(decoder.GetStreamChunksInMemory(), 0);
    EXPECT_EQ(decoder.DecodeNextFrame(), DecodeResult::NotOpen);
}

TEST(DrovixLogConfig, PrintsOnlyTheModulesThatAreSwitchedOn) {
    const Support::LogCapture log;
    // Sends one message through each of three modules, each at a different level, so the lists
    // below tell by level which module got through.
    const auto logAll = [](const std::string& message) {
        DrovixLogConfig::LogError("SoftwareDecoder", message);
        DrovixLogConfig::Log("VideoDecoder", message);
        DrovixLogConfig::LogWarning("StreamDownload", message);
    };
    logAll("off");
    DrovixLogConfig::SetEnableSoftwareDecoderLog(true);
    logAll("one");
    DrovixLogConfig::EnableAll();
    logAll("all");
    DrovixLogConfig::DisableAll();
    logAll("off");

    // The word "off" appears in none of the lists: nothing is printed before a switch is on or
    // after DisableAll, errors included.
    EXPECT_THAT(log.Errors(), ElementsAre("[DrovixSoftwareDecoder] one", "[DrovixSoftwareDecoder] all"));
    EXPECT_THAT(log.Warnings(), ElementsAre("[DrovixStreamDownload] all"));
    EXPECT_THAT(log.Lines(LogLevel::Info), ElementsAre("[DrovixVideoDecoder] all"));
}
