// A picture: the update cover is an unsigned HTTP body, and content ships the rest.

#include "Fuzz.h"
#include "engine/gfx/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        Engine::Texture2D::FromPng(Fuzz::Bytes(data, size), "fuzz.png");
    } catch (const Engine::FormatError&) {
    }
    return 0;
}
