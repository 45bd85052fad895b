// Rewrites an MP4 file with the chunks of its media in reverse order, and its chunk offset tables to match: a valid
// file whose samples do not lie in ascending byte order. The media must lie in one 'mdat' box, as the ffmpeg command
// writes it.
//
//     reorder_chunks IN OUT

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

uint64_t ReadBig(const Bytes& file, size_t at, int size) {
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) {
        value = value << 8 | file.at(at + i);
    }
    return value;
}

void WriteBig(Bytes& file, size_t at, int size, uint64_t value) {
    for (int i = size - 1; i >= 0; --i, value >>= 8) {
        file.at(at + i) = static_cast<unsigned char>(value);
    }
}

/// Where one entry of a chunk offset table is, and how wide.
struct OffsetEntry {
    size_t At;
    int Size;
};

struct Layout {
    std::vector<OffsetEntry> Offsets;
    size_t MediaBegin = 0, MediaEnd = 0;
};

void Walk(const Bytes& file, size_t begin, size_t end, Layout& layout) {
    for (size_t at = begin; at + 8 <= end;) {
        uint64_t size = ReadBig(file, at, 4);
        const std::string_view type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        size_t header = 8;
        if (size == 1) {
            size = ReadBig(file, at + 8, 8);
            header = 16;
        }
        if (size == 0) size = end - at;
        if (size < header || at + size > end) throw std::runtime_error("a box runs past its parent");

        if (type == "moov" || type == "trak" || type == "mdia" || type == "minf" || type == "stbl") {
            Walk(file, at + header, at + size, layout);
        } else if (type == "stco" || type == "co64") {
            const int width = type == "stco" ? 4 : 8;
            const uint64_t count = ReadBig(file, at + header + 4, 4);
            for (uint64_t i = 0; i < count; ++i) {
                layout.Offsets.push_back({at + header + 8 + i * width, width});
            }
        } else if (type == "mdat") {
            layout.MediaBegin = at + header;
            layout.MediaEnd = at + size;
        }
        at += size;
    }
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc != 3) throw std::runtime_error("usage: reorder_chunks IN OUT");
    std::ifstream in(argv[1], std::ios::binary);
    const Bytes file{std::istreambuf_iterator<char>(in), {}};
    Layout layout;
    Walk(file, 0, file.size(), layout);

    std::ranges::sort(layout.Offsets, {},
                      [&](const OffsetEntry& entry) { return ReadBig(file, entry.At, entry.Size); });
    std::vector<uint64_t> starts;
    for (const OffsetEntry& entry : layout.Offsets) {
        starts.push_back(ReadBig(file, entry.At, entry.Size));
    }
    if (starts.size() < 2 || starts.front() < layout.MediaBegin || starts.back() >= layout.MediaEnd) {
        throw std::runtime_error("the file has fewer than two chunks, or they are not in its one mdat box");
    }

    // The chunk that was last comes first, and so on; the bytes before the first chunk stay where they were.
    Bytes out = file;
    uint64_t to = starts.front();
    for (size_t i = starts.size(); i-- > 0;) {
        const uint64_t end = i + 1 < starts.size() ? starts[i + 1] : layout.MediaEnd;
        std::copy(file.begin() + starts[i], file.begin() + end, out.begin() + to);
        WriteBig(out, layout.Offsets[i].At, layout.Offsets[i].Size, to);
        to += end - starts[i];
    }
    std::ofstream(argv[2], std::ios::binary).write(reinterpret_cast<const char*>(out.data()), out.size());
    std::cout << starts.size() << " chunks reordered\n";
    return 0;
} catch (const std::exception& error) {
    std::cerr << "reorder_chunks: " << error.what() << '\n';
    return 1;
}
