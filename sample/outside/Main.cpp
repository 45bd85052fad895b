// The class by which the shell starts the game: it opens the first scene, wires its button, reads a setting and moves
// the title in.

#include <string>

#include "engine/assets/AssetManager.h"
#include "engine/base/Json.h"
#include "engine/base/Settings.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Controls.h"
#include "shell/action/GAction.h"
#include "shell/action/GActionManager.h"
#include "shell/core/GameLogger.h"
#include "shell/core/Global.h"

namespace DozaRovi {

class Main {
public:
    static bool CheckReleaseDLL() { return true; }
    static void SetOrvexDefine(const std::string& /*define*/) {}

    static void Start() {
        // The first scene is a template of the fish package, found by its file name.
        const Engine::AssetHandle reef =
            Engine::AssetManager::GetPackage(Global::FishPackageName).LoadAssetSync<Engine::Template>("reef");
        Engine::Scene::Load(*reef.AssetObject<Engine::Template>());

        // A scene names no function: the game finds the button and adds what a click does.
        const Engine::Ref<Engine::Button> feed = Engine::Scene::Find("feed")->GetComponent<Engine::Button>();
        feed->OnClick.Add([] { GameLogger::Info("The fish are fed"); });

        // A setting is outside input: a number that no int holds is an error that names it.
        const Engine::Json& settings = Engine::Settings::Get("game.reef");
        const int fish = settings.contains("fish") ? Engine::Settings::Number<int>("game.reef.fish") : 0;
        GameLogger::InfoFormat("Reef game started with {0} fish", fish);

        Fish::GActionManager::Run(Engine::Scene::Find("title"),
                                  Fish::GAction::Sequence({
                                      Fish::GAction::MoveTo(0.5f, {0, 240, 0}, false),
                                      Fish::GAction::CallFunc([] { GameLogger::Info("The title is in place"); }),
                                  }));
    }

    /// The shell steps the event bus, but the actions only run when the game steps them.
    static void Update() { Fish::GActionManager::inst().Update(); }

    static void LateUpdate() {}
};

}  // namespace DozaRovi

// The shell finds the class by the name "DozaRovi.Main", and its five methods by these names.
ENGINE_REFLECT(DozaRovi::Main) {
    using DozaRovi::Main;
    type.Method("CheckReleaseDLL", &Main::CheckReleaseDLL)
        .Method("SetOrvexDefine", &Main::SetOrvexDefine)
        .Method("Start", &Main::Start)
        .Method("Update", &Main::Update)
        .Method("LateUpdate", &Main::LateUpdate);
}
