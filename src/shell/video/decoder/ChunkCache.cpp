/*
 * Keeps video chunks on disk, with a folder for each version of a video and a file for each chunk.
 * A chunk that cannot be read or written simply counts as missing, since it can be downloaded
 * again. `Write` and `Drop` share a lock and a flag, while `Trim` works across the folders of a
 * base directory and removes whole videos.
 */
#include "shell/video/decoder/ChunkCache.h"

#include <fmt/format.h>
#include <utf8.h>

#include "engine/base/Errors.h"
#include "engine/base/Text.h"
#include "shell/video/decoder/DrovixLogConfig.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

struct CachedVideo {
    Path Folder;
    int64_t Size = 0;
    int64_t LastAccess = 0;
};

int64_t ReadStamp(const Path& folder) {
    try {
        // A missing or unreadable stamp counts as 0, which sorts the folder as the oldest and
        // makes it the first to go.
        return ParseNumber<int64_t>(Files::ReadText(folder / ".lastaccess")).value_or(0);
    } catch (const IoError&) {
        return 0;
    }
}

CachedVideo Measure(const Path& folder) {
    CachedVideo video{.Folder = folder, .LastAccess = ReadStamp(folder)};
    for (const auto& file : fs::directory_iterator(folder)) {
        if (file.is_regular_file() && file.path().extension() == ".bin") video.Size += file.file_size();
    }
    return video;
}

void DeleteOldest(const std::vector<Path>& folders, int64_t maxSizeBytes) {
    std::vector<CachedVideo> videos;
    int64_t total = 0;
    for (const Path& folder : folders) {
        total += videos.emplace_back(Measure(folder)).Size;
    }
    std::ranges::sort(videos, {}, &CachedVideo::LastAccess);
    for (const CachedVideo& video : videos) {
        // With a limit of 100 and sizes of 60, 50 and 40 from the oldest on, removing the first
        // brings the total from 150 to 90, and the loop stops there.
        if (total <= maxSizeBytes) break;
        std::error_code ignored;
        // A folder without ".bin" data is left alone, as removing it would not lower the total.
        if (video.Size > 0) fs::remove_all(video.Folder, ignored);
        total -= video.Size;
    }
}

}  // namespace

// Size and validator are part of the hashed name, so a video that changes behind the same URL gets
// another folder and does not pick up the old chunks.
ChunkCache::ChunkCache(const Path& base, std::string_view url, ChunkLayout layout, std::string_view validator)
    : _folder(base / SimpleHash(fmt::format("{}|{}|{}", url, layout.TotalSize, validator))), _layout(layout) {}

std::set<int> ChunkCache::Probe() const {
    std::set<int> found;
    try {
        for (int index = 0; index < _layout.Count(); ++index) {
            // Tests existence only. The size is checked in `Read`, so a chunk listed here may
            // still come back as null.
            if (fs::exists(FileOf(index))) found.insert(index);
        }
    } catch (const fs::filesystem_error& error) {
        DrovixLogConfig::LogWarning(StreamDownloadModule, fmt::format("缓存探测失败: {}", error.what()));
    }
    return found;
}

std::optional<Bytes> ChunkCache::Read(int index) const {
    std::error_code missing;
    const uintmax_t size = fs::file_size(FileOf(index), missing);
    if (missing) return std::nullopt;  // The network has the chunk too.
    // By its size, before it is read: a file of the wrong size may be of any size.
    if (size != static_cast<uintmax_t>(_layout.SizeOf(index))) {
        DrovixLogConfig::LogWarning(StreamDownloadModule, fmt::format("缓存 chunk {} 大小不匹配 ({}/{})，删除", index,
                                                                      size, _layout.SizeOf(index)));
        std::error_code ignored;
        fs::remove(FileOf(index), ignored);
        return std::nullopt;
    }
    try {
        Bytes data = Files::ReadBytes(FileOf(index));
        if (std::ssize(data) == _layout.SizeOf(index)) return data;  // It may have changed meanwhile.
    } catch (const IoError&) {
    }
    return std::nullopt;
}

void ChunkCache::Write(int index, ByteView data) const {
    const std::scoped_lock lock(_writes->Mutex);
    // Checked under the lock that `Drop` also takes: a write that waited while the folder was
    // being removed must not put a chunk back.
    if (_writes->IsDropped) return;
    try {
        Files::Write(FileOf(index), data);
    } catch (const IoError&) {
        // A full disk only costs another download.
    }
}

void ChunkCache::Drop() const {
    const std::scoped_lock lock(_writes->Mutex);
    _writes->IsDropped = true;
    std::error_code ignored;
    fs::remove_all(_folder, ignored);
}

void ChunkCache::Trim(const Path& base, int64_t maxSizeBytes) {
    try {
        if (!fs::is_directory(base)) return;
        std::vector<Path> folders;
        for (const auto& entry : fs::directory_iterator(base)) {
            if (entry.is_directory()) folders.push_back(entry.path());
        }
        if (folders.empty()) return;
        // A limit of 0 or less falls through and clears the whole base directory.
        if (maxSizeBytes > 0) return DeleteOldest(folders, maxSizeBytes);

        fs::remove_all(base);
        DrovixLogConfig::Log(StreamDownloadModule, "已清除全部缓存");
    } catch (const fs::filesystem_error& error) {
        DrovixLogConfig::LogWarning(StreamDownloadModule, fmt::format("清除缓存失败: {}", error.what()));
    }
}

std::string ChunkCache::SimpleHash(std::string_view text) {
    uint32_t hash = 0;
    // Hashes UTF-16 units and wraps at 32 bits: "ab" gives 97 * 31 + 98 = 3105, written as "c21".
    // The text is repaired first because the conversion throws on invalid UTF-8. Folder names
    // depend on this result, so a change here makes existing caches unreachable.
    for (const char16_t unit : utf8::utf8to16(RepairUtf8(text))) {
        hash = hash * 31 + unit;
    }
    return fmt::format("{:x}", hash);
}

Path ChunkCache::FileOf(int index) const {
    return _folder / fmt::format("c{}.bin", index);
}
