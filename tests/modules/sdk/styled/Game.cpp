// A game whose component holds a text style, so that the layout of the SDK's TextStyle is part of it.

#include <fmt/format.h>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "shell/core/GameLogger.h"

namespace DozaRovi {

struct Main {
    static bool CheckReleaseDLL() { return true; }
    static void SetOrvexDefine(const std::string& /*define*/) {}
    static void Start() {}
    static void Update() {}
    static void LateUpdate() {}
};

class Styled final : public Engine::Component {
    void Awake() override { GameLogger::Info(fmt::format("Styled game awake at size {}", Style.FontSize)); }

    Engine::TextStyle Style;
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

ENGINE_REFLECT(DozaRovi::Styled) {
    type.Base<Engine::Component>();
}
