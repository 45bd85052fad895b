/*
 * Reads the test clips and the tables of their expected frames, and computes the same checksum for
 * a decoded frame, so that a test can compare a decoder with the ffmpeg command frame by frame.
 * Both table readers parse the .md5 file beside the clip, where lines that start with # are
 * headers and the others, split by commas, stand for one frame each.
 */
#include "Clips.h"

#include <numeric>

#include "engine/base/Crypto.h"
#include "engine/base/Text.h"
#include "engine/codec/FFmpeg.h"

using namespace Engine;

namespace Clips {

Path PathOf(const std::string& name) {
    return Path(CLIP_FOLDER) / name;
}

Bytes Read(const std::string& name) {
    return Files::ReadBytes(PathOf(name));
}

std::shared_ptr<TextAsset> Load(const std::string& name) {
    return std::make_shared<TextAsset>(Read(name));
}

std::vector<std::string> ExpectedChecksums(const std::string& name) {
    const std::string table = Files::ReadText(PathOf(name).replace_extension("md5"));
    std::vector<std::string> checksums;
    for (const std::string_view line : Split(table, '\n')) {
        if (!line.empty() && !line.starts_with('#')) checksums.emplace_back(Trim(Split(line, ',').back()));
    }
    return checksums;
}

std::vector<double> ExpectedTimes(const std::string& name, bool fromFirst) {
    const std::string table = Files::ReadText(PathOf(name).replace_extension("md5"));
    double timeBase = 0;
    std::vector<double> times;
    for (const std::string_view line : Split(table, '\n')) {
        if (line.starts_with("#tb 0:")) {
            // The text after the six characters "#tb 0:" is a fraction: with 1/1000, a timestamp
            // of 40 becomes 0.04 seconds. This header has to come before the frames, whose times
            // are multiplied as they are read.
            const std::vector<std::string_view> fraction = Split(Trim(line.substr(6)), '/');
            timeBase = std::stod(std::string(fraction.at(0))) / std::stod(std::string(fraction.at(1)));
        } else if (!line.empty() && !line.starts_with('#')) {
            times.push_back(std::stod(std::string(Trim(Split(line, ',').at(2)))) * timeBase);
        }
    }
    const double first = times.empty() || !fromFirst ? 0 : times.front();
    for (double& time : times)
        time -= first;
    return times;
}

std::string Checksum(const AVFrame& frame) {
    Crypto::Hasher hasher(Crypto::Hasher::Algorithm::Md5);
    for (int plane = 0; plane < 3; ++plane) {
        // The second and third planes have half the width and height: a 192x128 frame has 96x64
        // there. Rows are stepped by linesize, which may exceed the width.
        const int shift = plane > 0;
        for (int row = 0; row < frame.height >> shift; ++row) {
            hasher.Add({frame.data[plane] + row * frame.linesize[plane], static_cast<size_t>(frame.width >> shift)});
        }
    }
    return Crypto::ToHex(hasher.Finish());
}

std::vector<int64_t> Frames(int64_t first, int64_t last) {
    // Both ends are included: 3 to 5 gives 3, 4, 5, and 0 to -1 gives none.
    std::vector<int64_t> frames(last - first + 1);
    std::iota(frames.begin(), frames.end(), first);
    return frames;
}

}  // namespace Clips
