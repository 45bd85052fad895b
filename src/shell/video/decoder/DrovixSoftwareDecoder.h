/*
 * Decodes video with FFmpeg, fed either one whole file through Init or numbered chunks through
 * InitStreaming, PrepareStreaming and WriteStreamChunk. The player then asks for frames one at a
 * time with DecodeNextFrame, reads the index and time of the frame just decoded, and has its
 * planes copied into textures. Those calls may come from a decode thread as well as from the main
 * thread, which is why the codec has a mutex; the inline getters return their fields without
 * taking it.
 */
#pragma once

#include <mutex>

#include "shell/video/decoder/IDrovixDecoder.h"

class StreamContext;

/// The decoder on FFmpeg, for a file in memory or for a stream of chunks.
class DrovixSoftwareDecoder final : public IDrovixDecoder {
public:
    // Declared here and defined elsewhere, because the unique_ptr members hold types that are
    // incomplete in this header.
    DrovixSoftwareDecoder();
    ~DrovixSoftwareDecoder() override;

    Engine::Event<>& OnFirstFrameDecoded() override { return _onFirstFrameDecoded; }
    int64_t FrameCount() const override { return _frameCount; }
    double FrameInterval() const override { return _frameInterval; }
    std::string CodecName() const override { return {}; }
    int64_t Duration() const override { return _duration; }
    int64_t DecodedFrameIndex() const override { return _decodedFrameIndex; }
    double DecodedFrameTime() const override { return _decodedFrameTime; }
    int64_t FrameAtTime(double seconds) const override;
    bool HasUnevenFrames() const override;
    const AVFrame* VideoFrame() const override;
    bool IsLooping() const override { return _isLooping; }
    void SetIsLooping(bool isLooping) override { _isLooping = isLooping; }

    int Init(Engine::ByteView file, int beginFrameIndex = 1, bool syncDecodeFirstFrame = true,
             bool fastDecode = true) override;
    int InternalPlay(int beginFrameIndex = 1, bool syncDecodeFirstFrame = true) override;
    int DecodeNextFrame() override;
    void InternalStop() override;
    // Takes milliseconds, while FrameAtTime takes seconds: to reach second 1.5 the player passes
    // 1500.
    void Seek(double ms) override;
    void SeekToFrame(int64_t frame) override;
    // Decoding advances by calls to DecodeNextFrame, so a player that stops asking has already
    // paused it.
    void Pause(bool) override {}
    const std::atomic<int64_t>& GetDecodedFrameIndexRef() const override { return _decodedFrameIndex; }
    int GetDecoderStatus() const override { return 2; }
    void CopyFrameDataToTextures(PlaneTextures textures) override;
    void ApplyTextures(PlaneTextures) override {}  ///< The device uploads a changed texture when it is next drawn.

    int InitStreaming(int64_t totalFileSize, int chunkSize) override;
    int PrepareStreaming(int beginFrameIndex = 1, bool syncDecodeFirstFrame = true, bool fastDecode = true) override;
    void SetStreamMemoryLimit(int maxMemoryMB) override;
    bool WriteStreamChunk(int chunkIndex, Engine::ByteView data, int dataSize) override;
    bool IsStreamWaitingForData() const override;
    int64_t GetStreamWaitingPosition() const override;
    int GetStreamWaitingSize() const override;
    bool IsStreamChunkDownloaded(int chunkIndex) const override;
    int GetStreamChunksInMemory() const override;
    int64_t GetStreamReadPosition() const override;

    void Dispose() override { InternalStop(); }

private:
    struct Container;
    struct Video;

    int OpenContainer(std::unique_ptr<Container> container);
    int OpenVideo();
    void ReadTiming();
    int DecodeNextFrameInternal();
    int SendNextPacket();
    int AcceptFrame();
    int64_t FrameIndexAt(int64_t timestamp) const;
    int64_t Origin() const;
    double SecondsAt(int64_t timestamp) const;
    void SeekToTime(double seconds);

    Engine::Event<> _onFirstFrameDecoded;

    mutable std::mutex _codecLock;  ///< Held while decoding, seeking and closing, and while its notes are read.
    // Members are destroyed in reverse order: the video first, then the container, and the stream
    // context last.
    std::unique_ptr<StreamContext> _streamContext;
    std::unique_ptr<Container> _container;
    std::unique_ptr<Video> _video;

    int64_t _frameCount = 0;
    // In seconds, so 0.04 at 25 frames a second. At 0 the player takes frame times as they are,
    // without rounding them to steps.
    double _frameInterval = 0;
    int64_t _duration = 0;
    // Atomic, as a decode thread may write it while another thread reads it through
    // GetDecodedFrameIndexRef.
    std::atomic<int64_t> _decodedFrameIndex = 0;
    double _decodedFrameTime = -1;
    bool _firstFrameDecoded = false;
    bool _isLooping = false;
    bool _fastDecode = true;
};
