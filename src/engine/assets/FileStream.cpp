/*
 * Reads a file through C's buffered `FILE`, takes its length once on opening, and turns failures
 * of the system into an `IoError`.
 */
#include "engine/assets/FileStream.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include "engine/base/Errors.h"

namespace Engine {

FileStream::FileStream(Path path) : _path(std::move(path)), _file(fopen(_path.c_str(), "rbe")) {
    struct stat status {};
    if (!_file || fstat(fileno(_file.get()), &status) != 0) Fail();
    _length = status.st_size;
}

int FileStream::Read(std::span<uint8_t> array, int offset, int count) {
    // Added in 64 bits, so that a large offset and count cannot overflow.
    if (offset < 0 || count < 0 || int64_t{offset} + count > std::ssize(array)) {
        throw OutOfRangeError(fmt::format("{} bytes from {} on do not fit into {}", count, offset, array.size()));
    }
    // A count of 0 may come with an offset at the array's end, where no element can be indexed.
    const size_t read = count == 0 ? 0 : fread(&array[offset], 1, count, _file.get());
    // Tells a failure from the file's end, as both give a short read.
    if (ferror(_file.get())) Fail();
    return static_cast<int>(read);
}

int64_t FileStream::Position() const {
    return ftello(_file.get());
}

void FileStream::SetPosition(int64_t position) {
    if (fseeko(_file.get(), position, SEEK_SET) != 0) Fail();
}

void FileStream::Fail() const {
    throw IoError(fmt::format("Cannot read {}: {}", _path.string(), std::generic_category().message(errno)));
}

}  // namespace Engine
