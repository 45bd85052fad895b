#include <benchmark/benchmark.h>

#include "engine/base/Files.h"
#include "engine/codec/FFmpeg.h"
#include "engine/gfx/Texture.h"
#include "shell/video/decoder/DrovixSoftwareDecoder.h"

using namespace Engine;

namespace {

constexpr int ClipFrames = 150;

void Report(benchmark::State& state, int64_t frames) {
    if (frames != state.iterations() * ClipFrames) state.SkipWithError("Not every frame was decoded");
    state.SetItemsProcessed(frames);
}

/// Opens a 720p clip, decodes every frame and hands it to the three plane textures. Nothing is drawn or uploaded.
void VideoDecode(benchmark::State& state) {
    const Bytes file = Files::ReadBytes(VIDEO_CLIP);
    std::vector<std::shared_ptr<Texture2D>> textures;
    int64_t frames = 0;
    for (auto _ : state) {
        DrovixSoftwareDecoder decoder;
        for (int result = decoder.Init(file); result == 0; result = decoder.DecodeNextFrame()) {
            const AVFrame& frame = *decoder.VideoFrame();
            for (size_t plane = textures.size(); plane < 3; ++plane) {
                const Vector2Int size(frame.linesize[plane], plane == 0 ? frame.height : frame.height / 2);
                textures.push_back(std::make_shared<Texture2D>(size, TextureFormat::R8));
            }
            decoder.CopyFrameDataToTextures(textures);
            decoder.ApplyTextures(textures);
            ++frames;
        }
    }
    Report(state, frames);
}
BENCHMARK(VideoDecode)->UseRealTime()->Unit(benchmark::kMillisecond);

/// The same clip in a bare FFmpeg loop with the decoder's settings; the frames go nowhere.
void VideoDecodeFloor(benchmark::State& state) {
    const Bytes file = Files::ReadBytes(VIDEO_CLIP);
    const FFmpeg::Packet packet = FFmpeg::NewPacket();
    const FFmpeg::Frame frame = FFmpeg::NewFrame();
    int64_t frames = 0;
    for (auto _ : state) {
        FFmpeg::MemorySource source(file);
        const FFmpeg::IoContext io = FFmpeg::NewIo(source, 4096);
        FFmpeg::FormatContext format;
        if (FFmpeg::OpenInput(*io, format) != 0) break;
        avformat_find_stream_info(format.get(), nullptr);

        const AVCodec* decoder = nullptr;
        const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        FFmpeg::CodecContext codec;
        FFmpeg::NewDecoder(*decoder, *format->streams[index], codec);
        codec->thread_count = 0;
        codec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
        codec->skip_loop_filter = AVDISCARD_ALL;
        avcodec_open2(codec.get(), decoder, nullptr);

        for (bool hasPacket = true; hasPacket;) {
            hasPacket = av_read_frame(format.get(), packet.get()) >= 0;
            avcodec_send_packet(codec.get(), hasPacket ? packet.get() : nullptr);
            av_packet_unref(packet.get());
            while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
                ++frames;
            }
        }
    }
    Report(state, frames);
}
BENCHMARK(VideoDecodeFloor)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
