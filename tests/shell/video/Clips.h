#pragma once

#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/scene/Asset.h"

struct AVFrame;

/// The clips that the build makes for these tests; CMakeLists.txt says what is in them.
namespace Clips {

Engine::Path PathOf(const std::string& name);
Engine::Bytes Read(const std::string& name);
std::shared_ptr<Engine::TextAsset> Load(const std::string& name);

/// The checksum of every frame of a clip, as the ffmpeg command decodes it. The extension of `name` is ignored.
std::vector<std::string> ExpectedChecksums(const std::string& name);

/// The timestamp of every frame in those checksums, in seconds from the first, or from the stream's start.
std::vector<double> ExpectedTimes(const std::string& name, bool fromFirst = true);

/// The same checksum: the MD5 of the three planes without their padding.
std::string Checksum(const AVFrame& frame);

/// The numbers from `first` to `last`.
std::vector<int64_t> Frames(int64_t first, int64_t last);

}  // namespace Clips
