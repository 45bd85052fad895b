#pragma once

#include <cstdint>
#include <string>

namespace Engine {

/// How far a downloader has come.
struct DownloadUpdateData {
    int TotalDownloadCount = 0;
    int CurrentDownloadCount = 0;
    int64_t TotalDownloadBytes = 0;
    int64_t CurrentDownloadBytes = 0;
};

/// A file that a downloader has begun.
struct DownloadFileData {
    std::string PackageName;
    std::string FileName;
    int64_t FileSize = 0;
};

/// A file that a downloader has given up on.
struct DownloadErrorData {
    std::string FileName;
    std::string ErrorInfo;
};

}  // namespace Engine
