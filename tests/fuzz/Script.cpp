// A script of the app's --script option.

#include <fmt/format.h>
#include <unistd.h>

#include "Fuzz.h"
#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The process id keeps fuzzers that run side by side out of each other's file; within one
    // process each input overwrites the last.
    static const Engine::Path file = std::filesystem::temp_directory_path() / fmt::format("fuzz-{}.script", getpid());
    Engine::Files::Write(file, Fuzz::Text(data, size));
    try {
        const Script script(file);
    } catch (const Engine::Error&) {
    }
    return 0;
}
