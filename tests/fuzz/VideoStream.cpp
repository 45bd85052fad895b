// A video streamed in chunks, as the in-house decoder reads it: some chunks arrive only once the demuxer has stalled
// on them, so that opening and reading are held up wherever a gap falls.

#include "Fuzz.h"
#include "shell/video/decoder/StreamContext.h"
#include "shell/video/decoder/StreamDemuxThread.h"
#include "shell/video/decoder/VideoPacketReader.h"

using namespace Engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint8_t late = data[0];  // Bit n: the chunks of index n modulo 8 come late.
    const ByteView file = Fuzz::Bytes(data + 1, size - 1);
    StreamContext stream({.TotalSize = static_cast<int64_t>(file.size()), .ChunkSize = 64});
    const ChunkLayout& layout = stream.Layout();
    const auto arrive = [&](int index) {
        if (layout.Contains(index)) stream.WriteChunk(index, file.subspan(layout.StartOf(index), layout.SizeOf(index)));
    };
    const auto fillGap = [&] {
        if (const auto gap = stream.WaitingFor()) arrive(layout.IndexAt(gap->Position));
        stream.StopWaiting();
    };
    for (int index = 0; index < layout.Count(); ++index) {
        if ((late >> index % 8 & 1) == 0) arrive(index);
    }

    FFmpeg::IoContext io;
    FFmpeg::FormatContext format;  // After the input that it reads, so that it goes first.
    for (int attempt = 0; attempt < 32 && !format; ++attempt) {
        stream.StopWaiting();
        stream.SeekPacket(0, SEEK_SET);
        io = FFmpeg::NewIo(stream, 4096);
        if (!io || FFmpeg::OpenInput(*io, format) != 0 || avformat_find_stream_info(format.get(), nullptr) < 0 ||
            stream.IsStarved()) {
            format.reset();
            if (!stream.WaitingFor()) return 0;
            fillGap();
        }
    }
    if (!format) return 0;
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) return 0;

    // From here reads wait for a missing chunk on the demuxer's thread, as in a stream, until it is written.
    VideoPacketReader reader(*format, *format->streams[index]);
    AVPacket* packet = av_packet_alloc();
    {
        StreamDemuxThread demuxer(reader, stream);
        for (int step = 0; step < 256; ++step) {
            const int result = demuxer.Read(*packet);
            if (result == StreamDemuxThread::Stalled) {
                fillGap();
            } else if (result == AVERROR_EOF) {
                break;
            } else if (result == 0) {
                av_packet_unref(packet);
            }
            if (step == 100) demuxer.Seek(0.2);
        }
    }
    av_packet_free(&packet);
    return 0;
}
