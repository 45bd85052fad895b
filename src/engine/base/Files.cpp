#include "engine/base/Files.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <regex>

#include "engine/base/CHandle.h"
#include "engine/base/Errors.h"
#include "engine/base/Log.h"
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

/// Whether the digits are a number that a `T` holds.
template <class T>
bool Holds(const std::ssub_match& digits) {
    const std::string text = digits.str();
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

/// Whether `name` is one that `TemporaryOf` makes: a name with a number that no process id or count holds is not.
bool IsTemporary(const std::string& name) {
    static const std::regex temporary(R"(.+\.([0-9]+)-([0-9]+)\.tmp)");
    std::smatch match;
    return std::regex_match(name, match, temporary) && Holds<pid_t>(match[1]) && Holds<unsigned>(match[2]);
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

/// A write, even of a large file to a slow disk, is over well within this. A temporary file last written longer ago
/// is left by one that will never finish.
constexpr auto LongestWrite = std::chrono::hours(24);

/// The folder's own descriptor, on which this app holds a lock of the folder while it runs; -1 for none.
int& LockDescriptor() {
    static int descriptor = -1;
    return descriptor;
}

void WarnIfOthersMayWrite(const Path& folder) {
    using std::filesystem::perms;
    std::error_code error;
    const perms mode = std::filesystem::status(folder, error).permissions();
    if (error || (mode & (perms::group_write | perms::others_write)) == perms::none) return;
    Log::Warning(
        fmt::format("Other users can write to the data folder {} (mode {:o}), and so change or remove the "
                    "preferences and caches there. Give it mode 700, or give the app a folder of its own.",
                    folder.string(), static_cast<unsigned>(mode)));
}

/// Removes the temporary files of writes that a kill cut short: all of them when `alone`, since no other app is then
/// writing there, else only those that no write could still be busy with.
void RemoveStaleTemporaries(const Path& folder, bool alone) {
    std::error_code error;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.symlink_status(error).type() != std::filesystem::file_type::regular ||
            !IsTemporary(entry.path().filename().string())) {
            continue;
        }
        const auto written = entry.last_write_time(error);
        if (alone || (!error && now - written > LongestWrite)) std::filesystem::remove(entry.path(), error);
    }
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

void Files::MakePrivateFolder(const Path& folder) {
    const Path leaf = folder.has_filename() ? folder : folder.parent_path();
    std::error_code error;
    std::filesystem::create_directories(leaf.parent_path(), error);
    if (error) throw Failure("make the folder", leaf, error.value());
    if (mkdir(leaf.c_str(), S_IRWXU) == 0) return;
    if (errno != EEXIST) throw Failure("make the folder", leaf, errno);
    if (!std::filesystem::is_directory(leaf, error)) {
        throw Failure("use the folder", leaf, error ? error.value() : ENOTDIR);
    }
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
    Files::MakePrivateFolder(folder);
    WarnIfOthersMayWrite(folder);

    int& lock = LockDescriptor();
    if (lock >= 0) close(lock);  // That of a folder used before.
    lock = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    RemoveStaleTemporaries(folder, lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) == 0);
    // Another app holds the lock alone only while it clears the folder.
    if (lock >= 0) flock(lock, LOCK_SH);
}

}  // namespace Engine
