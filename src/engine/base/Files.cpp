#include "engine/base/Files.h"

#include <dlfcn.h>
#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "engine/base/CHandle.h"
#include "engine/base/Errors.h"
#include "engine/base/Text.h"

namespace Engine {
namespace {

using File = CHandle<FILE, fclose>;

IoError Failure(std::string_view verb, const Path& file, int code) {
    return IoError(fmt::format("Cannot {} {}: {}", verb, file.string(), std::generic_category().message(code)));
}

template <class Buffer>
Buffer Read(const Path& path) {
    const File file(fopen(path.c_str(), "rbe"));
    if (!file) throw Failure("read", path, errno);

    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) throw Failure("read", path, error.value());

    Buffer content(size, 0);
    if (size > 0) content.resize(fread(content.data(), 1, size, file.get()));
    if (ferror(file.get())) throw Failure("read", path, errno);
    return content;
}

bool WriteThrough(const Path& path, ByteView content) {
    const File file(fopen(path.c_str(), "wbe"));
    return file && (content.empty() || fwrite(content.data(), content.size(), 1, file.get()) == 1) &&
           fflush(file.get()) == 0 && fdatasync(fileno(file.get())) == 0;
}

Path DefaultDataFolder() {
    if (const char* data = getenv("XDG_DATA_HOME"); data && *data) return Path(data) / "tideshell";
    const char* home = getenv("HOME");
    return Path(home ? home : ".") / ".local/share/tideshell";
}

Path& DataFolder() {
    static auto& folder = *new Path(DefaultDataFolder());
    return folder;
}

}  // namespace

Bytes Files::ReadBytes(const Path& file) {
    return Read<Bytes>(file);
}

std::string Files::ReadText(const Path& file) {
    return Read<std::string>(file);
}

void Files::Write(const Path& file, ByteView content) {
    static std::atomic<unsigned> writes;
    const Path fresh = fmt::format("{}.{}-{}.tmp", file.string(), getpid(), writes++);

    std::error_code ignored;  // Opening the file reports a folder that could not be made.
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (!WriteThrough(fresh, content) || rename(fresh.c_str(), file.c_str()) != 0) {
        const int code = errno;
        std::filesystem::remove(fresh, ignored);
        throw Failure("write", file, code);
    }
}

void Files::Write(const Path& file, std::string_view content) {
    Write(file, AsBytes(content));
}

bool Files::StaysInside(std::string_view relative) {
    if (relative.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) return false;
    return std::ranges::none_of(Split(relative, '/'),
                                [](std::string_view step) { return step.empty() || step == "." || step == ".."; });
}

const Path& Paths::Installation() {
    static const auto& folder = *new Path([] {
        Dl_info library{};
        dladdr(reinterpret_cast<void*>(&DefaultDataFolder), &library);
        return std::filesystem::canonical(library.dli_fname).parent_path().parent_path();
    }());
    return folder;
}

Path Paths::Resources() {
    return Installation() / "resources";
}

Path Paths::StreamingAssets() {
    return Installation() / "streaming";
}

const Path& Paths::Data() {
    return DataFolder();
}

void Paths::SetData(const Path& folder) {
    DataFolder() = std::filesystem::absolute(folder);
}

}  // namespace Engine
