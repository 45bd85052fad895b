#pragma once

#include "engine/codec/FFmpeg.h"

namespace Engine::FFmpeg {

/// A picture holds at most as many pixels as one of this size, whatever its shape: it takes several times its RGBA
/// size while it is decoded, converted, queued and shown. Decoders refuse a larger one before they allocate for it.
constexpr int MaxPictureWidth = 4096, MaxPictureHeight = 2160;

/// Decodes the picture or the sound of a file, frame by frame. Times are seconds from the start of the file.
/// One thread at a time.
class TrackReader {
public:
    /// `source` must outlive it. A file that cannot be opened, or has no such track, is a `FormatError`; so is a
    /// picture track whose pictures are larger than the most.
    TrackReader(Source& source, AVMediaType kind);

    const AVStream& Stream() const { return *_stream; }

    /// Of the whole file; 0 when it does not tell.
    double Length() const;
    int CountTracks(AVMediaType kind) const;

    /// The next frame, valid until the next call; null at the end. Damaged packets are skipped.
    const AVFrame* Next();

    /// When the frame that `Next` last gave is due.
    double FrameTime() const { return _frameTime; }

    /// Frames a second of a picture track, as far as the file tells.
    double FrameRate() const;

    /// Goes to a key frame at or before that time, if the container allows; and otherwise to the start.
    void Seek(double time);

    /// Whether the last end was a failure to read, as against the end of the file.
    bool WasCutShort() const { return _io->error < 0 && _io->error != AVERROR_EOF; }

private:
    void Open();
    void FindStreamInfo();
    void Feed();
    double Origin() const;

    Source& _source;
    AVMediaType _kind;
    IoContext _io;
    FormatContext _format;
    CodecContext _codec;
    AVStream* _stream = nullptr;
    Packet _packet = NewPacket();
    Frame _frame = NewFrame();
    double _frameTime = 0;
    double _nextTime = 0;  ///< For frames that carry no time of their own.
    bool _isDraining = false;
};

}  // namespace Engine::FFmpeg
