#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <functional>

#include "engine/base/Bytes.h"
#include "engine/base/CHandle.h"

/// What the decoders and players share of FFmpeg: owners for its handles, and a safe way to open bytes that came from
/// outside. Results are FFmpeg's own: negative for a failure. Keep this out of headers that others include.
namespace Engine::FFmpeg {

/// FFmpeg frees a handle through its address.
template <class T, void (*Free)(T**)>
void Release(T* handle) {
    Free(&handle);
}

/// Also frees the buffer, which the context may have replaced since it was made.
void ReleaseIo(AVIOContext* io);

using CodecContext = CHandle<AVCodecContext, Release<AVCodecContext, avcodec_free_context>>;
using FormatContext = CHandle<AVFormatContext, Release<AVFormatContext, avformat_close_input>>;
using Frame = CHandle<AVFrame, Release<AVFrame, av_frame_free>>;
using IoContext = CHandle<AVIOContext, ReleaseIo>;
using Packet = CHandle<AVPacket, Release<AVPacket, av_packet_free>>;

/// These throw `std::bad_alloc` rather than answer with null.
Frame NewFrame();
Packet NewPacket();

/// The bytes of a file, as a demuxer asks for them.
class Source {
public:
    virtual ~Source() = default;

    /// Fills the front of `buffer` from the current position. Answers with the count, `AVERROR_EOF` or an error.
    virtual int ReadPacket(std::span<uint8_t> buffer) = 0;

    /// As `lseek`, and `AVSEEK_SIZE` asks for the length. A position outside the file is `AVERROR(EINVAL)`.
    virtual int64_t SeekPacket(int64_t offset, int whence) = 0;

protected:
    /// `SeekPacket` for a file of `size` bytes whose cursor is `position`.
    static int64_t MoveCursor(int64_t& position, int64_t size, int64_t offset, int whence);
};

/// A whole file in memory, read in place. The bytes must outlive it.
class MemorySource final : public Source {
public:
    explicit MemorySource(ByteView file) : _file(file) {}

    int ReadPacket(std::span<uint8_t> buffer) override;
    int64_t SeekPacket(int64_t offset, int whence) override;

private:
    ByteView _file;
    int64_t _position = 0;
};

/// Reads `source`, which must outlive it, from the start. Null when memory is short.
IoContext NewIo(Source& source, int bufferSize);

/// Opens the container that `io` reads; `io` must outlive `format`, which is null after a failure. Only containers
/// that hold their media themselves are accepted, and whatever they say, no other file or address is opened.
int OpenInput(AVIOContext& io, FormatContext& format);

/// Call it after `seek` has sent `format` to the key frame of `stream` at or before `timestamp`, in the stream's time
/// base. A fragmented MP4 indexes only the fragments that it has read, so that reading from that key frame would skip
/// those between it and the target's: this reads where the seek has landed, and seeks to the time of each frame from
/// there, which reads their fragments, and then to `timestamp` again. Answers as `seek` does; a stream of sound, an
/// index of every frame and other containers are left alone.
int ReadFragmentsUpTo(AVFormatContext& format, const AVStream& stream, int64_t timestamp,
                      const std::function<int(int64_t)>& seek);

/// A context for `decoder`, filled from the stream's parameters and not yet opened.
int NewDecoder(const AVCodec& decoder, const AVStream& stream, CodecContext& context);

}  // namespace Engine::FFmpeg
