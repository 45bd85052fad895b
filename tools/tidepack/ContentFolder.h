#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>

#include "engine/base/Files.h"

namespace Tidepack {

/// Which file a name stood for when the folder was listed.
struct FileIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

/// One package's folder of the content, from which only what lies in it is read: each file is opened once, through
/// descriptors that follow no symbolic link from the folder down, checked to be the plain file that the listing
/// found, and read from that one descriptor. Whatever was swapped or changed on the way is an `IoError` that names
/// it, so no target of a link reaches the output. Not for use on two threads at once.
class ContentFolder {
public:
    /// Opens `name` in `parent`. The parent is what the user named, and may be reached through a link; `name` may not.
    ContentFolder(const Engine::Path& parent, const std::string& name);
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const Engine::Path& Where() const { return _path; }

    /// The plain files below, by path relative to the folder. A link among them is an `IoError`.
    std::map<std::string, FileIdentity> List() const;

    /// Hands the file at `path` to `sink` in pieces, as they are read.
    void Read(const std::string& path, FileIdentity listed, const std::function<void(Engine::ByteView)>& sink) const;
    Engine::Bytes Read(const std::string& path, FileIdentity listed) const;

    /// For tests: called with the path of each file just before it is opened, so that a test can change it there.
    std::function<void(const Engine::Path&)> BeforeOpen;

private:
    Engine::Path _path;
    int _descriptor;
};

}  // namespace Tidepack
