#include "engine/base/Files.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <regex>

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

/// `path` is made anew with `mode` less the umask: a file left under its name by an earlier process of the same id,
/// or a link put there, is not reused.
bool WriteThrough(const Path& path, ByteView content, mode_t mode) {
    unlink(path.c_str());
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor < 0) return false;
    const File file(fdopen(descriptor, "wb"));
    if (!file) {
        close(descriptor);
        return false;
    }
    return (content.empty() || fwrite(content.data(), content.size(), 1, file.get()) == 1) && fflush(file.get()) == 0 &&
           fdatasync(fileno(file.get())) == 0;
}

/// The temporary file of a write: "NAME.PID-COUNT.tmp".
Path TemporaryOf(const Path& file) {
    static std::atomic<unsigned> writes;
    return fmt::format("{}.{}-{}.tmp", file.string(), getpid(), writes++);
}

/// The id of the process that wrote a temporary file named by `TemporaryOf`; none for another name.
std::optional<pid_t> WriterOf(const std::string& name) {
    static const std::regex temporary(R"(.+\.([0-9]+)-[0-9]+\.tmp)");
    std::smatch match;
    if (!std::regex_match(name, match, temporary)) return std::nullopt;
    return static_cast<pid_t>(std::stol(match[1].str()));
}

void WriteFile(const Path& file, ByteView content, mode_t mode) {
    const Path fresh = TemporaryOf(file);
    std::error_code ignored;  // Opening the file reports a folder that could not be made.
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (!WriteThrough(fresh, content, mode) || rename(fresh.c_str(), file.c_str()) != 0) {
        const int code = errno;
        std::filesystem::remove(fresh, ignored);
        throw Failure("write", file, code);
    }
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
    WriteFile(file, content, 0666);
}

void Files::Write(const Path& file, std::string_view content) {
    Write(file, AsBytes(content));
}

void Files::WritePrivate(const Path& file, std::string_view content) {
    WriteFile(file, AsBytes(content), S_IRUSR | S_IWUSR);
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

void Paths::PrepareData() {
    const Path& folder = Data();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    if (error) throw Failure("prepare the data folder", folder, error.value());

    // A writer that is still running, as another app on the same folder may be, keeps its file.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto writer = WriterOf(entry.path().filename().string());
        if (writer && kill(*writer, 0) != 0 && errno == ESRCH) std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace Engine
