#pragma once

#include <string>
#include <vector>

#include "engine/base/Files.h"

namespace Tidepack {

/// A file to pack, and the path that it has in the archive.
struct BundleEntry {
    Engine::Path Source;
    std::string Name;
};

/// Writes the files into a zip archive. The same files give the same bytes, whatever their dates and permissions.
void WriteBundle(const Engine::Path& bundle, const std::vector<BundleEntry>& entries);

/// Combines every byte of a file with `key` by exclusive or.
void Scramble(const Engine::Path& file, uint8_t key);

}  // namespace Tidepack
