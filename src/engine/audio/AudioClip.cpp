#include "engine/audio/AudioClip.h"

#include <fmt/format.h>

#include "engine/audio/SoundReader.h"
#include "engine/base/WorkerPool.h"
#include "engine/scene/AssetSource.h"

namespace Engine {
namespace {

constexpr size_t ShortSound = 3 * SampleRate;
constexpr size_t LongestSound = 30 * 60 * SampleRate;  // A small file can describe days of silence.

struct Decoding {
    explicit Decoding(Bytes file) : File(std::move(file)) {}

    /// Answers whether the file has ended. A sound longer than the longest is a `FormatError`.
    bool ReadUpTo(size_t count, std::vector<StereoSample>& samples) {
        while (samples.size() < count) {
            if (!Reader.Read(samples, LongestSound)) return true;
        }
        return false;
    }

    Bytes File;
    FFmpeg::MemorySource Source{File};
    SoundReader Reader{Source};
};

std::shared_ptr<Asset> Import(AssetFile file) try {
    return std::make_shared<AudioClip>(std::move(file.Content));
} catch (const FormatError& error) {
    throw FormatError(fmt::format("{} cannot be played: {}", file.Origin, error.what()));
}

const AssetImporter importer(typeid(AudioClip), Import);

}  // namespace

AudioClip::AudioClip(Bytes file) {
    const auto decoding = std::make_shared<Decoding>(std::move(file));
    _data->IsComplete = decoding->ReadUpTo(ShortSound, _data->Samples);
    if (_data->Samples.empty()) throw FormatError("it holds no sound");
    if (_data->IsComplete) return;

    WorkerPool::Submit([decoding, data = _data] {
        try {
            decoding->ReadUpTo(LongestSound, data->Samples);
        } catch (const FormatError&) {
            // Its first seconds played well, so it plays up to the limit.
        }
        data->Samples.shrink_to_fit();
        data->IsComplete = true;
    });
}

}  // namespace Engine
