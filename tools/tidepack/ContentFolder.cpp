/*
 * Lists the regular files under one folder and reads them back, refusing symbolic links and
 * content that changes in between. `List` records each file's device and inode, and the caller
 * hands that identity to `Read`, which compares it with the file it has opened. `Read` starts from
 * the descriptor held since construction and goes down one folder at a time, then streams the
 * content and checks the file's status again at the end.
 */
#include "tidepack/ContentFolder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "engine/base/Errors.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace Tidepack {
namespace {

// Closes its descriptor when it goes out of scope, also when an exception passes; a negative one
// marks a failed open and is left alone.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : _descriptor(descriptor) {}
    ~Descriptor() {
        if (_descriptor >= 0) close(_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept {
        // The old descriptor moves into `other` and is closed when that is destroyed.
        std::swap(_descriptor, other._descriptor);
        return *this;
    }

    int Get() const { return _descriptor; }
    int Release() { return std::exchange(_descriptor, -1); }

private:
    int _descriptor;
};

/// A link would publish whatever it points at, from anywhere on this machine.
IoError Linked(const Path& link) {
    return IoError(fmt::format(
        "{} is a symbolic link: only what lies in the content folder is packed, so put the file itself there",
        link.string()));
}

IoError Changed(const Path& file) {
    return IoError(
        fmt::format("{} changed while tidepack packed it: pack again once the content stays as it is", file.string()));
}

/// Why `name` in `folder` did not open, as the user can mend it.
IoError OpenFailed(int folder, const std::string& name, const Path& shown) {
    // Saved first, since `fstatat` may overwrite it.
    const int error = errno;
    struct stat status {};
    if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode)) {
        return Linked(shown);
    }
    // The name was there when the folder was listed, so its absence means a change.
    if (error == ENOENT || error == ENOTDIR) return Changed(shown);
    return IoError(fmt::format("Cannot read {}: {}", shown.string(), std::generic_category().message(error)));
}

// The change time is compared too, because a program can set the modification time back after
// writing, but doing so moves the change time.
bool Same(const struct stat& before, const struct stat& after) {
    return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
           before.st_mtim.tv_nsec == after.st_mtim.tv_nsec && before.st_ctim.tv_sec == after.st_ctim.tv_sec &&
           before.st_ctim.tv_nsec == after.st_ctim.tv_nsec;
}

}  // namespace

// Only the last name may not be a link; `parent` may be reached through one. When this throws, the
// destructor does not run, but no descriptor is held by then.
ContentFolder::ContentFolder(const Path& parent, const std::string& name) : _path(parent / name), _descriptor(-1) {
    const Descriptor above(open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (above.Get() < 0) throw IoError(fmt::format("{} is not a folder", parent.string()));
    _descriptor = openat(above.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (_descriptor < 0) {
        if (fs::is_symlink(_path)) throw Linked(_path);
        throw IoError(_path.string() + " is not a folder");
    }
}

ContentFolder::~ContentFolder() {
    close(_descriptor);
}

std::map<std::string, FileIdentity> ContentFolder::List() const {
    std::map<std::string, FileIdentity> files;
    // The iterator does not enter linked folders by itself; the link is met as an entry and
    // refused below.
    for (const auto& entry : fs::recursive_directory_iterator(_path)) {
        struct stat status {};
        if (lstat(entry.path().c_str(), &status) != 0) throw Changed(entry.path());
        if (S_ISLNK(status.st_mode)) throw Linked(entry.path());
        // Folders and special files are passed over, so an empty folder leaves no trace in the
        // result.
        if (!S_ISREG(status.st_mode)) continue;
        // Keys are relative to the folder, and the map sorts them, so the order does not depend on
        // the file system.
        files[entry.path().lexically_relative(_path).string()] = {status.st_dev, status.st_ino};
    }
    return files;
}

// Pieces reach `sink` before the last check, so whatever it has gathered must be thrown away if
// this throws. `path` must name a file, as the keys of `List` do.
void ContentFolder::Read(const std::string& path, FileIdentity listed,
                         const std::function<void(ByteView)>& sink) const {
    // Serves messages and the hook; the opening itself goes by descriptor.
    const Path shown = _path / path;
    if (BeforeOpen) BeforeOpen(shown);

    // Each folder on the way is opened from the one above it, so that none of them can be a link either.
    Descriptor folder(dup(_descriptor));
    const Path relative(path);
    Path reached = _path;
    // Stops before the last part: for "a/b/c.txt" it opens a, then b within a, and leaves c.txt to
    // the open below.
    for (auto part = relative.begin(); std::next(part) != relative.end(); ++part) {
        reached /= *part;
        Descriptor below(openat(folder.Get(), part->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (below.Get() < 0) throw OpenFailed(folder.Get(), part->string(), reached);
        folder = std::move(below);
    }
    const std::string name = relative.filename().string();
    // A pipe in its place would hold the open up.
    const Descriptor file(openat(folder.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) throw OpenFailed(folder.Get(), name, shown);

    struct stat before {};
    // Another file put under the same name has a different inode, and is caught here before any
    // byte is handed on.
    if (fstat(file.Get(), &before) != 0 || !S_ISREG(before.st_mode) ||
        FileIdentity{before.st_dev, before.st_ino} != listed) {
        throw Changed(shown);
    }
    Bytes buffer(1 << 16);
    off_t total = 0;
    while (true) {
        const ssize_t count = read(file.Get(), buffer.data(), buffer.size());
        // A signal interrupted the read before any data came, so it is tried again.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            throw IoError(fmt::format("Cannot read {}: {}", shown.string(), std::generic_category().message(errno)));
        }
        if (count == 0) break;
        sink(ByteView(buffer).first(static_cast<size_t>(count)));
        total += count;
    }
    struct stat after {};
    // The total also catches a read that ended early or ran past the size, even where both status
    // calls agree.
    if (fstat(file.Get(), &after) != 0 || !Same(before, after) || total != after.st_size) throw Changed(shown);
}

// Gathers the pieces in memory; on a throw the partial content is lost with the local buffer, so a
// caller gets the whole file or nothing.
Bytes ContentFolder::Read(const std::string& path, FileIdentity listed) const {
    Bytes content;
    Read(path, listed, [&](ByteView piece) { content.insert(content.end(), piece.begin(), piece.end()); });
    return content;
}

}  // namespace Tidepack
