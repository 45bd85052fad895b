#pragma once

#include "engine/codec/FFmpeg.h"
#include "engine/media/MediaLocation.h"

namespace Engine {

/// The bytes of one video, for several demuxers on one thread. A remote one is fetched by ranges as it is read, and
/// only the parts read last are kept; a read waits until its bytes have arrived. An answer of a failed status is an
/// error that names the status.
class MediaInput {
public:
    /// Returns at once, and leaves a failure to the first read.
    static std::unique_ptr<MediaInput> Open(const MediaLocation& location);
    virtual ~MediaInput() = default;

    /// A reader with a position of its own, which must not outlive this.
    std::unique_ptr<FFmpeg::Source> NewCursor();

    /// Why a read has failed; otherwise empty.
    virtual std::string Error() const { return {}; }

    /// Makes a read that waits, and all later ones, fail. Any thread.
    virtual void Cancel() {}

private:
    class Cursor;

    /// These answer as `FFmpeg::Source` does.
    virtual int ReadAt(int64_t position, std::span<uint8_t> buffer) = 0;
    virtual int64_t Size() = 0;
};

}  // namespace Engine
