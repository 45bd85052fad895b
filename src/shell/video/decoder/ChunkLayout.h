#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

/// How a file is cut into chunks of one size, of which only the last may be shorter.
struct ChunkLayout {
    int64_t TotalSize = 0;
    int ChunkSize = 1;

    /// False for an empty file, and for one with more chunks than an `int` can number with room to spare.
    bool IsValid() const {
        return TotalSize > 0 && ChunkSize > 0 && TotalSize / ChunkSize < std::numeric_limits<int>::max() / 2;
    }

    int Count() const { return EndOf(0, TotalSize); }
    bool Contains(int index) const { return index >= 0 && index < Count(); }
    int64_t StartOf(int index) const { return int64_t{index} * ChunkSize; }
    int SizeOf(int index) const { return static_cast<int>(std::min<int64_t>(ChunkSize, TotalSize - StartOf(index))); }

    /// The chunk that holds a byte. Positions outside the file count as its ends.
    int IndexAt(int64_t position) const { return static_cast<int>(Clamp(position) / ChunkSize); }

    /// One past the last chunk that a range of bytes touches.
    int EndOf(int64_t position, int64_t size) const {
        return static_cast<int>((Clamp(Clamp(position) + size) + ChunkSize - 1) / ChunkSize);
    }

private:
    int64_t Clamp(int64_t position) const { return std::clamp<int64_t>(position, 0, TotalSize); }
};
