#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/base/Value.h"

namespace Engine {

/// Where a package takes its files from.
enum class PlayMode {
    EditorSimulate,  ///< The unpacked content folder.
    Offline,         ///< The files that are shipped with the app.
    Host,            ///< Those, and a cache that is filled from content servers.
    Web,             ///< A cache that is filled from the server of the app itself.
    Custom,          ///< Reserved: initialising fails.
};

std::string ToString(PlayMode mode);

/// The two addresses of each file of a package. Main thread only.
class IRemoteServices {
public:
    virtual ~IRemoteServices() = default;

    virtual std::string GetRemoteMainURL(const std::string& fileName) const = 0;
    virtual std::string GetRemoteFallbackURL(const std::string& fileName) const = 0;
};

/// Logs a warning the first time in the process that a request to the main address failed and the fallback address is
/// tried: `failedUrl` without its query, and why it failed. Any thread.
void WarnOfFallback(const std::string& failedUrl, const std::string& error, const std::string& fallbackUrl);

struct DecryptFileInfo {
    Path FileLoadPath;
    uint32_t FileLoadCRC = 0;
    /// For a raw file, its stored bytes as they were checked: read these, not the file, which may have changed since.
    std::shared_ptr<const Bytes> FileData;
};

struct DecryptResult {
    std::shared_ptr<AssetBundle> Result;               ///< From the synchronous loads.
    Task<std::shared_ptr<AssetBundle>> CreateRequest;  ///< From the asynchronous one.
    std::shared_ptr<FileStream> ManagedStream;         ///< The bundle keeps it open.
};

/// Opens the files of a package that are not stored as they are read. Main thread only.
class IDecryptionServices {
public:
    virtual ~IDecryptionServices() = default;

    virtual DecryptResult LoadAssetBundle(const DecryptFileInfo& fileInfo) = 0;
    virtual DecryptResult LoadAssetBundleAsync(const DecryptFileInfo& fileInfo) = 0;

    /// Tried when one of those has failed on a sound file.
    virtual DecryptResult LoadAssetBundleFallback(const DecryptFileInfo& fileInfo) = 0;

    /// For raw files: from `FileData`.
    virtual Bytes ReadFileData(const DecryptFileInfo& fileInfo) = 0;
    virtual std::string ReadFileText(const DecryptFileInfo& fileInfo) = 0;
};

/// The names of `PackageParameters::Options`.
namespace PackageOption {

/// True: a cached file keeps its extension, for readers that go by it.
constexpr const char* AppendFileExtension = "APPEND_FILE_EXTENSION";

/// In simulation, an asynchronous load takes between so many frames, as a real one might.
constexpr const char* AsyncSimulateMinFrame = "ASYNC_SIMULATE_MIN_FRAME";
constexpr const char* AsyncSimulateMaxFrame = "ASYNC_SIMULATE_MAX_FRAME";

}  // namespace PackageOption

struct PackageParameters {
    PlayMode Mode = PlayMode::Offline;

    /// In simulation, the answer of `AssetManager::SimulateBuild`. Otherwise the packed files that are shipped with
    /// the app: by default "packages" among the streaming assets.
    Path Root;

    /// Host mode needs them. Web mode by default asks the host `hosts.app` for "/streaming/packages/".
    std::shared_ptr<IRemoteServices> RemoteServices;

    /// Null where the files are stored as they are.
    std::shared_ptr<IDecryptionServices> DecryptionServices;

    std::map<std::string, Value> Options;

    template <class T>
    T Option(const std::string& name) const {
        const auto found = Options.find(name);
        return found == Options.end() ? T() : found->second.As<T>();
    }
};

}  // namespace Engine
