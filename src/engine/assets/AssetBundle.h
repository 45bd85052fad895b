#pragma once

#include <memory>
#include <mutex>

#include "engine/assets/FileStream.h"
#include "engine/base/Task.h"

struct zip;
struct zip_source;

namespace Engine {

/// A zip archive of assets. What is no archive, or not the expected one, is a `FormatError`. Any thread.
class AssetBundle {
public:
    /// Reads through `stream`, at most `bufferSize` bytes at a time, for as long as the bundle lives.
    /// `crc` is what `Crc` must answer; 0 accepts any archive.
    static std::shared_ptr<AssetBundle> LoadFromStream(std::shared_ptr<FileStream> stream, uint32_t crc,
                                                       int bufferSize = 64 << 10);

    /// The same on a worker. Main thread only.
    static Task<std::shared_ptr<AssetBundle>> LoadFromStreamAsync(std::shared_ptr<FileStream> stream, uint32_t crc,
                                                                  int bufferSize = 64 << 10);

    static std::shared_ptr<AssetBundle> LoadFromMemory(Bytes content);

    ~AssetBundle();

    /// A checksum of the entries' own checksums, which libzip holds each entry to when it is read.
    uint32_t Crc() const;

    /// The entry `path`, which must be `size` bytes long.
    Bytes Read(const std::string& path, int64_t size) const;

private:
    struct StreamSource;

    AssetBundle() = default;
    void Open(zip_source* source);

    Bytes _content;
    std::unique_ptr<StreamSource> _source;
    mutable std::mutex _mutex;
    zip* _archive = nullptr;
};

}  // namespace Engine
