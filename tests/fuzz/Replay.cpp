// Replays inputs through a fuzz target, as a test: each file given, or each file in each folder given.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    // A folder is listed in no fixed order. The set sorts the paths, so that runs go alike, and
    // drops a path given twice.
    std::set<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
                // Subfolders are not entered.
                if (entry.is_regular_file()) inputs.insert(entry.path());
            }
        } else {
            inputs.insert(argv[i]);
        }
    }
    for (const auto& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    // With nothing to replay the run fails, so that an empty folder cannot pass for a success.
    return inputs.empty() ? 1 : 0;
}
