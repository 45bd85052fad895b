#pragma once

#include <span>
#include <vector>

#include "engine/audio/Voice.h"
#include "engine/scene/Asset.h"

namespace Engine {

/// A sound in memory, from any file that FFmpeg decodes. A long one is finished by a worker, so that loading music
/// does not stall a frame; a source that plays it by then waits for that.
///
/// All the clips that are loaded at one time hold at most `BudgetMinutes` of sound together. A clip that would pass
/// that is refused, before it is decoded where its file says how long it lasts; one whose file does not say is cut
/// there once its first seconds have played.
class AudioClip final : public Asset {
public:
    static constexpr int LongestMinutes = 30;  ///< Of one clip.
    static constexpr int BudgetMinutes = 40;   ///< Of all of them.
    static constexpr int LowestRate = 8000;    ///< Samples a second: fewer is no real sound.

    /// The samples, in blocks of a second, of which only the last may be shorter. Nobody touches them but the decoder
    /// until `IsComplete`, and nobody changes them after.
    class Data {
    public:
        Data() = default;
        Data(const Data&) = delete;
        Data& operator=(const Data&) = delete;
        ~Data();

        size_t Count() const { return _count; }

        /// The samples from that one to the end of its block.
        std::span<const StereoSample> From(size_t position) const;

        /// For the decoder. Holds so many samples in all of the budget, for sound that is yet to come, or is a
        /// `FormatError` if they do not fit.
        void Reserve(int64_t samples);
        /// Appends within the budget, or is a `FormatError`.
        void Append(std::span<const StereoSample> samples);
        /// Gives back what is reserved beyond the samples.
        void Finish();

        std::atomic<bool> IsComplete = false;

    private:
        std::vector<std::vector<StereoSample>> _blocks;
        size_t _count = 0;
        int64_t _held = 0;  ///< Of the budget: the room in the blocks, or what is reserved, if more.
    };

    /// A file that holds no sound is a `FormatError`; so is one that is refused as above, or whose rate is below the
    /// lowest.
    explicit AudioClip(Bytes file);

    std::shared_ptr<const Data> Sound() const { return _data; }

private:
    std::shared_ptr<Data> _data = std::make_shared<Data>();
};

}  // namespace Engine
