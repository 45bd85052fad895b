#pragma once

#include <string>
#include <vector>

#include "engine/base/Files.h"

namespace Tidepack {

/// Writes the files at `paths` below `root` into a zip archive. The same files give the same bytes, whatever their
/// dates and permissions.
void WriteBundle(const Engine::Path& bundle, const Engine::Path& root, const std::vector<std::string>& paths);

/// Combines every byte of a file with `key` by exclusive or.
void Scramble(const Engine::Path& file, uint8_t key);

}  // namespace Tidepack
