// A bundle: a zip archive, opened from memory and read by the names and sizes that a manifest could give.

#include "Fuzz.h"
#include "engine/assets/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const auto bundle = Engine::AssetBundle::LoadFromMemory(Engine::Bytes(data, data + size));
        bundle->Crc();
        for (const char* path : {"a", "a.json", "sea.png"}) {
            try {
                bundle->Read(path, 16);
            } catch (const Engine::Error&) {
            }
        }
    } catch (const Engine::Error&) {
    }
    return 0;
}
