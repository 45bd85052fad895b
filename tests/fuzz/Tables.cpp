// The data tables of the fish paths and tracks, which the content ships.

#include "Fuzz.h"
#include "shell/fish/FishTrackMgr.h"
#include "shell/fish/Path.h"

using namespace Engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    TableReader reader(Fuzz::Bytes(data + 1, size - 1), "fuzz");
    try {
        for (int row = 0; row < 64 && reader.Remaining() > 0; ++row) {
            if (data[0] % 2 == 0) {
                Fish::PathByte::DeserializePath(reader);
            } else {
                Fish::TrackByte::DeserializeTrack(reader);
            }
        }
    } catch (const Error&) {
    }
    return 0;
}
