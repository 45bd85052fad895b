#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Delegate.h"

struct AVFrame;

namespace Engine {
class Texture2D;
}

/// What `IDrovixDecoder::DecodeNextFrame` answers. Any other negative number is an error of FFmpeg's.
namespace DecodeResult {

constexpr int NotOpen = -1;
constexpr int Frame = 0;
constexpr int DrainStuck = 1;
constexpr int DrainFailed = 2;
constexpr int BadPacket = 3;
constexpr int EndOfStream = 4;
constexpr int NeedsData = 10;  ///< A chunk of the stream is missing. Write it and call again: no frame is lost.

}  // namespace DecodeResult

/// Decodes one video file, frame by frame and with no notion of time. Open it with `Init`, or with `InitStreaming`,
/// chunk writes and `PrepareStreaming`. Frames count from 1.
///
/// It is opened and stopped on the main thread. In between, one other thread may decode; whoever uses the frame must
/// keep that thread from decoding meanwhile.
class IDrovixDecoder {
public:
    /// Y, U and V: one byte a pixel, as wide as the frame's padded rows.
    using PlaneTextures = std::span<const std::shared_ptr<Engine::Texture2D>>;

    virtual ~IDrovixDecoder() = default;

    /// Raised once, on the thread that decodes. A listener must not call the decoder.
    virtual Engine::Event<>& OnFirstFrameDecoded() = 0;

    /// 0 when it is not known, as are the interval and the duration.
    virtual int64_t FrameCount() const = 0;
    virtual double FrameInterval() const = 0;  ///< Seconds.
    virtual std::string CodecName() const = 0;
    virtual int64_t Duration() const = 0;  ///< Microseconds.
    virtual int64_t DecodedFrameIndex() const = 0;

    /// Where the decoded frame falls in the video, in seconds from its first; negative where nothing tells.
    virtual double DecodedFrameTime() const { return -1; }

    /// The frame decoded so far that is on screen `seconds` after the first: the last to begin at or before then,
    /// where the one after it has been decoded too, or it is the last. 0 where the frames decoded so far do not tell.
    virtual int64_t FrameAtTime(double /*seconds*/) const { return 0; }

    /// Whether frames do not all stay for one interval: as the file's frame count and length tell, or as a frame
    /// decoded so far whose number is not its time in intervals.
    virtual bool HasUnevenFrames() const { return false; }

    /// The last picture, 8-bit planar 4:2:0. Its line sizes are 0 before the first; null while nothing is open.
    virtual const AVFrame* VideoFrame() const = 0;

    virtual bool IsLooping() const = 0;
    virtual void SetIsLooping(bool isLooping) = 0;

    /// Opens a file that the caller keeps in memory until the decoder is stopped. Answers with 0, with 1 when it holds
    /// no video that can be decoded, or with FFmpeg's error. `fastDecode` skips the loop filter.
    virtual int Init(Engine::ByteView file, int beginFrameIndex = 1, bool syncDecodeFirstFrame = true,
                     bool fastDecode = true) = 0;

    /// The second half of opening, which `Init` and `PrepareStreaming` call: finds the video and sets up its codec.
    virtual int InternalPlay(int beginFrameIndex = 1, bool syncDecodeFirstFrame = true) = 0;

    /// Answers with a `DecodeResult`.
    virtual int DecodeNextFrame() = 0;

    virtual void InternalStop() = 0;

    /// Decoding goes on at the key frame at or before the target.
    virtual void Seek(double ms) = 0;
    virtual void SeekToFrame(int64_t frame) = 0;

    virtual void Pause(bool pause) = 0;
    virtual const std::atomic<int64_t>& GetDecodedFrameIndexRef() const = 0;
    virtual int GetDecoderStatus() const = 0;

    /// The textures keep the picture, whatever the decoder does next. One that is missing, or larger than its plane, is
    /// passed over.
    virtual void CopyFrameDataToTextures(PlaneTextures textures) = 0;
    virtual void ApplyTextures(PlaneTextures textures) = 0;

    /// Makes the empty chunk table of a stream. Answers with 1, or with 0 for sizes that make no sense.
    virtual int InitStreaming(int64_t totalFileSize, int chunkSize) = 0;

    /// Opens the stream, and answers as `Init` does. After a failure with `IsStreamWaitingForData` set, write the
    /// missing chunk and call it again.
    virtual int PrepareStreaming(int beginFrameIndex = 1, bool syncDecodeFirstFrame = true, bool fastDecode = true) = 0;

    /// Beyond the limit, which is never below 32 chunks, those used longest ago are dropped. 0 for no limit.
    virtual void SetStreamMemoryLimit(int maxMemoryMB) = 0;

    /// Copies the first `dataSize` bytes, or as many of them as belong to that chunk.
    virtual bool WriteStreamChunk(int chunkIndex, Engine::ByteView data, int dataSize) = 0;

    /// Whether the last open, seek or decode step missed bytes; and the read that could not be served.
    virtual bool IsStreamWaitingForData() const = 0;
    virtual int64_t GetStreamWaitingPosition() const = 0;
    virtual int GetStreamWaitingSize() const = 0;

    virtual bool IsStreamChunkDownloaded(int chunkIndex) const = 0;
    virtual int GetStreamChunksInMemory() const = 0;
    virtual int64_t GetStreamReadPosition() const = 0;

    /// Frees all that it holds, as destroying it does.
    virtual void Dispose() = 0;
};
