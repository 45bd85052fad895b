/*
 * A game module that logs the calls it gets, built in several editions from this one source. The
 * reflection blocks at the end offer its classes by name, and the app's entry methods are those of
 * `Main`. Environment variables choose what goes wrong: the one for signatures is read when `Main`
 * is registered, so it must be set before that, while the others are read when the method
 * concerned runs.
 */
#include "ProbeGame.h"

#include "engine/assets/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "shell/core/EventCenter.h"

#if EDITION == 4
// Defined in another library, so the call in `Start` makes this edition depend on that library.
int ProbeMissingAnswer();
#endif

namespace {

void Say(std::string_view what) {
    Engine::Log::Info(fmt::format("Probe {}: {}", EDITION, what));
}

// This is logged while the module's statics are initialised.
const bool initialised = (Say("Loaded"), true);

/// Throws when the environment names the method.
void FailIfAsked(std::string_view method) {
    // The null check comes first, since an unset variable cannot be compared as a string.
    if (const char* fails = getenv(Support::ProbeFrameFails); fails && fails == method) {
        throw Engine::InvalidOperationError(fmt::format("The probe fails in {}", method));
    }
}

}  // namespace

namespace DozaRovi {

/// Says "Tick" in every frame while it is enabled.
class Ticker final : public Engine::Component {
    void OnEnable() override { StartRoutine(Tick()); }

    static Engine::Routine Tick() {
        for (;;) {
            // The routine logs once, then gives way until the next frame, so the endless loop does
            // not block.
            Say("Tick");
            co_await Engine::NextFrame();
        }
    }
};

struct Main {
    static bool CheckReleaseDLL() {
        Say("CheckReleaseDLL");
        // Only the presence of the variable counts: set to "0", it still makes the answer false.
        return !getenv(Support::ProbeIsDebugBuild);
    }
    static void SetOrvexDefine(const std::string& define) { Say(define); }
    static void Start() {
        Say("Start");
#if EDITION == 4
        Say(std::to_string(ProbeMissingAnswer()));
#endif
        const std::string_view fails = getenv(Support::ProbeStartFails) ? getenv(Support::ProbeStartFails) : "";
        // An int does not derive from std::exception, so a handler for that type does not catch
        // it.
        if (fails == "throw") throw 42;
        if (fails == "setting") Say(std::to_string(Engine::Settings::Number<int>("game.probe.level")));
        if (fails == "scene" || fails == "canvas") {
            const auto room = Engine::AssetManager::GetPackage("FishPackage")
                                  .LoadAssetSync<Engine::Template>(fails == "scene" ? "no_room" : "probe_room");
            Engine::Scene::Load(*room.AssetObject<Engine::Template>());
            // The scene is loaded and the listener added before the throw, so the failed start
            // leaves both behind.
            EventCenter::Listen("probe", [](const Engine::Values&) { Say("Heard"); });
            throw Engine::InvalidOperationError("The probe fails in Start");
        }
        if (fails == "boot") {
            // Onto the boot scene, which stays up: a component of its own, and an object of its own.
            const auto canvas = Engine::Scene::Find("Canvas");
            canvas->AddComponent<Ticker>();
            Engine::SceneObject::CreateWithRect("Fire", canvas->GetTransform());
            throw Engine::InvalidOperationError("The probe fails in Start");
        }
    }
    static void Update() {
        // The call is logged before it may fail, so the log shows that the method was reached.
        SayAtFirst("Update");
        FailIfAsked("Update");
    }
    static void LateUpdate() {
        SayAtFirst("LateUpdate");
        FailIfAsked("LateUpdate");
    }

    static void StartAt(int /*level*/) {
        Say("Start");
    }
    static int CheckReleaseCount() {
        return 1;
    }
    void SetDefine(const std::string& define) {
        Say(define);
    }

    static void SayAtFirst(std::string_view what) {
        // Update and LateUpdate share this counter. Called in turn, they log three and two lines,
        // then fall silent, though FailIfAsked goes on throwing.
        static int calls = 0;
        if (++calls <= 5) Say(what);
    }
};

class Greeter final : public Engine::Component {
    void Awake() override { Say("Awake"); }
};

struct Player {
    // The field can be written, while GetEdition returns the constant, so a change here does not
    // show in "StaticEdition".
    static inline int Edition = EDITION;
    static int GetEdition() { return EDITION; }
    static std::shared_ptr<Player> Create() { return std::make_shared<Player>(); }

    std::string Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The total is kept in the object: adding 5 and then 3 gives "5 coins" and then "8 coins".
    std::string AddCoins(int coins) { return fmt::format("{} coins", Coins += coins); }
    std::string AddItem(const std::string& item) { return "a " + item; }
    void Fail() { throw Engine::IoError("The probe fails"); }

    int Coins = 0;
    std::string _name;
};

}  // namespace DozaRovi

ENGINE_REFLECT(DozaRovi::Main) {
    using Game = DozaRovi::Main;
    const std::string_view wrong = getenv(Support::ProbeWrongSignature) ? getenv(Support::ProbeWrongSignature) : "";
    type.Method("Update", &Game::Update).Method("LateUpdate", &Game::LateUpdate);
    // The name stays the same and only the signature differs, so a lookup by name still finds a
    // method. Each branch makes its own call, because the method pointers have different types.
    wrong == "Start" ? type.Method("Start", &Game::StartAt) : type.Method("Start", &Game::Start);
    wrong == "CheckReleaseDLL" ? type.Method("CheckReleaseDLL", &Game::CheckReleaseCount)
                               : type.Method("CheckReleaseDLL", &Game::CheckReleaseDLL);
    wrong == "SetOrvexDefine" ? type.Method("SetOrvexDefine", &Game::SetDefine)
                              : type.Method("SetOrvexDefine", &Game::SetOrvexDefine);
}

ENGINE_REFLECT(DozaRovi::Greeter) {
    type.Base<Engine::Component>();
}

ENGINE_REFLECT(DozaRovi::Ticker) {
    type.Base<Engine::Component>();
}

ENGINE_REFLECT(DozaRovi::Player) {
    using DozaRovi::Player;
    type.Field("Edition", &Player::Edition).Field("Coins", &Player::Coins).PrivateField("_name", &Player::_name);
    // "StaticEdition" has a getter only and needs no object; "Name" can be read and written.
    type.Property("StaticEdition", &Player::GetEdition).Property("Name", &Player::Name, &Player::SetName);
    type.Method("GetEdition", &Player::GetEdition).Method("Create", &Player::Create).Method("Fail", &Player::Fail);
    // Two methods share one name, so the type of the argument, int or string, has to decide
    // between them.
    type.Method("Add", &Player::AddCoins).Method("Add", &Player::AddItem);
}
