#pragma once

#include <cstdio>

#include "engine/base/CHandle.h"
#include "engine/base/Files.h"

namespace Engine {

/// A file that is open for reading, and stays open to other readers. A subclass may change what is read.
/// A failure is an `IoError`. One thread at a time.
class FileStream {
public:
    explicit FileStream(Path path);
    virtual ~FileStream() = default;

    /// Reads up to `count` bytes into `array` from `offset` on, and answers how many: fewer only at the file's end.
    virtual int Read(std::span<uint8_t> array, int offset, int count);

    int64_t Length() const { return _length; }
    int64_t Position() const;
    void SetPosition(int64_t position);

private:
    [[noreturn]] void Fail() const;

    Path _path;
    CHandle<FILE, fclose> _file;
    int64_t _length = 0;
};

}  // namespace Engine
