/*
 * Times the decoding of a clip and the upload of its planes, once through `DrovixSoftwareDecoder`
 * and once with bare FFmpeg and GL calls. Both read the file into memory beforehand and open it
 * anew in each iteration. Both wait for GL after each frame, so that the uploads count, and end in
 * `Report`, which rejects a run with the wrong number of frames.
 */
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include "engine/base/Files.h"
#include "engine/codec/FFmpeg.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/gl/Display.h"
#include "engine/gfx/gl/GlObjects.h"
#include "shell/video/decoder/DrovixSoftwareDecoder.h"

using namespace Engine;

namespace {

// Must match the clip: four iterations have to yield exactly 600 frames, or `Report` marks the run
// as failed.
constexpr int ClipFrames = 150;
constexpr int PlaneCount = 3;

/// A GL context without a window, for the uploads.
void OpenDisplay() {
    // Made by the first call and kept until the process ends, so both benchmarks share it. Call
    // this before any GL object is made.
    static const Display display(Display::Mode::Headless, "tidebench");
}

/// Rows of a plane of a 4:2:0 picture.
int RowsOf(const AVFrame& frame, int plane) {
    // The colour planes have half the rows: 720, 360 and 360 for a 720p picture.
    return plane == 0 ? frame.height : frame.height / 2;
}

void Report(benchmark::State& state, int64_t frames) {
    if (frames != state.iterations() * ClipFrames) state.SkipWithError("Not every frame was decoded");
    state.SetItemsProcessed(frames);
}

/// Opens a 720p clip, decodes every frame, hands it to the three plane textures and uploads them as drawing does, until
/// the device holds the picture.
void VideoDecode(benchmark::State& state) {
    OpenDisplay();
    const Bytes file = Files::ReadBytes(VIDEO_CLIP);
    std::vector<std::shared_ptr<Texture2D>> textures;
    int64_t frames = 0;
    for (auto _ : state) {
        DrovixSoftwareDecoder decoder;
        // `Init` already yields the first frame, so the body runs before `DecodeNextFrame` is
        // called. Any result but 0 ends the loop, whether at the clip's end or on an error; the
        // frame count tells the two apart.
        for (int result = decoder.Init(file); result == 0; result = decoder.DecodeNextFrame()) {
            const AVFrame& frame = *decoder.VideoFrame();
            // Starts at the number of textures that exist, so they are made for the first frame
            // and reused in all later ones.
            for (int plane = std::ssize(textures); plane < PlaneCount; ++plane) {
                // The width is the length of a row in memory, which may include padding beyond the
                // picture, because rows are copied whole.
                const Vector2Int size(frame.linesize[plane], RowsOf(frame, plane));
                textures.push_back(std::make_shared<Texture2D>(size, TextureFormat::R8));
            }
            decoder.CopyFrameDataToTextures(textures);
            decoder.ApplyTextures(textures);
            for (const auto& texture : textures) {
                Gl::Bind(*texture);
            }
            // GL may only have queued the uploads. This waits until they are done, so that their
            // time is counted.
            glFinish();
            ++frames;
        }
    }
    Report(state, frames);
}
BENCHMARK(VideoDecode)->UseRealTime()->Unit(benchmark::kMillisecond);

/// Three GL textures of single bytes, made for the first frame's planes.
class BarePlanes {
public:
    BarePlanes() { glGenTextures(PlaneCount, _names.data()); }
    ~BarePlanes() { glDeleteTextures(PlaneCount, _names.data()); }

    void Upload(const AVFrame& frame) {
        for (int plane = 0; plane < PlaneCount; ++plane) {
            glBindTexture(GL_TEXTURE_2D, _names[plane]);
            // The first frame allocates the storage and fills it; later ones overwrite it, which
            // requires that the planes keep their size.
            if (!_hasStorage) {
                glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, frame.linesize[plane], RowsOf(frame, plane), 0, GL_RED,
                             GL_UNSIGNED_BYTE, frame.data[plane]);
            } else {
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.linesize[plane], RowsOf(frame, plane), GL_RED,
                                GL_UNSIGNED_BYTE, frame.data[plane]);
            }
        }
        // Set only after the loop, because each of the three textures needs its own storage first.
        _hasStorage = true;
        glFinish();
    }

private:
    std::array<GLuint, PlaneCount> _names{};
    bool _hasStorage = false;
};

/// The same clip in a bare FFmpeg loop with the decoder's settings, and its planes uploaded with bare GL calls.
/// `VideoDecode` should take at most 1.15 times as long.
void VideoDecodeFloor(benchmark::State& state) {
    OpenDisplay();
    const Bytes file = Files::ReadBytes(VIDEO_CLIP);
    const FFmpeg::Packet packet = FFmpeg::NewPacket();
    const FFmpeg::Frame frame = FFmpeg::NewFrame();
    BarePlanes planes;
    int64_t frames = 0;
    for (auto _ : state) {
        // Source, reader, format and codec are destroyed in reverse order, so the format closes
        // before the reader and the bytes beneath it.
        FFmpeg::MemorySource source(file);
        const FFmpeg::IoContext io = FFmpeg::NewIo(source, 4096);
        FFmpeg::FormatContext format;
        if (FFmpeg::OpenInput(*io, format) != 0) break;
        avformat_find_stream_info(format.get(), nullptr);

        const AVCodec* decoder = nullptr;
        const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        FFmpeg::CodecContext codec;
        FFmpeg::NewDecoder(*decoder, *format->streams[index], codec);
        // Zero lets FFmpeg choose the number of threads. These settings must precede
        // `avcodec_open2` and match those of the measured decoder, or the two times cannot be
        // compared.
        codec->thread_count = 0;
        codec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
        codec->skip_loop_filter = AVDISCARD_ALL;
        avcodec_open2(codec.get(), decoder, nullptr);

        for (bool hasPacket = true; hasPacket;) {
            // When the packets run out, the loop goes round once more and sends null, which makes
            // the codec release the frames it still holds back. Threaded decoding delays frames,
            // so without this the last ones would be missing.
            hasPacket = av_read_frame(format.get(), packet.get()) >= 0;
            avcodec_send_packet(codec.get(), hasPacket ? packet.get() : nullptr);
            // The codec keeps its own reference to what it needs, so the packet can be emptied at
            // once and reused.
            av_packet_unref(packet.get());
            while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
                planes.Upload(*frame);
                ++frames;
            }
        }
    }
    Report(state, frames);
}
BENCHMARK(VideoDecodeFloor)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
