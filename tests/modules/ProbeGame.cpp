#include "ProbeGame.h"

#include "engine/assets/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

#if EDITION == 4
int ProbeMissingAnswer();
#endif

namespace {

void Say(std::string_view what) {
    Engine::Log::Info(fmt::format("Probe {}: {}", EDITION, what));
}

const bool initialised = (Say("Loaded"), true);

/// Throws when the environment names the method.
void FailIfAsked(std::string_view method) {
    if (const char* fails = getenv(Support::ProbeFrameFails); fails && fails == method) {
        throw Engine::InvalidOperationError(fmt::format("The probe fails in {}", method));
    }
}

}  // namespace

namespace DozaRovi {

struct Main {
    static bool CheckReleaseDLL() {
        Say("CheckReleaseDLL");
        return !getenv(Support::ProbeIsDebugBuild);
    }
    static void SetOrvexDefine(const std::string& define) { Say(define); }
    static void Start() {
        Say("Start");
#if EDITION == 4
        Say(std::to_string(ProbeMissingAnswer()));
#endif
        const std::string_view fails = getenv(Support::ProbeStartFails) ? getenv(Support::ProbeStartFails) : "";
        if (fails == "throw") throw 42;
        if (fails == "scene") {
            const auto room =
                Engine::AssetManager::GetPackage("FishPackage").LoadAssetSync<Engine::Template>("no_room");
            Engine::Scene::Load(*room.AssetObject<Engine::Template>());
        }
    }
    static void Update() {
        SayAtFirst("Update");
        FailIfAsked("Update");
    }
    static void LateUpdate() {
        SayAtFirst("LateUpdate");
        FailIfAsked("LateUpdate");
    }

    static void SayAtFirst(std::string_view what) {
        static int calls = 0;
        if (++calls <= 5) Say(what);
    }
};

class Greeter final : public Engine::Component {
    void Awake() override { Say("Awake"); }
};

struct Player {
    static inline int Edition = EDITION;
    static int GetEdition() { return EDITION; }
    static std::shared_ptr<Player> Create() { return std::make_shared<Player>(); }

    std::string Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::string AddCoins(int coins) { return fmt::format("{} coins", Coins += coins); }
    std::string AddItem(const std::string& item) { return "a " + item; }
    void Fail() { throw Engine::IoError("The probe fails"); }

    int Coins = 0;
    std::string _name;
};

}  // namespace DozaRovi

ENGINE_REFLECT(DozaRovi::Main) {
    using Game = DozaRovi::Main;
    type.Method("Start", &Game::Start).Method("Update", &Game::Update).Method("LateUpdate", &Game::LateUpdate);
    type.Method("CheckReleaseDLL", &Game::CheckReleaseDLL).Method("SetOrvexDefine", &Game::SetOrvexDefine);
}

ENGINE_REFLECT(DozaRovi::Greeter) {
    type.Base<Engine::Component>();
}

ENGINE_REFLECT(DozaRovi::Player) {
    using DozaRovi::Player;
    type.Field("Edition", &Player::Edition).Field("Coins", &Player::Coins).PrivateField("_name", &Player::_name);
    type.Property("StaticEdition", &Player::GetEdition).Property("Name", &Player::Name, &Player::SetName);
    type.Method("GetEdition", &Player::GetEdition).Method("Create", &Player::Create).Method("Fail", &Player::Fail);
    type.Method("Add", &Player::AddCoins).Method("Add", &Player::AddItem);
}
