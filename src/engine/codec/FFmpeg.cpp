#include "engine/codec/FFmpeg.h"

extern "C" {
#include <libavutil/mem.h>
}

#include <algorithm>
#include <new>

namespace Engine::FFmpeg {
namespace {

/// Playlists and manifests are left out: some of their demuxers open what they name past every other barrier.
constexpr char Containers[] =
    "mov,matroska,mpegts,mpeg,avi,flv,asf,ogg,ivf,h264,hevc,m4v,mpegvideo,wav,aiff,mp3,aac,flac";

// Failures reach the callers as codes. FFmpeg's own lines would bypass the log, and a damaged file makes thousands.
const bool isQuiet = (av_log_set_level(AV_LOG_QUIET), true);

/// The largest block that FFmpeg may take at once. Demuxers size some blocks by what a file claims, before they read
/// it, and zero them: a few bytes of a damaged file would otherwise hold up to 2 GB. This leaves room for a plane of
/// the largest picture that is decoded (8192 x 4320 at two bytes a sample, or 8192 x 8192 at one), with its padding.
constexpr size_t LargestBlock = size_t{80} << 20;
const bool isCapped = (av_max_alloc(LargestBlock), true);

template <class T>
T* Allocated(T* handle) {
    if (!handle) throw std::bad_alloc();
    return handle;
}

int RefuseToOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

}  // namespace

void ReleaseIo(AVIOContext* io) {
    av_free(io->buffer);
    avio_context_free(&io);
}

Frame NewFrame() {
    return Frame(Allocated(av_frame_alloc()));
}

Packet NewPacket() {
    return Packet(Allocated(av_packet_alloc()));
}

int64_t Source::MoveCursor(int64_t& position, int64_t size, int64_t offset, int whence) {
    int64_t origin = 0;
    switch (whence) {
        case AVSEEK_SIZE: return size;
        case SEEK_SET: break;
        case SEEK_CUR: origin = position; break;
        case SEEK_END: origin = size; break;
        default: return AVERROR(EINVAL);
    }
    if (offset < -origin || offset > size - origin) return AVERROR(EINVAL);
    return position = origin + offset;
}

int MemorySource::ReadPacket(std::span<uint8_t> buffer) {
    const ByteView rest = _file.subspan(_position);
    const int count = static_cast<int>(std::min(rest.size(), buffer.size()));
    if (count == 0) return AVERROR_EOF;
    std::copy_n(rest.data(), count, buffer.data());
    _position += count;
    return count;
}

int64_t MemorySource::SeekPacket(int64_t offset, int whence) {
    return MoveCursor(_position, std::ssize(_file), offset, whence);
}

IoContext NewIo(Source& source, int bufferSize) {
    const auto read = [](void* opaque, uint8_t* buffer, int size) {
        return static_cast<Source*>(opaque)->ReadPacket({buffer, static_cast<size_t>(std::max(size, 0))});
    };
    const auto seek = [](void* opaque, int64_t offset, int whence) {
        return static_cast<Source*>(opaque)->SeekPacket(offset, whence);
    };

    source.SeekPacket(0, SEEK_SET);
    auto* buffer = static_cast<uint8_t*>(av_malloc(bufferSize));
    IoContext io(buffer ? avio_alloc_context(buffer, bufferSize, 0, &source, read, nullptr, seek) : nullptr);
    if (!io) av_free(buffer);
    return io;
}

int OpenInput(AVIOContext& io, FormatContext& format) {
    format.reset(Allocated(avformat_alloc_context()));
    format->pb = &io;
    format->io_open = RefuseToOpen;
    format->format_whitelist = Allocated(av_strdup(Containers));
    format->protocol_whitelist = Allocated(av_strdup("none"));

    AVFormatContext* opened = format.release();  // A failed open frees it.
    const int result = avformat_open_input(&opened, nullptr, nullptr, nullptr);
    format.reset(opened);
    return result;
}

int ReadFragmentsUpTo(AVFormatContext& format, const AVStream& stream, int64_t timestamp,
                      const std::function<int(int64_t)>& seek) {
    // An MP4 whose index holds all of its frames has nothing more to read.
    const bool isVideo = stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
    const bool isIndexed = stream.nb_frames > 0 && avformat_index_get_entries_count(&stream) >= stream.nb_frames;
    if (!isVideo || isIndexed || !std::string_view(format.iformat->name).starts_with("mov")) return 0;
    int64_t from = AV_NOPTS_VALUE;
    for (const Packet packet = NewPacket(); from == AV_NOPTS_VALUE && av_read_frame(&format, packet.get()) >= 0;) {
        if (packet->stream_index == stream.index) from = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
        av_packet_unref(packet.get());
    }
    if (from == AV_NOPTS_VALUE || from >= timestamp) return seek(timestamp);

    // Far more steps than frames between two key frames; a fragment holds at least one.
    constexpr int64_t MaxSteps = 10000;
    const AVRational rate = av_guess_frame_rate(&format, const_cast<AVStream*>(&stream), nullptr);
    const int64_t frame = rate.num > 0 && rate.den > 0 ? av_rescale_q(1, av_inv_q(rate), stream.time_base) : 1;
    const int64_t step = std::max({frame, (timestamp - from) / MaxSteps, int64_t{1}});
    for (int64_t at = from + step; at < timestamp; at += step) {
        seek(at);
    }
    return seek(timestamp);
}

int NewDecoder(const AVCodec& decoder, const AVStream& stream, CodecContext& context) {
    context.reset(Allocated(avcodec_alloc_context3(&decoder)));
    context->pkt_timebase = stream.time_base;
    return avcodec_parameters_to_context(context.get(), stream.codecpar);
}

}  // namespace Engine::FFmpeg
