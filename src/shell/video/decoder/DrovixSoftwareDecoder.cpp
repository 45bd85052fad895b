#include "shell/video/decoder/DrovixSoftwareDecoder.h"

#include <map>

#include <fmt/format.h>

extern "C" {
#include <libavutil/pixdesc.h>
}

#include "engine/codec/FFmpeg.h"
#include "engine/gfx/Texture.h"
#include "shell/video/decoder/DrovixLogConfig.h"
#include "shell/video/decoder/StreamContext.h"
#include "shell/video/decoder/StreamDemuxThread.h"
#include "shell/video/decoder/VideoPacketReader.h"

using namespace Engine;

namespace {

constexpr std::string_view Module = "SoftwareDecoder";
constexpr int MemoryIoBufferSize = 4096;
constexpr int StreamIoBufferSize = 32768;
constexpr int PlaneCount = 3;
constexpr int NoVideo = 1;
constexpr int UnsupportedPicture = AVERROR(ENOTSUP);

/// Keeps what a file claims within the range of a frame index.
constexpr double MaxFrames = 1e15;

/// So many intervals of difference between a video's length and its frames at one interval each are not rounding.
constexpr double MaxUnevenLength = 2;

/// An average rate so many times the rate that the timestamps step at is that of frames that share them.
constexpr double SharedTimestampsRate = 1.5;

/// Whether the three plane textures can hold such a picture. If not, it says why, whatever the log switches.
bool IsShowable(int pixelFormat, int width, int height) {
    const bool isPlanar420 = pixelFormat == AV_PIX_FMT_YUV420P || pixelFormat == AV_PIX_FMT_YUVJ420P;
    if (isPlanar420 && std::max(width, height) <= Texture::MaxSide) return true;
    const char* name = av_get_pix_fmt_name(static_cast<AVPixelFormat>(pixelFormat));
    DrovixLogConfig::LogRefusal(
        Module, fmt::format("Cannot show a picture of {} x {} in pixel format {}: encode the video as "
                            "yuv420p, with sides of less than {}",
                            width, height, name ? name : std::to_string(pixelFormat), Texture::MaxSide));
    return false;
}

}  // namespace

/// The opened file.
struct DrovixSoftwareDecoder::Container {
    std::optional<FFmpeg::MemorySource> BufferData;  ///< A stream reads the chunk table instead.
    FFmpeg::IoContext Io;
    FFmpeg::FormatContext Format;
};

/// Its video stream, and the codec for that.
struct DrovixSoftwareDecoder::Video {
    const AVStream& Stream;
    VideoPacketReader Reader;
    FFmpeg::CodecContext Codec;
    std::optional<StreamDemuxThread> Demuxer;  ///< Reads a stream in place of this thread.
    FFmpeg::Packet Packet = FFmpeg::NewPacket();
    FFmpeg::Frame Received = FFmpeg::NewFrame();  ///< Emptied by every attempt to receive, even one that fails.
    FFmpeg::Frame Picture = FFmpeg::NewFrame();
    bool IsDraining = false;
    /// Frames are numbered in the order they come. After a seek the first frame's timestamp tells, or the first
    /// packet's where the frame has none.
    std::optional<int64_t> NextIndex = 1;
    std::optional<int64_t> NextIndexOfPacket;
    /// The timestamps have started again since the last seek, as where two files are joined: the frames with those
    /// of frames met before are others.
    bool HasRestarted = false;
    /// The first and the last number of the frames decoded so far that have that timestamp, several where frames
    /// share one.
    struct Numbers {
        int64_t First = 0;
        int64_t Last = 0;
    };

    /// The timestamps of the frames decoded so far, so that a seek finds the frame of that number again, and the
    /// frame after a seek gets the number that it had.
    std::map<int64_t, Numbers> IndexAt;
    std::map<int64_t, int64_t> TimestampOf;
    /// Of the first frame, from which a video's times count, as it may come after the stream's start.
    std::optional<int64_t> FirstTimestamp;
    bool HasUnevenFrames = false;             ///< Frames do not all stay for one interval.
    std::optional<int64_t> PictureTimestamp;  ///< Of `Picture`, where it has one.
    std::optional<int64_t> LastTimestamp;     ///< Of the last frame, once decoding has come to the end.
};

DrovixSoftwareDecoder::DrovixSoftwareDecoder() = default;
DrovixSoftwareDecoder::~DrovixSoftwareDecoder() = default;

const AVFrame* DrovixSoftwareDecoder::VideoFrame() const {
    return _video ? _video->Picture.get() : nullptr;
}

int DrovixSoftwareDecoder::Init(ByteView file, int beginFrameIndex, bool syncDecodeFirstFrame, bool fastDecode) {
    InternalStop();
    _fastDecode = fastDecode;
    auto container = std::make_unique<Container>();
    container->Io = FFmpeg::NewIo(container->BufferData.emplace(file), MemoryIoBufferSize);
    const int result = OpenContainer(std::move(container));
    return result == 0 ? InternalPlay(beginFrameIndex, syncDecodeFirstFrame) : result;
}

int DrovixSoftwareDecoder::InitStreaming(int64_t totalFileSize, int chunkSize) {
    const ChunkLayout layout{totalFileSize, chunkSize};
    if (!layout.IsValid()) return 0;

    InternalStop();
    _streamContext = std::make_unique<StreamContext>(layout);
    DrovixLogConfig::Log(Module, fmt::format("流式模式初始化: totalSize={}, chunkSize={}, chunkCount={}", totalFileSize,
                                             chunkSize, layout.Count()));
    return 1;
}

int DrovixSoftwareDecoder::PrepareStreaming(int beginFrameIndex, bool syncDecodeFirstFrame, bool fastDecode) {
    _fastDecode = fastDecode;
    if (!_streamContext) {
        DrovixLogConfig::LogError(Module, "流式模式: FormatContext未初始化");
        return DecodeResult::NotOpen;
    }

    _streamContext->StopWaiting();
    auto container = std::make_unique<Container>();
    container->Io = FFmpeg::NewIo(*_streamContext, StreamIoBufferSize);
    const int result = OpenContainer(std::move(container));
    return result == 0 ? InternalPlay(beginFrameIndex, syncDecodeFirstFrame) : result;
}

int DrovixSoftwareDecoder::OpenContainer(std::unique_ptr<Container> container) {
    _video.reset();
    _container.reset();
    if (!container->Io) {
        DrovixLogConfig::LogError(Module, _streamContext ? "流式模式: 无法分配AVIO上下文" : "无法分配AVIO上下文");
        return AVERROR(ENOMEM);
    }
    if (const int result = FFmpeg::OpenInput(*container->Io, container->Format); result != 0) {
        DrovixLogConfig::LogError(
            Module, fmt::format("{}avformat_open_input failed: {}", _streamContext ? "流式模式: " : "", result));
        return result;
    }
    _container = std::move(container);
    return 0;
}

int DrovixSoftwareDecoder::InternalPlay(int beginFrameIndex, bool syncDecodeFirstFrame) {
    if (!_container) return DecodeResult::NotOpen;
    if (const int result = OpenVideo(); result != 0) return result;
    ReadTiming();

    if (beginFrameIndex > 1) SeekToFrame(beginFrameIndex);
    if (const int result = syncDecodeFirstFrame ? DecodeNextFrame() : 0; result != 0) {
        DrovixLogConfig::Log(Module, fmt::format("DecodeNextFrame ret: {}", result));
    }
    return 0;
}

int DrovixSoftwareDecoder::OpenVideo() {
    AVFormatContext& format = *_container->Format;
    avformat_find_stream_info(&format, nullptr);
    // FFmpeg makes do with what it could read, and would leave us with half an index or a wrong duration.
    if (IsStreamWaitingForData()) return AVERROR(EIO);

    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(&format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (index < 0 || !decoder) {
        DrovixLogConfig::LogError(Module, "videoCodec is null");
        return NoVideo;
    }
    const AVStream& stream = *format.streams[index];
    const AVCodecParameters& picture = *stream.codecpar;
    if (picture.format != AV_PIX_FMT_NONE && !IsShowable(picture.format, picture.width, picture.height)) {
        return UnsupportedPicture;
    }

    FFmpeg::CodecContext codec;
    int result = FFmpeg::NewDecoder(*decoder, stream, codec);
    codec->thread_count = 0;
    codec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    if (_fastDecode) codec->skip_loop_filter = AVDISCARD_ALL;
    if (result >= 0) result = avcodec_open2(codec.get(), decoder, nullptr);
    if (result < 0) {
        DrovixLogConfig::LogError(Module, fmt::format("avcodec_open2 failed: {}", result));
        return result;
    }
    _video.reset(new Video{stream, {format, stream}, std::move(codec)});
    if (_streamContext) _video->Demuxer.emplace(_video->Reader, *_streamContext);
    return 0;
}

void DrovixSoftwareDecoder::ReadTiming() {
    // The stream's rate, unless it is plainly that of fields rather than frames, as FFmpeg 7 reads a bare h264 stream:
    // the guess then takes the codec's.
    AVStream& stream = const_cast<AVStream&>(_video->Stream);
    AVRational rate = av_guess_frame_rate(_container->Format.get(), &stream, nullptr);
    // Where frames share their timestamps, they come faster than the timestamps step, and FFmpeg's guess of the rate
    // differs by version: the average rate counts every frame.
    const AVRational average = stream.avg_frame_rate;
    if (average.num > 0 && average.den > 0 && rate.num > 0 && rate.den > 0 &&
        av_q2d(average) > SharedTimestampsRate * av_q2d(rate)) {
        rate = average;
    }
    const double framesPerSecond = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    _frameInterval = framesPerSecond > 0 ? 1 / framesPerSecond : 0;
    _duration = std::max<int64_t>(_container->Format->duration, 0);
    _frameCount = _video->Stream.nb_frames;
    if (_frameCount <= 0) _frameCount = std::llround(std::min(framesPerSecond * _duration / AV_TIME_BASE, MaxFrames));

    // Frames that a file counts, at one interval each, fall short of or run past the length that it gives its video
    // where some stay longer or shorter than that.
    if (stream.nb_frames > 0 && stream.duration > 0 && _frameInterval > 0) {
        const double length = static_cast<double>(stream.duration) * av_q2d(stream.time_base);
        _video->HasUnevenFrames =
            std::abs(length - stream.nb_frames * _frameInterval) > MaxUnevenLength * _frameInterval;
    }
}

int DrovixSoftwareDecoder::DecodeNextFrame() {
    const std::scoped_lock lock(_codecLock);
    return _video ? DecodeNextFrameInternal() : DecodeResult::NotOpen;
}

int DrovixSoftwareDecoder::DecodeNextFrameInternal() {
    for (;;) {
        const int received = avcodec_receive_frame(_video->Codec.get(), _video->Received.get());
        if (received == 0) return AcceptFrame();
        if (received == AVERROR_EOF) {
            // After a frame since the last seek, the one at hand is the last.
            if (_video->NextIndex && _video->PictureTimestamp) _video->LastTimestamp = _video->PictureTimestamp;
            return DecodeResult::EndOfStream;
        }
        if (received != AVERROR(EAGAIN)) return received;
        if (_video->IsDraining) return DecodeResult::DrainStuck;
        if (const int failure = SendNextPacket(); failure != 0) return failure;
    }
}

int DrovixSoftwareDecoder::SendNextPacket() {
    const auto send = [this](const AVPacket* packet) {
        const int result = avcodec_send_packet(_video->Codec.get(), packet);
        return result >= 0 || result == AVERROR(EAGAIN);
    };

    AVPacket& packet = *_video->Packet;
    const int read = _video->Demuxer ? _video->Demuxer->Read(packet) : _video->Reader.Read(packet);
    if (_video->Demuxer && read == StreamDemuxThread::Stalled) return DecodeResult::NeedsData;
    if (read == AVERROR_EOF) {
        _video->IsDraining = true;
        return send(nullptr) ? 0 : DecodeResult::DrainFailed;
    }
    if (read != 0) return read;

    if (!_video->NextIndex && !_video->NextIndexOfPacket) {
        _video->NextIndexOfPacket = packet.dts == AV_NOPTS_VALUE ? 1 : FrameIndexAt(packet.dts);
    }
    const bool sent = send(&packet);
    av_packet_unref(&packet);
    return sent ? 0 : DecodeResult::BadPacket;
}

int DrovixSoftwareDecoder::AcceptFrame() {
    AVFrame& received = *_video->Received;
    if (!IsShowable(received.format, received.linesize[0], received.height)) return UnsupportedPicture;
    AVFrame& picture = *_video->Picture;
    av_frame_unref(&picture);
    av_frame_move_ref(&picture, &received);

    // The best guess stands in for a timestamp that a frame lacks, as where B-frames are stored without one. Where
    // there is none, as for the last of those, the frame comes an interval after the one before.
    int64_t timestamp = picture.best_effort_timestamp;
    if (timestamp == AV_NOPTS_VALUE && _video->NextIndex && _video->PictureTimestamp && _frameInterval > 0) {
        timestamp = *_video->PictureTimestamp + std::llround(_frameInterval / av_q2d(_video->Stream.time_base));
    }
    const bool isTimed = timestamp != AV_NOPTS_VALUE;
    // That of the frame before since the last seek; none is earlier than any.
    const int64_t previous =
        _video->NextIndex && _video->PictureTimestamp ? *_video->PictureTimestamp : int64_t{AV_NOPTS_VALUE};
    _video->PictureTimestamp = isTimed ? std::optional(timestamp) : std::nullopt;
    // A frame met before keeps its number, whatever the count since the last seek, which on uneven frames differs
    // from a number by its time. Frames that share a timestamp count on from the first of them. Once the timestamps
    // start again without a seek, the frames are new ones, counted on up to the next seek.
    int64_t index = _video->NextIndex.value_or(0);
    _video->HasRestarted = index != 0 && (_video->HasRestarted || (isTimed && timestamp < previous));
    const bool mayBeKnown = isTimed && previous != timestamp && !_video->HasRestarted;
    const auto known = mayBeKnown ? _video->IndexAt.find(timestamp) : _video->IndexAt.end();
    if (known != _video->IndexAt.end() && (index < known->second.First || index > known->second.Last)) {
        index = known->second.First;
    } else if (index == 0 && isTimed) {
        index = FrameIndexAt(timestamp);
    } else if (index == 0) {
        index = _video->NextIndexOfPacket.value_or(1);
    }
    if (isTimed && index == 1 && !_video->FirstTimestamp) _video->FirstTimestamp = timestamp;
    if (isTimed) {
        const auto [numbers, isNew] = _video->IndexAt.try_emplace(timestamp, Video::Numbers{index, index});
        // Only the frames right after the first of a timestamp share it; a later one that has it again starts anew.
        if (index == numbers->second.Last + 1) numbers->second.Last = index;
        if (isNew) _video->TimestampOf.try_emplace(index, timestamp);
    }
    if (isTimed && FrameIndexAt(timestamp) != index) _video->HasUnevenFrames = true;
    _decodedFrameIndex = index;
    _decodedFrameTime = isTimed ? SecondsAt(timestamp) : -1;
    _video->NextIndex = index + 1;
    _video->NextIndexOfPacket.reset();
    if (!std::exchange(_firstFrameDecoded, true)) _onFirstFrameDecoded();
    return DecodeResult::Frame;
}

int64_t DrovixSoftwareDecoder::Origin() const {
    return _video->FirstTimestamp.value_or(_video->Reader.StartTime());
}

double DrovixSoftwareDecoder::SecondsAt(int64_t timestamp) const {
    return av_q2d(_video->Stream.time_base) * static_cast<double>(av_sat_sub64(timestamp, Origin()));
}

int64_t DrovixSoftwareDecoder::FrameIndexAt(int64_t timestamp) const {
    if (_frameInterval <= 0) return 1;
    const double seconds = SecondsAt(timestamp);
    // The tenth of a frame makes up for timestamps that the container has rounded down.
    return static_cast<int64_t>(std::clamp(seconds / _frameInterval + 0.1, 0.0, MaxFrames)) + 1;
}

int64_t DrovixSoftwareDecoder::FrameAtTime(double seconds) const {
    const std::scoped_lock lock(_codecLock);
    if (!_video || _video->IndexAt.empty() || !(seconds >= 0)) return 0;
    // The rounding makes a time that was read name the frame that it was read of.
    constexpr double Rounding = 1e-6;
    const double ticks = std::floor(std::min(seconds / av_q2d(_video->Stream.time_base) + Rounding, MaxFrames));
    const auto& frames = _video->IndexAt;
    const auto after = frames.upper_bound(av_sat_add64(Origin(), static_cast<int64_t>(ticks)));
    if (after == frames.begin()) return after->second.First == 1 ? 1 : 0;
    // Of frames that share a timestamp, the last is on screen. A frame not yet decoded may lie between it and the next
    // one decoded.
    const auto [timestamp, numbers] = *std::prev(after);
    const bool isNext =
        after == frames.end() ? timestamp == _video->LastTimestamp : after->second.First == numbers.Last + 1;
    return isNext ? numbers.Last : 0;
}

bool DrovixSoftwareDecoder::HasUnevenFrames() const {
    const std::scoped_lock lock(_codecLock);
    return _video && _video->HasUnevenFrames;
}

void DrovixSoftwareDecoder::Seek(double ms) {
    SeekToTime(ms / 1000);
}

void DrovixSoftwareDecoder::SeekToFrame(int64_t frame) {
    // A frame met before is found by its own timestamp where its number does not follow from it.
    std::optional<double> knownTime;
    if (const std::scoped_lock lock(_codecLock); _video && frame > 1) {
        const auto known = _video->TimestampOf.find(frame);
        if (known != _video->TimestampOf.end() && FrameIndexAt(known->second) != frame) {
            knownTime = SecondsAt(known->second) + av_q2d(_video->Stream.time_base) / 2;
        }
    }
    // The middle of the frame lies safely between its own rounded timestamp and the next.
    SeekToTime(knownTime.value_or(frame > 1 ? (frame - 0.5) * _frameInterval : 0));
}

void DrovixSoftwareDecoder::SeekToTime(double seconds) {
    const std::scoped_lock lock(_codecLock);
    if (!_video) return;
    if (_video->Demuxer) {
        _video->Demuxer->Seek(seconds);
    } else {
        _video->Reader.Seek(seconds);
    }
    avcodec_flush_buffers(_video->Codec.get());
    _video->IsDraining = false;
    _video->NextIndex.reset();
    // Some demuxers move only when they read, and the player asks for the chunks around the new read position.
    if (_streamContext) SendNextPacket();
}

void DrovixSoftwareDecoder::CopyFrameDataToTextures(PlaneTextures textures) {
    if (!_video || textures.size() < PlaneCount) return;
    // While a frame is referenced the codec leaves it alone, so the one copy needed is the upload to the device.
    const std::shared_ptr<const AVFrame> frame = FFmpeg::Frame(av_frame_clone(_video->Picture.get()));
    if (!frame) return;
    for (int plane = 0; plane < PlaneCount; ++plane) {
        const size_t rows = plane == 0 ? frame->height : (frame->height + 1) / 2;
        const ByteView pixels(frame->data[plane], rows * std::max(frame->linesize[plane], 0));
        const auto& texture = textures[plane];
        if (texture && texture->Pixels().size() <= pixels.size()) texture->BorrowRawData(pixels, frame);
    }
}

void DrovixSoftwareDecoder::InternalStop() {
    const std::scoped_lock lock(_codecLock);
    _video.reset();
    _container.reset();
    _streamContext.reset();
}

void DrovixSoftwareDecoder::SetStreamMemoryLimit(int maxMemoryMB) {
    if (!_streamContext) return;
    const int maxChunks = _streamContext->SetMemoryLimit(maxMemoryMB);
    DrovixLogConfig::Log(Module, fmt::format("SetStreamMemoryLimit: {}MB -> maxChunks={}", maxMemoryMB, maxChunks));
}

bool DrovixSoftwareDecoder::WriteStreamChunk(int chunkIndex, ByteView data, int dataSize) {
    if (!_streamContext || dataSize <= 0 || dataSize > std::ssize(data)) return false;
    return _streamContext->WriteChunk(chunkIndex, data.first(dataSize));
}

bool DrovixSoftwareDecoder::IsStreamWaitingForData() const {
    return _streamContext && _streamContext->WaitingFor();
}

int64_t DrovixSoftwareDecoder::GetStreamWaitingPosition() const {
    return _streamContext ? _streamContext->WaitingFor().value_or(StreamContext::Gap()).Position : 0;
}

int DrovixSoftwareDecoder::GetStreamWaitingSize() const {
    return _streamContext ? _streamContext->WaitingFor().value_or(StreamContext::Gap()).Size : 0;
}

bool DrovixSoftwareDecoder::IsStreamChunkDownloaded(int chunkIndex) const {
    return _streamContext && _streamContext->HasChunk(chunkIndex);
}

int DrovixSoftwareDecoder::GetStreamChunksInMemory() const {
    return _streamContext ? _streamContext->ChunksInMemory() : 0;
}

int64_t DrovixSoftwareDecoder::GetStreamReadPosition() const {
    return _streamContext ? _streamContext->ReadPosition() : 0;
}
