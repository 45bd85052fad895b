/*
 * Keeps the current host in one shared pointer, which the getter copies out, so a caller's copy
 * keeps its host alive after a switch.
 */
#include "shell/minigame/MiniGameAPI.h"

#include "shell/core/Global.h"

namespace MiniGame::Platform {
namespace {

std::shared_ptr<IMiniGamePlatform>& CurrentPlatform() {
    // Never deleted, so it stays usable while other statics are destroyed at exit.
    static auto& platform = *new std::shared_ptr<IMiniGamePlatform>;
    return platform;
}

}  // namespace

std::shared_ptr<IMiniGamePlatform> MiniGameAPI::Current() {
    return CurrentPlatform();
}

void MiniGameAPI::SetCurrent(std::shared_ptr<IMiniGamePlatform> platform) {
    CurrentPlatform() = std::move(platform);
}

void MiniGameAPI::SetPlatform(std::shared_ptr<IMiniGamePlatform> platform) {
    SetCurrent(std::move(platform));
    if (IsAvailable()) Global::clientId = Current()->ClientId();
}

}  // namespace MiniGame::Platform
