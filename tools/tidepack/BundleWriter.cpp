/*
 * Packs memory buffers into a zip archive whose bytes depend on the entries alone, and applies a
 * one-byte key to a finished file.
 */
#include "tidepack/BundleWriter.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <zip.h>

#include "engine/base/CHandle.h"
#include "engine/base/Errors.h"

using namespace Engine;

namespace Tidepack {
namespace {

// The archive only refers to `content`, which libzip reads in `zip_close`, so the bytes must
// outlive that call.
bool AddEntry(zip_t* archive, ByteView content, const std::string& name) {
    // A DOS date holds the month from bit 5 and the day below it: 32 + 1 is 1 January. A fixed
    // date keeps the output the same on every run.
    constexpr zip_uint16_t firstDayOf1980 = 1 << 5 | 1;
    // Zip keeps the Unix mode in the upper 16 bits.
    constexpr zip_uint32_t plainFile = zip_uint32_t{S_IFREG | 0644} << 16;
    constexpr int compressionLevel = 6;

    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    // `zip_file_add` takes the source over only on success.
    if (index < 0) zip_source_free(source);
    return index >= 0 && zip_file_set_dostime(archive, index, 0, firstDayOf1980, 0) == 0 &&
           zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, plainFile) == 0 &&
           zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, compressionLevel) == 0;
}

}  // namespace

void WriteBundle(const Path& bundle, const std::vector<BundleEntry>& entries) {
    // Any throw below discards the archive, and its changes with it.
    CHandle<zip_t, zip_discard> archive(zip_open(bundle.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr));
    if (!archive) throw IoError("Cannot write " + bundle.string());

    for (const auto& [content, name] : entries) {
        if (!AddEntry(archive.get(), content, name)) {
            throw IoError(fmt::format("Cannot pack {}: {}", name, zip_strerror(archive.get())));
        }
    }
    if (zip_close(archive.get()) != 0) {
        throw IoError(fmt::format("Cannot write {}: {}", bundle.string(), zip_strerror(archive.get())));
    }
    std::ignore = archive.release();  // Closing has freed it.
}

// The same key a second time restores the file: 0x41 with key 0x0F gives 0x4E, and that gives 0x41
// again.
void Scramble(const Path& file, uint8_t key) {
    Bytes content = Files::ReadBytes(file);
    for (uint8_t& byte : content) {
        byte ^= key;
    }
    Files::Write(file, content);
}

}  // namespace Tidepack
