// The sample game. Start reading here, then Room.h. The folder scenes/ is no part of it: it serves sample/scenes.

#include <utility>

#include "engine/assets/AssetManager.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Template.h"
#include "shell/action/GActionManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/core/GameLogger.h"
#include "shell/core/Global.h"
#include "shell/fish/FishPathMgr.h"
#include "shell/fish/FishTrackMgr.h"

using namespace Engine;

namespace DozaRovi {

/// The class by which the shell starts the game and drives it.
class Main {
public:
    static bool CheckReleaseDLL() { return true; }
    static void SetOrvexDefine(const std::string& /*define*/) {}

    static void Start() {
        // Paths and tracks are loaded before the scene, because the room's `Shoal` looks up both,
        // and its routine ends for good if a track is not found.
        FitPathsToScreen();
        Fish::FishTrackMgr::Instance().LoadConfig();

        const AssetHandle room = AssetManager::GetPackage(Global::FishPackageName).LoadAssetSync<Template>("room");
        Scene::Load(*room.AssetObject<Template>());

        // Set before anything is played; "hit.wav" becomes "Assets/GameRes/Audio/hit.wav".
        AudioManager::SetSoundEventToAssetPath([](const std::string& name) { return "Assets/GameRes/Audio/" + name; });
        AudioManager::PlayMusic("music.flac");
        GameLogger::Info("Sample game started");
    }

    static void Update() {
        FitPathsToScreen();
        // The recoil, the vanishing fish and the flying coin that `Room` starts are all actions,
        // and this call moves them on.
        Fish::GActionManager::inst().Update();
    }

    static void LateUpdate() {}

private:
    static void FitPathsToScreen() {
        static Vector2Int fitted;
        // `exchange` stores the current size and returns the one before, so the paths are loaded
        // on the first call and then once per change: going from 1280x720 to 1920x1080 reloads in
        // one frame, and the next frame compares equal.
        if (std::exchange(fitted, Screen::Size()) != Screen::Size())
            Fish::FishPathMgr::Instance().LoadConfig(1280, 720);
    }
};

}  // namespace DozaRovi

ENGINE_REFLECT(DozaRovi::Main) {
    using DozaRovi::Main;
    // Reflection offers the methods under these strings, so renaming a method in C++ need not
    // change its string.
    type.Method("CheckReleaseDLL", &Main::CheckReleaseDLL)
        .Method("SetOrvexDefine", &Main::SetOrvexDefine)
        .Method("Start", &Main::Start)
        .Method("Update", &Main::Update)
        .Method("LateUpdate", &Main::LateUpdate);
}
