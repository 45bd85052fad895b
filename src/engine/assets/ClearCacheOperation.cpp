/*
 * Works out in the constructor which cached files the manifest leaves unnamed, then deletes them
 * in a coroutine that spreads the work over frames. The coroutine keeps its own list of paths and
 * shares the progress value with the operation, while one time slice holds for all operations.
 */
#include "engine/assets/ClearCacheOperation.h"

#include <fmt/format.h>

#include <set>

#include "engine/scene/Routine.h"

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

std::chrono::duration<double, std::milli> timeSlice{std::numeric_limits<double>::infinity()};

std::vector<Path> UnusedFiles(const FileStore& store, const Manifest& manifest) {
    if (store.Cache.empty()) return {};
    std::set<Path> used;
    for (const PackageFile& file : manifest.Files()) {
        used.insert(store.CachePath(file));
    }
    std::vector<Path> unused;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(store.FilesFolder(), ignored)) {
        if (!used.contains(entry.path())) unused.push_back(entry.path());
    }
    return unused;
}

Task<OperationResult> Delete(std::vector<Path> files, std::shared_ptr<float> progress) {
    OperationResult result;
    size_t done = 0;
    do {
        co_await NextFrame();
        // The clock is read after a removal, so even a slice of 0 deletes one file a frame.
        for (const auto start = Clock::now(); done < files.size();) {
            std::error_code error;
            std::filesystem::remove(files[done], error);
            // A failure does not stop the rest; the last one is what the result reports.
            if (error) result.Error = fmt::format("Cannot delete {}: {}", files[done].string(), error.message());
            *progress = static_cast<float>(++done) / static_cast<float>(files.size());
            if (Clock::now() - start >= timeSlice) break;
        }
    } while (done < files.size());
    *progress = 1;
    co_return result;
}

}  // namespace

// `_progress` is declared before `_work`, so it exists by the time it is passed on.
ClearCacheOperation::ClearCacheOperation(const FileStore& store, const Manifest& manifest)
    : _work(Delete(UnusedFiles(store, manifest), _progress)) {}

void ClearCacheOperation::SetTimeSlice(int64_t milliseconds) {
    timeSlice = std::chrono::milliseconds(milliseconds);
}

}  // namespace Engine
