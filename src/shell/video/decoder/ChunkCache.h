#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "engine/base/Files.h"
#include "shell/video/decoder/ChunkLayout.h"

/// The chunk files of one remote file, in a folder of their own. A plain value: workers take copies. Any thread.
class ChunkCache {
public:
    /// The folder lies in `base`, and changes with the file's address, size and validator.
    ChunkCache(const Engine::Path& base, std::string_view url, ChunkLayout layout, std::string_view validator);

    const Engine::Path& Folder() const { return _folder; }

    /// The chunks that have a file, whatever its length.
    std::set<int> Probe() const;

    /// Nothing for a file that is missing, unreadable or of the wrong length. The last kind is deleted.
    std::optional<Engine::Bytes> Read(int index) const;

    /// A failure is ignored.
    void Write(int index, Engine::ByteView data) const;

    /// Deletes the folder. From then on, writes to it, also through copies, do nothing.
    void Drop() const;

    /// Deletes whole folders, the lowest ".lastaccess" stamp first, until the chunk files in `base` take no more than
    /// `maxSizeBytes`. With 0 or less it deletes `base` itself.
    static void Trim(const Engine::Path& base, int64_t maxSizeBytes);

    /// The 31-multiplier hash of the text's UTF-16 code units, in hexadecimal.
    static std::string SimpleHash(std::string_view text);

private:
    Engine::Path FileOf(int index) const;

    /// What the copies share, so that a write that was on its way when the folder was dropped does not bring it back.
    struct Writes {
        std::mutex Mutex;
        bool IsDropped = false;
    };

    Engine::Path _folder;
    ChunkLayout _layout;
    std::shared_ptr<Writes> _writes = std::make_shared<Writes>();
};

/// The log module of the cache and the download manager.
constexpr std::string_view StreamDownloadModule = "StreamDownload";
