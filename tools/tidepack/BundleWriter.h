#pragma once

#include <string>
#include <vector>

#include "engine/base/Files.h"

namespace Tidepack {

/// What a file holds, and the path that it has in the archive.
struct BundleEntry {
    Engine::ByteView Content;
    std::string Name;
};

/// Writes the entries into a zip archive. The same entries give the same bytes.
void WriteBundle(const Engine::Path& bundle, const std::vector<BundleEntry>& entries);

/// Combines every byte of a file with `key` by exclusive or.
void Scramble(const Engine::Path& file, uint8_t key);

}  // namespace Tidepack
