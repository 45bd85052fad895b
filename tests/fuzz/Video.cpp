// A video or sound file from memory: opened, and its first frames decoded.

#include "Fuzz.h"
#include "engine/codec/TrackReader.h"

using namespace Engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FFmpeg::MemorySource source(Fuzz::Bytes(data, size));
    for (const AVMediaType kind : {AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO}) {
        try {
            FFmpeg::TrackReader reader(source, kind);
            reader.Length();
            reader.FrameRate();
            for (int frame = 0; frame < 16 && reader.Next(); ++frame) {
            }
            reader.Seek(0.5);
            reader.Next();
        } catch (const Error&) {
        }
    }
    return 0;
}
