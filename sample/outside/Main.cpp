// The smallest game: the class by which the shell starts it, reading a setting of its own.

#include "engine/base/Json.h"
#include "engine/base/Settings.h"
#include "engine/reflect/Reflect.h"
#include "shell/core/GameLogger.h"

namespace DozaRovi {

/// The shell starts the game through DozaRovi.Main, and drives it through these five methods.
class Main {
public:
    static bool CheckReleaseDLL() { return true; }
    static void SetOrvexDefine(const std::string& /*define*/) {}

    /// Reads "game.reef.fish" from the settings, an object that the shell leaves to the game.
    static void Start() {
        const Engine::Json& reef = Engine::Settings::Get("game.reef");
        // A setting is outside input: a number that no int holds is an error that names it.
        const int fish = reef.contains("fish") ? Engine::ReadNumber<int>(reef["fish"], "game.reef.fish") : 0;
        GameLogger::InfoFormat("Reef game started with {0} fish", fish);
    }

    static void Update() {}
    static void LateUpdate() {}
};

}  // namespace DozaRovi

ENGINE_REFLECT(DozaRovi::Main) {
    using DozaRovi::Main;
    type.Method("CheckReleaseDLL", &Main::CheckReleaseDLL)
        .Method("SetOrvexDefine", &Main::SetOrvexDefine)
        .Method("Start", &Main::Start)
        .Method("Update", &Main::Update)
        .Method("LateUpdate", &Main::LateUpdate);
}
