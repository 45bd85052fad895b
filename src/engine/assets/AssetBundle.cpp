/*
 * Opens a zip archive with libzip, from memory or through callbacks on a stream, and reads whole
 * entries from it. libzip keeps a pointer to the buffer or to the `StreamSource`, so the bundle
 * stores these before `Open` and holds them until the archive is discarded. `Crc` and `Read` take
 * the same lock, because they share one archive and, behind it, one position in the stream.
 */
#include "engine/assets/AssetBundle.h"

#include <fmt/format.h>
#include <zip.h>
#include <zlib.h>

#include "engine/base/WorkerPool.h"

namespace Engine {

/// Shows a stream to libzip.
struct AssetBundle::StreamSource {
    // An exception must not pass through libzip's C code. It becomes a result of -1 and a stored
    // error, which libzip fetches with `ZIP_SOURCE_ERROR`.
    static zip_int64_t Handle(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        auto& source = *static_cast<StreamSource*>(self);
        try {
            return source.Run(command, data, length);
        } catch (const std::exception&) {
            zip_error_set(&source.LastError, ZIP_ER_READ, EIO);
            return -1;
        }
    }

    zip_int64_t Run(zip_source_cmd_t command, void* data, zip_uint64_t length) {
        switch (command) {
            case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_SEEKABLE;
            case ZIP_SOURCE_OPEN: return Seek(0);
            case ZIP_SOURCE_READ: return Read({static_cast<uint8_t*>(data), length});
            case ZIP_SOURCE_TELL: return Stream->Position();
            case ZIP_SOURCE_SEEK:
                // For an offset outside the stream libzip's helper gives -1 and fills `LastError`;
                // `Seek` passes the -1 on.
                return Seek(
                    zip_source_seek_compute_offset(Stream->Position(), Stream->Length(), data, length, &LastError));
            case ZIP_SOURCE_STAT: return Describe(*static_cast<zip_stat_t*>(data));
            case ZIP_SOURCE_ERROR: return zip_error_to_data(&LastError, data, length);
            // Closing and freeing need no work, as the bundle owns this object.
            default: return 0;
        }
    }

    zip_int64_t Read(std::span<uint8_t> target) {
        // May give less than was asked for: with a `BufferSize` of 65536, a request for 100000
        // bytes gets at most 65536.
        return Stream->Read(target, 0, static_cast<int>(std::min<size_t>(target.size(), BufferSize)));
    }

    zip_int64_t Seek(zip_int64_t position) {
        if (position < 0) return -1;
        Stream->SetPosition(position);
        return 0;
    }

    zip_int64_t Describe(zip_stat_t& status) const {
        status.size = Stream->Length();
        // The flags tell libzip which members are filled in; here that is the size.
        status.valid |= ZIP_STAT_SIZE;
        return sizeof status;
    }

    std::shared_ptr<FileStream> Stream;
    int BufferSize;
    zip_error_t LastError{};
};

std::shared_ptr<AssetBundle> AssetBundle::LoadFromStream(std::shared_ptr<FileStream> stream, uint32_t crc,
                                                         int bufferSize) {
    // The constructor is private, which rules out `std::make_shared`.
    const std::shared_ptr<AssetBundle> bundle(new AssetBundle);
    bundle->_source.reset(new StreamSource{std::move(stream), bufferSize});
    bundle->Open(zip_source_function_create(StreamSource::Handle, bundle->_source.get(), nullptr));
    if (crc != 0 && bundle->Crc() != crc) throw FormatError("The bundle does not have the expected CRC");
    return bundle;
}

Task<std::shared_ptr<AssetBundle>> AssetBundle::LoadFromStreamAsync(std::shared_ptr<FileStream> stream, uint32_t crc,
                                                                    int bufferSize) {
    // The lambda captures by value, so it shares ownership of the stream until the worker has run
    // it.
    return WorkerPool::Run([=] { return LoadFromStream(stream, crc, bufferSize); });
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(Bytes content) {
    const std::shared_ptr<AssetBundle> bundle(new AssetBundle);
    bundle->_content = std::move(content);
    // libzip reads this buffer in place, and the 0 tells it not to free it.
    bundle->Open(zip_source_buffer_create(bundle->_content.data(), bundle->_content.size(), 0, nullptr));
    return bundle;
}

AssetBundle::~AssetBundle() {
    // Runs before the members are destroyed, so the source is still there when libzip lets go of
    // it. Nothing is written back.
    zip_discard(_archive);
}

void AssetBundle::Open(zip_source* source) {
    _archive = zip_open_from_source(source, ZIP_RDONLY, nullptr);
    if (_archive) return;
    // A successful open hands the source to the archive; after a failed one it still belongs to
    // the caller.
    zip_source_free(source);
    throw FormatError("The bundle is no zip archive: was it packed with another content.bundleKey?");
}

uint32_t AssetBundle::Crc() const {
    const std::scoped_lock lock(_mutex);
    std::string checksums;
    zip_stat_t entry;
    for (zip_int64_t i = 0; i < zip_get_num_entries(_archive, 0); ++i) {
        // Each checksum is written as eight hex digits, so 0x1a2b adds "00001a2b". The result
        // depends on the order of the entries, but not on their names.
        if (zip_stat_index(_archive, i, 0, &entry) == 0) checksums += fmt::format("{:08x}", entry.crc);
    }
    return crc32_z(0, AsBytes(checksums).data(), checksums.size());
}

Bytes AssetBundle::Read(const std::string& path, int64_t size) const {
    const std::scoped_lock lock(_mutex);
    const CHandle<zip_file_t, zip_fclose> entry(zip_fopen(_archive, path.c_str(), 0));
    if (!entry) throw FormatError(fmt::format("The bundle does not give {}: {}", path, zip_strerror(_archive)));

    // Asking for one byte more takes libzip to the entry's end, where it compares the checksum.
    Bytes content(size + 1);
    int64_t filled = 0;
    zip_int64_t read = 0;
    // For a size of 10 the buffer has 11 bytes: ten are filled, and one more read must give 0. A
    // longer entry fills the eleventh byte and a shorter one ends early; both fail the check
    // below.
    while (filled <= size && (read = zip_fread(entry.get(), &content[filled], content.size() - filled)) > 0) {
        filled += read;
    }
    if (read < 0 || filled != size) throw FormatError(fmt::format("The bundle's entry {} is damaged", path));
    content.pop_back();
    return content;
}

}  // namespace Engine
