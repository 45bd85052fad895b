#pragma once

extern "C" {
#include <libswscale/swscale.h>
}

#include "engine/codec/TrackReader.h"
#include "engine/media/MediaDecoder.h"

namespace Engine {

/// Decodes the picture track of a file to RGBA, round after round. One thread at a time.
class PictureReader {
public:
    /// `source` must outlive it. Here and in `Read`, a file that cannot be played is a `FormatError`.
    explicit PictureReader(FFmpeg::Source& source) : _track(source, AVMEDIA_TYPE_VIDEO) {}

    MediaInfo Info() const;

    /// Decodes one frame, and answers with what that completes: nothing while it is on its way to the target of a seek.
    std::vector<DecodedPicture> Read();

    /// The next picture is the one that is seen at that time.
    void Seek(double time);

private:
    DecodedPicture Convert(const AVFrame& frame, double time);
    DecodedPicture EndRound();

    FFmpeg::TrackReader _track;
    CHandle<SwsContext, sws_freeContext> _converter;
    /// Padded rows of RGBA, aligned as the converter likes them. Outside FFmpeg, which takes no block of that size.
    Bytes _converted;
    int _convertedStride = 0;
    int _convertedHeight = 0;

    std::optional<double> _target;
    FFmpeg::Frame _candidate;  ///< The last frame at or before the target, so far.
    double _candidateTime = 0;
    bool _hasDecoded = false;
};

}  // namespace Engine
