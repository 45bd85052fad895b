/*
 * Runs as one coroutine that brings the asset package to a usable state, then loads and places the
 * room, and after it the fish. Prepare takes the package through initialization, version and
 * manifest, where each step needs the one before. An error at any step is logged and ends the
 * routine, so a fish that fails to load still leaves the room standing.
 */
#include "shell/devtools/DemoBoot.h"

#include "engine/assets/AssetManager.h"
#include "engine/base/Application.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Template.h"
#include "shell/core/GameLogger.h"

using namespace Engine;

namespace {

constexpr const char* PackageName = "DemoPackage";
constexpr int TimeoutSeconds = 60;
constexpr Vector3 FishPosition{0, 0, 105};

/// Logs the error, if there is one.
bool Failed(const char* prefix, const std::string& error) {
    if (!error.empty()) GameLogger::LogError(prefix + error);
    return !error.empty();
}

}  // namespace

Routine DemoBoot::Run() {
    // Prepare picks the play mode by this flag, so outside the editor it has to be cleared before
    // that call.
    if (!Application::IsEditor()) EditorPlayMode = false;
    Log::Info(Format("EditorPlayMode={0}", EditorPlayMode));

    AssetManager::Initialize();
    ResourcePackage& package = AssetManager::CreatePackage(PackageName);
    const bool isReady = co_await Prepare(&package);
    if (!isReady) co_return;

    // The handle is a member, so it lives on after the routine has ended.
    _room = package.LoadAssetAsync<Template>("room_meirenyu2d");
    co_await _room;
    if (Failed("LoadAssetAsync bg failed：", _room.LastError())) co_return;
    _room.AssetObject<Template>()->Instantiate();

    _fish = package.LoadAssetAsync<Template>("fish_23003_huangjinshuangjisha");
    co_await _fish;
    if (Failed("LoadAssetAsync fish failed：", _fish.LastError())) co_return;
    _fish.AssetObject<Template>()->Instantiate()->GetTransform().SetPosition(FishPosition);
}

Task<bool> DemoBoot::Prepare(ResourcePackage* package) const {
    PackageParameters parameters{.Mode = PlayMode::Offline};
    if (EditorPlayMode)
        parameters = {.Mode = PlayMode::EditorSimulate, .Root = AssetManager::SimulateBuild(PackageName)};
    const OperationResult initialized = co_await package->InitializeAsync(parameters);
    if (Failed("InitializeAsync failed：", initialized.Error)) co_return false;

    const VersionResult version = co_await package->RequestPackageVersionAsync(true, TimeoutSeconds);
    if (Failed("RequestPackageVersionAsync failed：", version.Error)) co_return false;

    // The manifest is fetched for the version that the request above has just returned.
    const OperationResult updated =
        co_await package->UpdatePackageManifestAsync(version.PackageVersion, TimeoutSeconds);
    // Failed answers true on an error, and the negation turns that into success for Run.
    co_return !Failed("UpdatePackageManifestAsync failed：", updated.Error);
}

ENGINE_REFLECT(DemoBoot) {
    type.Base<Component>().Field("EditorPlayMode", &DemoBoot::EditorPlayMode);
}
