#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Bytes.h"
#include "engine/base/Errors.h"

/// The entry point of every fuzz target: one input, which the target must survive without a fault or a leak.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace Fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline Engine::ByteView Bytes(const uint8_t* data, size_t size) {
    return {data, size};
}

}  // namespace Fuzz
