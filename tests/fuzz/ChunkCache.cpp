// The chunk files of a streamed video as a later start finds them on the disk: a stamp of last use, and chunks.

#include <fmt/format.h>
#include <unistd.h>

#include "Fuzz.h"
#include "shell/video/decoder/ChunkCache.h"

using namespace Engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Path base = std::filesystem::temp_directory_path() / fmt::format("fuzz-chunks-{}", getpid());
    const std::string_view input = Fuzz::Text(data, size);
    const size_t cut = input.find('\n');
    const ChunkCache cache(base, "https://cdn.example.com/intro.mp4", {.TotalSize = 100, .ChunkSize = 40}, "v1");
    std::filesystem::create_directories(cache.Folder());
    Files::Write(cache.Folder() / ".lastaccess", input.substr(0, cut));
    if (cut != input.npos) cache.Write(0, Fuzz::Bytes(data + cut + 1, size - cut - 1));
    cache.Probe();
    cache.Read(0);
    cache.Read(2);
    ChunkCache::Trim(base, 50);
    std::filesystem::remove_all(base);
    return 0;
}
