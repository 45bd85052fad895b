/*
 * Makes the fish package and the raw package ready for use, one after the other, and then moves on
 * to the manifest. The play mode decides where a package's files come from, and the kind of
 * package decides how they are opened. Scrambled bundles pass through `BundleStream`, which
 * restores the bytes as they are read. If a package fails, the routine ends with a message, and
 * the user's retry enters this state again.
 */
#include "shell/boot/FsmCreatePackage.h"

#include "engine/assets/AssetManager.h"
#include "engine/assets/ContentSettings.h"
#include "engine/base/Application.h"
#include "engine/kit/GameObjectPool.h"
#include "shell/boot/BootEvents.h"
#include "shell/boot/BootManager.h"
#include "shell/core/GameLogger.h"
#include "shell/core/Global.h"

using namespace Engine;
using Decryption = FsmCreatePackage::DecryptionServices;

namespace {

enum class FileKind { ScrambledBundles, Raw };

PackageParameters ParametersFor(const std::string& packageName, FileKind kind) {
    PackageParameters parameters{.Mode = BootManager::Instance().PlayMode()};
    // A simulated package returns early, with neither remote services nor decryption.
    if (parameters.Mode == PlayMode::EditorSimulate) {
        parameters.Root = AssetManager::SimulateBuild(packageName);
        parameters.Options = {{PackageOption::AsyncSimulateMinFrame, 10}, {PackageOption::AsyncSimulateMaxFrame, 30}};
        return parameters;
    }
    // In the remaining modes `RemoteServices` stays unset, so the download addresses matter in
    // `Host` mode alone.
    if (parameters.Mode == PlayMode::Host) {
        parameters.RemoteServices = std::make_shared<FsmCreatePackage::HostRemoteServices>(
            FsmCreatePackage::GetHostServerMainURL(), FsmCreatePackage::GetHostServerFallbackURL());
    }
    if (kind == FileKind::Raw) {
        parameters.Options[PackageOption::AppendFileExtension] = true;
    } else {
        parameters.DecryptionServices = std::make_shared<Decryption>();
    }
    return parameters;
}

/// Reports a failure, with `failureLine` before the reason, and answers false.
Task<bool> InitializePackage(std::string name, FileKind kind, const char* failureLine) {
    // A package whose initialisation failed still exists under its name, so a retry takes it up
    // again instead of creating a second one.
    ResourcePackage* existing = AssetManager::TryGetPackage(name);
    ResourcePackage& package = existing ? *existing : AssetManager::CreatePackage(name);
    // If the fish package succeeded and the raw one failed, the retry passes the first here and
    // repeats just the second.
    if (package.IsInitialized()) co_return true;

    // A local of the coroutine, so it outlives the wait below.
    const PackageParameters parameters = ParametersFor(name, kind);
    const OperationResult result = co_await package.InitializeAsync(parameters);
    if (result.Succeeded()) co_return true;

    GameLogger::LogError(failureLine + result.Error);
    // The listeners may show the box and return at once; the routine then ends with false, and
    // nothing moves until the user answers.
    ResourceEventDefine::InitializeFailed::SendEvent();
    co_return false;
}

}  // namespace

void FsmCreatePackage::OnEnter() {
    AnnounceStep();
    StartRoutine(CreateResourceSystem());
}

Routine FsmCreatePackage::CreateResourceSystem() {
    GameLogger::LogWarningFormat("Game play mode is {0}", ToString(BootManager::Instance().PlayMode()));
    const auto fish =
        InitializePackage(Global::FishPackageName, FileKind::ScrambledBundles, "Init FishPackage failed：");
    if (!co_await fish) co_return;
    // Begun only after the fish package is ready, so one pass reports at most one failure and
    // shows one box.
    const auto raw = InitializePackage(Global::RawPackageName, FileKind::Raw, "Init RawPackage failed ：");
    if (!co_await raw) co_return;

    // The pool is set up before its spawner, and both after the packages. Another pass through
    // this state, as after `Transition("FsmCreatePackage")`, makes both calls again.
    GameObjectPool::Initialize();
    GameObjectPool::CreateSpawner(Global::FishPackageName);
    ChangeState("FsmUpdateManifest");
}

// The folder is appended without a separator, so `serverRoot` must end in a slash: "root/7/" gives
// "root/7/android" on Android and in both editors. The result has no slash at its end;
// `HostRemoteServices` adds one before the file name.
std::string FsmCreatePackage::GetServerURL(const std::string& serverRoot) {
    switch (const RuntimePlatform platform = Application::Platform()) {
        case RuntimePlatform::Android:
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::MacEditor: return serverRoot + "android";
        case RuntimePlatform::Ios: return serverRoot + "ios";
        case RuntimePlatform::Windows:
        case RuntimePlatform::Mac: return serverRoot + "windows";
        default: throw NotImplementedError(ToString(platform));
    }
}

std::string FsmCreatePackage::GetHostServerMainURL() {
    // Nothing is put between the address and the version, so `cdnUrl1` has to bring its own slash.
    // The fallback address follows the same rule.
    return GetServerURL(Global::cdnUrl1 + Global::cdnVer + "/");
}

std::string FsmCreatePackage::GetHostServerFallbackURL() {
    return GetServerURL(Global::cdnUrl2 + Global::cdnVer + "/");
}

Decryption::BundleStream::BundleStream(Path path) : FileStream(std::move(path)), KEY(ContentSettings::BundleKey()) {}

// Each byte is XORed with the same key whatever its place in the file, so reads may start anywhere
// and have any length. Only the bytes just read are changed: with `offset` 4, `count` 10 and 6
// bytes read, those are indexes 4 to 9, and what the caller had around them stays.
int Decryption::BundleStream::Read(std::span<uint8_t> array, int offset, int count) {
    const int read = FileStream::Read(array, offset, count);
    for (uint8_t& byte : array.subspan(offset, read)) {
        byte ^= KEY;
    }
    return read;
}

// The stream is handed back with the bundle, so that the caller can hold it for as long as the
// bundle reads from it. The asynchronous form does the same, with a request in place of the
// finished bundle.
DecryptResult Decryption::LoadAssetBundle(const DecryptFileInfo& fileInfo) {
    const auto stream = std::make_shared<BundleStream>(fileInfo.FileLoadPath);
    return {.Result = AssetBundle::LoadFromStream(stream, fileInfo.FileLoadCRC, GetManagedReadBufferSize()),
            .ManagedStream = stream};
}

DecryptResult Decryption::LoadAssetBundleAsync(const DecryptFileInfo& fileInfo) {
    const auto stream = std::make_shared<BundleStream>(fileInfo.FileLoadPath);
    return {.CreateRequest = AssetBundle::LoadFromStreamAsync(stream, fileInfo.FileLoadCRC, GetManagedReadBufferSize()),
            .ManagedStream = stream};
}

DecryptResult Decryption::LoadAssetBundleFallback(const DecryptFileInfo& fileInfo) {
    // Reads the whole file into memory, without the XOR and without passing on the CRC.
    return {.Result = AssetBundle::LoadFromMemory(Files::ReadBytes(fileInfo.FileLoadPath))};
}

Bytes Decryption::ReadFileData(const DecryptFileInfo&) {
    throw NotImplementedError("A package of scrambled bundles has no raw data to read");
}

std::string Decryption::ReadFileText(const DecryptFileInfo&) {
    throw NotImplementedError("A package of scrambled bundles has no raw text to read");
}
