/*
 * Decodes a sound file into blocks of stereo samples. The constructor decodes the first seconds on
 * the calling thread and leaves the rest of a longer sound to a worker, which shares the `Data`
 * with the clip. Every block is paid for from one atomic count of samples, which `Finish` and the
 * destructor of `Data` pay back into.
 */
#include "engine/audio/AudioClip.h"

#include <fmt/format.h>

#include "engine/audio/SoundReader.h"
#include "engine/base/Log.h"
#include "engine/base/WorkerPool.h"
#include "engine/scene/AssetSource.h"

namespace Engine {
namespace {

constexpr size_t ShortSound = 3 * SampleRate;
// A small file can describe days of silence.
constexpr size_t LongestSound = size_t{AudioClip::LongestMinutes} * 60 * SampleRate;
constexpr int64_t BudgetSamples = int64_t{AudioClip::BudgetMinutes} * 60 * SampleRate;
constexpr size_t BlockSamples = SampleRate;

/// The samples that all clips hold, or have reserved.
std::atomic<int64_t> heldSamples = 0;

// A failed exchange reloads `held`, so the limit is tested again with the new count. Two threads
// therefore cannot both take the last of the room.
bool TakeFromBudget(int64_t samples) {
    int64_t held = heldSamples;
    do {
        if (held + samples > BudgetSamples) return false;
    } while (!heldSamples.compare_exchange_weak(held, held + samples));
    return true;
}

void RequireWithinLongest(int64_t samples) {
    if (samples > static_cast<int64_t>(LongestSound)) {
        throw FormatError(fmt::format("its sound would last longer than {} minutes", AudioClip::LongestMinutes));
    }
}

// The order of the fields matters: `Source` refers to `File` and `Reader` to `Source`, so each
// must be built after the one it uses.
struct Decoding {
    explicit Decoding(Bytes file) : File(std::move(file)) {
        if (const int rate = Reader.StatedRate(); rate > 0 && rate < AudioClip::LowestRate) {
            throw FormatError(fmt::format("its sound has {} samples a second, and a real one has at least {}", rate,
                                          AudioClip::LowestRate));
        }
        RequireWithinLongest(Reader.StatedLength());
    }

    /// Answers whether the file has ended. A sound longer than the longest, or past the budget, is a `FormatError`.
    bool ReadUpTo(size_t count, AudioClip::Data& data) {
        // Whole pieces are appended, so the count may end somewhat above `count`.
        while (data.Count() < count) {
            Piece.clear();
            const bool goesOn = Reader.Read(Piece, LongestSound);
            // `Piece` starts empty each time, so the reader's own limit covers one piece only; the
            // total has to be checked here.
            RequireWithinLongest(static_cast<int64_t>(data.Count() + Piece.size()));
            data.Append(Piece);
            if (!goesOn) return true;
        }
        return false;
    }

    Bytes File;
    FFmpeg::MemorySource Source{File};
    SoundReader Reader{Source};
    std::vector<StereoSample> Piece;
};

std::shared_ptr<Asset> Import(AssetFile file) try {
    return std::make_shared<AudioClip>(std::move(file.Content));
} catch (const FormatError& error) {
    // Only the content was moved from, so `file.Origin` is still there for the message.
    throw FormatError(fmt::format("{} cannot be played: {}", file.Origin, error.what()));
}

const AssetImporter importer(typeid(AudioClip), Import);

}  // namespace

// This also pays back when the clip's constructor throws, since `_data` is destroyed then.
AudioClip::Data::~Data() {
    heldSamples -= _held;
}

// `position` must be less than `Count()`. Two and a half seconds in, this gives the second half of
// block 2.
std::span<const StereoSample> AudioClip::Data::From(size_t position) const {
    return std::span(_blocks[position / BlockSamples]).subspan(position % BlockSamples);
}

void AudioClip::Data::Append(std::span<const StereoSample> samples) {
    while (!samples.empty()) {
        // A multiple of the block size means that there is no block yet or that the last is full.
        // The budget is asked first, so a refusal allocates nothing.
        if (_count % BlockSamples == 0) {
            Reserve(static_cast<int64_t>(_count + BlockSamples));
            _blocks.emplace_back().reserve(BlockSamples);
        }
        std::vector<StereoSample>& block = _blocks.back();
        const size_t count = std::min(samples.size(), BlockSamples - block.size());
        block.insert(block.end(), samples.begin(), samples.begin() + count);
        samples = samples.subspan(count);
        _count += count;
    }
}

// With 10 s reserved and 4 s decoded, 6 s go back to the budget.
void AudioClip::Data::Finish() {
    if (!_blocks.empty()) _blocks.back().shrink_to_fit();
    heldSamples -= _held - static_cast<int64_t>(_count);
    _held = static_cast<int64_t>(_count);
}

// Takes only what is missing: a stated length reserved beforehand covers the blocks that `Append`
// asks for later.
void AudioClip::Data::Reserve(int64_t samples) {
    if (samples <= _held) return;
    if (!TakeFromBudget(samples - _held)) {
        throw FormatError(
            fmt::format("the sound of all the clips loaded would last longer than {} minutes", BudgetMinutes));
    }
    _held = samples;
}

AudioClip::AudioClip(Bytes file) {
    const auto decoding = std::make_shared<Decoding>(std::move(file));
    // A file that states no length gives 0, which reserves nothing; its blocks are then paid for
    // one by one.
    _data->Reserve(decoding->Reader.StatedLength());
    _data->IsComplete = decoding->ReadUpTo(ShortSound, *_data);
    if (_data->Count() == 0) throw FormatError("it holds no sound");
    if (_data->IsComplete) {
        _data->Finish();
        return;
    }

    // The worker captures the decoder and the samples but not `this`, so the clip may be freed
    // while it runs.
    WorkerPool::Submit([decoding, data = _data] {
        try {
            decoding->ReadUpTo(LongestSound, *data);
        } catch (const FormatError& error) {
            // Its first seconds played well, so it plays up to the limit.
            Log::Warning(
                fmt::format("A sound is cut after {:.1f} s: {}", 1.0 * data->Count() / SampleRate, error.what()));
        }
        // `Finish` may move the last block as it shrinks it, so it has to come before the flag
        // that lets readers in.
        data->Finish();
        data->IsComplete = true;
    });
}

}  // namespace Engine
