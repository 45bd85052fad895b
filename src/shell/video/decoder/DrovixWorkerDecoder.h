/*
 * Answers the decoder interface without reading any input. Opening a whole file succeeds: `Init`
 * and `InternalPlay` answer 0 and each decode step reports a frame, yet the frame index stays 0
 * and this class raises neither of its events. Streaming is refused from the first call on, and no
 * chunk is taken. Calls change just two things: the looping flag, and the frame, which `Dispose`
 * lets go.
 */
#pragma once

#include "shell/video/decoder/IDrovixDecoder.h"
#include "shell/video/decoder/PlayAlphaType.h"

/// Holds the place of the mini-game build's decoder, which works outside the engine. Every answer is fixed and its
/// frame stays empty, so a player runs with it and draws nothing.
class DrovixWorkerDecoder final : public IDrovixDecoder {
public:
    DrovixWorkerDecoder();

    Engine::Event<>& OnFirstFrameDecoded() override { return _onFirstFrameDecoded; }
    int64_t FrameCount() const override { return 0; }
    double FrameInterval() const override { return 0; }
    std::string CodecName() const override { return "worker_decoder"; }
    int64_t Duration() const override { return 0; }
    int64_t DecodedFrameIndex() const override { return _decodedFrameIndex; }
    // Null once `Dispose` has run; a later `Init` does not make the frame anew.
    const AVFrame* VideoFrame() const override { return _videoFrame.get(); }
    bool IsLooping() const override { return _isLooping; }
    void SetIsLooping(bool isLooping) override { _isLooping = isLooping; }

    int Init(Engine::ByteView, int = 1, bool = true, bool = true) override { return 0; }
    int InternalPlay(int = 1, bool = true) override { return 0; }
    // A caller that decodes until `EndOfStream` never gets there, as there is no last step.
    int DecodeNextFrame() override { return DecodeResult::Frame; }
    void InternalStop() override {}
    void Seek(double) override {}
    void SeekToFrame(int64_t) override {}
    void Pause(bool) override {}
    // The reference points into this object: it outlasts `Dispose`, but not the decoder itself.
    const std::atomic<int64_t>& GetDecodedFrameIndexRef() const override { return _decodedFrameIndex; }
    int GetDecoderStatus() const override { return 2; }
    void CopyFrameDataToTextures(PlaneTextures) override {}
    void ApplyTextures(PlaneTextures) override {}

    int InitStreaming(int64_t, int) override { return 0; }
    // With `IsStreamWaitingForData` false, -1 reads as a final failure: there is no missing chunk
    // to write before another try.
    int PrepareStreaming(int = 1, bool = true, bool = true) override { return -1; }
    void SetStreamMemoryLimit(int) override {}
    bool WriteStreamChunk(int, Engine::ByteView, int) override { return false; }
    bool IsStreamWaitingForData() const override { return false; }
    int64_t GetStreamWaitingPosition() const override { return 0; }
    int GetStreamWaitingSize() const override { return 0; }
    bool IsStreamChunkDownloaded(int) const override { return false; }
    int GetStreamChunksInMemory() const override { return 0; }
    int64_t GetStreamReadPosition() const override { return 0; }

    // `AVFrame` is only declared here, which is enough, because a shared pointer keeps the deleter
    // it was made with.
    void Dispose() override { _videoFrame.reset(); }

    Engine::Event<>& OnStreamPrepared() { return _onStreamPrepared; }
    int InternalRestart(Engine::ByteView /*file*/) { return 0; }
    const uint8_t* GetCurrentFrameDataPtr() const { return nullptr; }
    void GetCurrentFrameSize(int& width, int& height) const { width = height = 0; }
    bool WaitForStartComplete(double /*timeoutSeconds*/ = 5.0) { return true; }
    void SetTextureIds(PlaneTextures) {}
    bool StartStreaming(const std::string& /*url*/, int /*chunkSize*/, int /*initialDownloadSize*/,
                        int /*beginFrameIndex*/, bool /*fastDecode*/) {
        return false;
    }
    void SetStreamAlphaType(PlayAlphaType) {}
    void StopStreamingCleanup() {}

    static void ClearStreamCacheWC(int64_t /*maxSizeBytes*/ = 0) {}
    static std::string StreamCacheBasePathWC() { return {}; }
    static void SetStreamCacheBasePathWC(const std::string&) {}

private:
    Engine::Event<> _onFirstFrameDecoded;
    Engine::Event<> _onStreamPrepared;
    // Stays at 0, which stands for no frame, since frames count from 1.
    std::atomic<int64_t> _decodedFrameIndex = 0;
    std::shared_ptr<const AVFrame> _videoFrame;
    bool _isLooping = false;
};
