#pragma once

#include <array>
#include <mutex>

#include "engine/math/Vector.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "shell/video/decoder/IDrovixDecoder.h"
#include "shell/video/decoder/PlayAlphaType.h"
#include "shell/video/decoder/TaskGroup.h"

namespace Engine {
class Material;
}

class DecodeThread;
class StreamDownloadManager;

/// Plays a video from memory or from a URL: paces a decoder against the frame time, keeps the picture in three plane
/// textures, and loops or completes. A subclass puts the picture on a surface. There is no sound. Frames count from 1.
/// Main thread only, whether or not it decodes on a thread of its own.
///
/// Each frame is due at its own timestamp, counted from the first frame's, or from the frame shown after a seek or a
/// loop. A frame whose timestamp tells nothing, or goes back, as where two files are joined, is due one interval after
/// the one before, and begins a new count. A frame step shows one frame at most, so of frames that share a timestamp
/// each comes a step after the one before, and none puts off the frames after them.
class DrovixVideoDecoderBase : public Engine::Component {
public:
    using PlayAlphaType = ::PlayAlphaType;
    using VideoAsset = std::shared_ptr<Engine::TextAsset>;

    static constexpr int TextureCount = 3;

    /// How a picture's planes turn into colours, as the shaders take it: a picture format of the full range
    /// counts as full range though the frame leaves its range unsaid.
    struct PictureColours {
        Engine::Vector4 Coefficients{0.299f, 0.114f, 0, 0};  ///< The shares of red and of blue in luma.
        bool IsFullRange = false;

        static PictureColours Of(const AVFrame& frame);
        bool operator==(const PictureColours&) const = default;
    };

    /// Marks a mini-game build, in which `PlayVideo` takes the worker decoder.
    static bool IsWCGame;

    VideoAsset bytesFile;
    bool disableAutoSize = false;
    bool autoPlayOnStart = false;

    /// The end of a video that does not loop; the player is paused by then. With a decode thread it is raised on that
    /// thread, while the main thread waits for it and runs only what other threads post to it (`MainThread::Post`): a
    /// listener may stop, change or destroy the player, there or through a call that it posts and waits for.
    Engine::Event<> OnPlayCompleted;

    /// With a synchronous first frame it is raised twice: by the play call, and in the next frame.
    Engine::Event<> OnFirstFrameRendered;

    /// True, again and again, while a stream waits for data; false once when a frame is shown after that.
    Engine::Event<bool> OnBuffering;

    DrovixVideoDecoderBase();
    ~DrovixVideoDecoderBase() override;

    /// Plays `bytesFile`, or else `StreamUrl`, on a decode thread. Nothing happens while editing.
    void Play();

    /// Answers with 0, also when a video is playing already and is left alone; with -1 without a file or during
    /// destruction; or with the code of `IDrovixDecoder::Init`, after which the player is idle.
    int PlayVideo(VideoAsset fileData, PlayAlphaType playAlpha, bool multithreadedDecode, int beginFrameIndex = 1,
                  bool syncDecodeFirstFrame = true, bool fastDecode = true);

    /// The same, with log lines.
    int PlayVideoSync(VideoAsset fileData, PlayAlphaType playAlpha, bool multithreadedDecode, int beginFrameIndex = 1,
                      bool syncDecodeFirstFrame = true, bool fastDecode = true);

    /// Yields what `PlayVideo` would answer. It goes on if the task is dropped. A stop, another play or destruction
    /// cancels the set-up, which then yields -1.
    Engine::Task<int> PlayStreamVideo(std::string url, PlayAlphaType playAlpha, bool multithreadedDecode,
                                      int beginFrameIndex = 1, bool syncDecodeFirstFrame = true,
                                      bool fastDecode = true);

    /// These stop what is playing first, and tell whether the new video has started.
    bool ChangeVideo(VideoAsset fileData, PlayAlphaType playAlpha, bool multithreadedDecode, int beginFrameIndex = 1,
                     bool syncDecodeFirstFrame = true, bool fastDecode = true);
    bool ChangeVideoSync(VideoAsset fileData, PlayAlphaType playAlpha, bool multithreadedDecode,
                         int beginFrameIndex = 1, bool syncDecodeFirstFrame = true, bool fastDecode = true);
    Engine::Task<bool> ChangeStreamVideo(std::string url, PlayAlphaType playAlpha, bool multithreadedDecode,
                                         int beginFrameIndex = 1, bool syncDecodeFirstFrame = true,
                                         bool fastDecode = true);

    /// Frees the decoder and hides the surface; the textures stay. Only `StopVideoSync` also stops while editing.
    void Stop();
    void StopVideoSync();

    void Pause();
    void Resume();

    /// Switching it on also resumes a player that is paused or has completed.
    void SetLooping(bool isLooping);

    /// Every play call sets these anew, to its begin frame and the frame count. An end of 0 or less, or at the frame
    /// count or past it, where the frames have an interval, is the video's own: where its stream ends, since the
    /// count that a file tells is a guess, short of the frames of two files joined.
    void SetLoopingFrame(int64_t beginFrame, int64_t endFrame);

    void SetPlaySpeed(float speed) { _playSpeed = speed; }

    /// Playback goes on at the key frame at or before the target.
    void Seek(double ms);
    void SeekToFrame(int64_t frame);

    /// The same, and the chunks there are asked for at once.
    void StreamSeek(double ms);
    void StreamSeekToFrame(int64_t frameIndex);

    /// Shows exactly that frame now, also while paused, and counts its time on screen from now. It decodes all frames
    /// from the key frame on, or as many as a stream has. With a decode thread it is `SeekToFrame`.
    void ShowFrame(int64_t frame);

    /// Shows, as `ShowFrame` does, the frame on screen `seconds` after the first. Past the frames decoded so far, it
    /// decodes from the key frame before that time up to the frame after it, and then shows the one before. With a
    /// decode thread, or in a stream that lacks the data, playback goes on at that key frame.
    void ShowFrameAt(double seconds);

    static void ClearStreamCache(int64_t maxSizeBytes = 0);

    PlayAlphaType AlphaType() const { return _alphaType; }
    /// Makes the material anew, also for the type that it has, which resets the chroma-key settings.
    virtual void SetAlphaType(PlayAlphaType alphaTypeValue);
    void SetAlphaTypeIfDifferent(PlayAlphaType alphaTypeValue);

    const std::string& StreamUrl() const { return _streamUrl; }
    void SetStreamUrl(std::string url) { _streamUrl = std::move(url); }
    bool DisableAutoSize() const { return disableAutoSize; }
    void SetDisableAutoSize(bool disable) { disableAutoSize = disable; }

    /// True from a play call to a stop, also while paused or completed.
    bool IsPlaying() const { return _isPlaying; }
    bool IsPause() const { return _isPause; }
    bool IsLooping() const { return _isLooping; }
    int64_t LoopBeginFrameIndex() const { return _loopBeginFrameIndex; }
    int64_t LoopEndFrameIndex() const { return _loopEndFrameIndex; }
    int64_t PlayFrameIndex() const { return _playFrameIndex; }  ///< Of the frame last shown.
    /// Where the frame last shown falls in the video, in seconds from its first; negative where nothing tells.
    double PlayFrameTime() const { return _playFrameTime; }
    /// The frame on screen `seconds` after the first, by the frames decoded so far; 0 where they do not tell.
    int64_t FrameAt(double seconds) const { return _decoder ? _decoder->FrameAtTime(seconds) : 0; }
    /// Whether frames do not all stay for one interval, as far as the file and the frames decoded so far tell.
    bool HasUnevenFrames() const { return _decoder && _decoder->HasUnevenFrames(); }
    int64_t FrameCount() const { return _frameCount; }  ///< As the file tells it: the video may have more or fewer.
    double FrameInterval() const { return _frameInterval; }  ///< Seconds.
    int64_t Duration() const { return _duration; }           ///< Microseconds.
    int VideoWidth() const { return _videoWidth; }           ///< With the padding of the rows.
    int VideoValidWidth() const { return _videoValidWidth; }
    int VideoHeight() const { return _videoHeight; }

    /// The decoder's frame, or null. A decode thread may be writing to it at any time outside `DisplayFrame`.
    const AVFrame* VideoFrame() const { return _decoder ? _decoder->VideoFrame() : nullptr; }

protected:
    /// In the order of `PlayAlphaType`.
    using ShaderNames = std::array<const char*, 4>;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// Runs on the thread that decodes.
    virtual void OnFirstFrameDecodedCallback() { _pendingFirstFrameCallback = true; }
    virtual void HandleFirstFrameDecoded();
    virtual void InitTextures();
    virtual void DisplayFrame(bool applyImmediately = true);
    virtual void DisplayFrameApply();

    virtual void OnEnableRenderTarget() = 0;
    virtual void OnDisableRenderTarget() = 0;
    virtual void OnUpdateRenderTargetSize() = 0;

    /// The textures are new.
    virtual void OnInitMaterial() = 0;

    /// The textures are the same, but they are to be drawn in another way.
    virtual void OnUpdateMaterial() = 0;

    /// The material that draws the frames now, or null where there is none.
    virtual std::shared_ptr<Engine::Material> ShownMaterial() const { return nullptr; }

    bool HasTextures() const { return _textures[0] != nullptr; }

    /// Whether the frame to show next, or the end, is decoded and waits only for its time.
    bool IsNextFrameDecoded() const { return !_decodeThread || _hasFrameReady || _hasEnded; }

    /// The share of a texture's row that holds picture; 1 before the first.
    float ValidWidthRatio() const;

    /// A material for the textures, from the shader of the alpha type.
    std::shared_ptr<Engine::Material> NewMaterial(const ShaderNames& shaders) const;

    /// Gives the material the matrix and range of the frames.
    void SetColours(Engine::Material& material) const;

    std::array<std::shared_ptr<Engine::Texture2D>, TextureCount> _textures;  ///< Y, U and V.

private:
    ENGINE_REFLECTABLE;

    static constexpr std::string_view LogModule = "VideoDecoderBase";

    struct PlayOptions {
        PlayAlphaType Alpha;
        bool Multithreaded;
        int BeginFrameIndex;
        bool SyncFirstFrame;
        bool FastDecode;
    };

    enum class Decoded { Frame, NeedsData, Nothing };

    bool RefusesToPlay(std::string_view warning) const;
    void BeginSetUp(std::unique_ptr<IDrovixDecoder> decoder, const PlayOptions& options);
    void BeginPlaying(const PlayOptions& options);
    void InternalStop();
    void InternalStopSync();
    void ReleaseDecoder();

    /// Seeks to where decoding comes to that frame. Without a decode thread.
    void SeekBefore(int64_t frame);
    /// Decodes up to that frame, and shows it.
    void DecodeAndShow(int64_t frame);
    void StepOnMainThread();
    void StepWithDecodeThread(bool holdsFrame);
    /// Decodes the frame to show next, without a decode thread.
    Decoded DecodeAhead();
    /// Whether the frame shown is the last that the file counts, or after it, where that is where a video ends.
    bool IsPastFrameCount() const;
    /// Whether the next frame, if it has been decoded, or else the end is due.
    bool IsFrameDue(bool hasNextFrame) const { return _timeAccumulated >= DueTime(hasNextFrame); }
    /// How long after the frame shown was due the next one is, or the end.
    double DueTime(bool hasNextFrame) const;
    /// When the decoded frame is due, in seconds after the frame at `_anchorTime`, as far as its timestamp tells.
    std::optional<double> OffsetOfDecodedFrame() const;
    void CountFromShownFrame();
    void DropLag(bool holdsFrame);
    void ShowDueFrame();
    void CompleteIfEnded();
    bool HasPicture() const;
    bool TexturesFit(const AVFrame& frame) const;

    bool DecodeThreadFunction();
    void WakeDecodeThread();
    Decoded DecodeNext();
    bool IsAtLoopEnd() const;
    void Reposition(const std::function<void()>& seek);

    // Streaming, in DrovixVideoStreaming.cpp.
    Engine::Task<int> SetUpStream(std::string url, PlayOptions options);
    Engine::Task<int> OpenStream(std::string url, PlayOptions options);
    Engine::Task<int> PrepareWithMissingChunks(PlayOptions options);
    void OnChunkDownloaded(int chunkIndex, Engine::ByteView data, int dataSize);
    void CleanupStreamResources();
    void FeedDecodeThread();
    bool HasReadWindow();
    void HandleStreamBuffering();
    /// Once the file on the server has changed, plays the new one from the start.
    bool PlaysAgainIfTheFileHasChanged();
    void SetBuffering(bool isBuffering);
    bool TakeBufferingRequestTurn();
    void RequestChunks(int first, int count);
    void SeekInStream(const std::function<void()>& seek);
    void ResetDecodeStateAfterSeek();
    void DownloadAroundActualReadPos();

    std::string _streamUrl;
    VideoAsset _playingFile;  ///< The decoder reads it in place, whatever becomes of `bytesFile`.
    std::unique_ptr<IDrovixDecoder> _decoder;

    double _timeAccumulated = 0;  ///< Seconds since the frame shown was due.
    double _anchorTime = -1;      ///< `PlayFrameTime` of the frame from which the frames' times count; negative: none.
    double _shownOffset = 0;      ///< When the frame shown was due, in seconds after that frame.
    double _frameInterval = 0;
    float _playSpeed = 1;
    int64_t _duration = 0;
    int64_t _frameCount = 0;
    int64_t _playFrameIndex = 0;
    double _playFrameTime = -1;
    int _videoWidth = 0;
    int _videoHeight = 0;
    int _videoValidWidth = 0;
    PlayAlphaType _alphaType = PlayAlphaType::None;
    PlayAlphaType _lastAppliedAlphaType = PlayAlphaType::None;
    PictureColours
        _colours;  ///< Those of the frame last shown; a file that says nothing is BT.601 in the limited range.
    bool _needInitTexture = true;
    bool _needApplyTexture = false;
    bool _isPlaying = false;
    bool _isDestroying = false;
    /// Without a decode thread: the decoder's frame is the next to show, and waits for its time.
    bool _holdsNextFrame = false;
    /// Without a decode thread: the decoder has come to the end, which the last frame shown waits for.
    bool _endWaitsForShownFrame = false;

    std::atomic<bool> _isPause = false;
    std::atomic<bool> _isLooping = true;
    std::atomic<int64_t> _loopBeginFrameIndex = -1;
    std::atomic<int64_t> _loopEndFrameIndex = -1;
    std::atomic<bool> _pendingFirstFrameCallback = false;

    /// The one slot between the threads. While it is set the decoder's frame is the main thread's, else the other's.
    std::atomic<bool> _hasFrameReady = false;

    /// There is no frame to come, and the main thread is to complete the video.
    std::atomic<bool> _hasEnded = false;

    /// Makes a decode step and a seek exclude each other, with all that they note. It guards the next three.
    std::mutex _decodeMutex;
    bool _hasSought = false;      ///< The decoded frame no longer tells where the decoder is.
    bool _isLoopSeeking = false;  ///< It has gone back to the loop's begin, and no frame has come of that yet.
    int _errorsInARow = 0;

    std::unique_ptr<StreamDownloadManager> _streamDownloadManager;  ///< Only in streaming mode.
    std::optional<double> _streamLastBufferingRequestTime;
    bool _isBuffering = false;
    std::atomic<bool> _streamThreadNeedsData = false;
    std::atomic<int64_t> _streamThreadBufferingPos = 0;

    // These use all of the above, so they go first.
    TaskGroup _streamSetUp;
    PlayOptions _streamOptions{};  ///< Those of the stream being played.
    TaskGroup _streamReports;      ///< Tasks that only log how another has ended.
    std::shared_ptr<DecodeThread> _decodeThread;
};
