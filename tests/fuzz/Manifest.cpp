// A package's manifest, as it arrives once its signature has held.

#include "engine/assets/Manifest.h"
#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const auto manifest = Engine::Manifest::Parse(Fuzz::Text(data, size));
        manifest->Write();
    } catch (const Engine::Error&) {
    }
    return 0;
}
