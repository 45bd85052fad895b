/*
 * Turns the frames of a video track into tightly packed RGBA pictures, one decoded frame to a
 * `Read`. A seek starts the track early and leaves a target; until a frame past that target turns
 * up, `Read` remembers the latest one it met and answers with nothing. At the end of the track an
 * answer without pixels closes the round, and the track goes back to 0 for the next one.
 */
#include "engine/media/PictureReader.h"

#include <memory>

#include "engine/base/Errors.h"
#include "engine/gfx/Texture.h"

namespace Engine {
namespace {

/// Containers find key frames by when they are decoded, which is up to this long before they are shown.
constexpr double ReorderSeconds = 0.25;

}  // namespace

MediaInfo PictureReader::Info() const {
    MediaInfo info{_track.Length(), _track.FrameRate(), _track.Stream().nb_frames,
                   _track.CountTracks(AVMEDIA_TYPE_AUDIO) > 0};
    // A container need not state its number of frames; 10 seconds at 25 frames a second then count
    // as 250.
    if (info.FrameCount <= 0) info.FrameCount = std::llround(info.Length * info.FrameRate);
    return info;
}

void PictureReader::Seek(double time) {
    _track.Seek(std::max(time - ReorderSeconds, 0.0));
    _target = time;
    _candidate = nullptr;
    _hasDecoded = false;
}

std::vector<DecodedPicture> PictureReader::Read() {
    const AVFrame* frame = _track.Next();
    _hasDecoded |= frame != nullptr;
    // With a target of 0.05 and frames at 0.00, 0.04 and 0.08, the first two become the candidate
    // in turn. The frame at 0.08 is past the target, so that answer holds two pictures: 0.04, then
    // 0.08.
    if (frame && _target && _track.FrameTime() <= *_target + FrameTimeTolerance) {
        _candidate.reset(av_frame_clone(frame));
        _candidateTime = _track.FrameTime();
        return {};
    }

    std::vector<DecodedPicture> pictures;
    if (const auto candidate = std::move(_candidate)) pictures.push_back(Convert(*candidate, _candidateTime));
    _target.reset();
    pictures.push_back(frame ? Convert(*frame, _track.FrameTime()) : EndRound());
    return pictures;
}

DecodedPicture PictureReader::EndRound() {
    if (_track.WasCutShort()) throw FormatError("it cannot be read to its end");
    // Without this, a track of which nothing decodes would yield one empty round after another.
    if (!_hasDecoded) throw FormatError("its frames cannot be decoded");
    // Where the length is unknown, the end lies one frame after the last: at 25 frames a second,
    // 3.96 gives 4.0.
    DecodedPicture end{.Time = _track.Length() > 0 ? _track.Length() : _track.FrameTime() + 1 / _track.FrameRate()};
    _track.Seek(0);
    _hasDecoded = false;
    return end;
}

DecodedPicture PictureReader::Convert(const AVFrame& frame, double time) {
    const int width = frame.width, height = frame.height;
    if (std::max(width, height) > Texture::MaxSide) throw FormatError("its picture is too large");
    _converter.reset(sws_getCachedContext(_converter.release(), width, height, static_cast<AVPixelFormat>(frame.format),
                                          width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!_converter) throw FormatError("its pixels are of an unknown kind");
    const int* colors = sws_getCoefficients(frame.colorspace);
    // Contrast and saturation are 16.16 fixed-point numbers, so this is 1.0.
    constexpr int Unchanged = 1 << 16;
    sws_setColorspaceDetails(_converter.get(), colors, frame.color_range == AVCOL_RANGE_JPEG, colors, 1, 0, Unchanged,
                             Unchanged);

    // The converter writes past the end of a row, so it gets padded ones.
    constexpr int Alignment = 64;
    // Rounds up to a multiple of 64: a width of 100 needs 400 bytes and gets 448.
    const int stride = (4 * width + Alignment - 1) / Alignment * Alignment;
    if (stride != _convertedStride || height != _convertedHeight) {
        // One row more than the picture has, and 64 bytes that `std::align` may skip to reach an
        // aligned start.
        _converted.assign(size_t{1} * stride * (height + 1) + Alignment, 0);
        _convertedStride = stride;
        _convertedHeight = height;
    }
    void* start = _converted.data();
    size_t space = _converted.size();
    auto* rows = static_cast<uint8_t*>(std::align(Alignment, space - Alignment, start, space));
    uint8_t* const planes[4] = {rows};
    const int strides[4] = {stride};
    sws_scale(_converter.get(), frame.data, frame.linesize, 0, height, planes, strides);

    DecodedPicture picture{time, {width, height}};
    picture.Pixels.reserve(size_t{4} * width * height);
    // Copies from the last row to the first, which turns the picture upside down, and leaves the
    // padding behind.
    for (int row = height - 1; row >= 0; --row) {
        const uint8_t* pixels = rows + size_t{1} * row * stride;
        picture.Pixels.insert(picture.Pixels.end(), pixels, pixels + 4 * width);
    }
    return picture;
}

}  // namespace Engine
