// The game's side of the scene "flow_graph". It throws the net and keeps the coins; the scene's graph decides the rest.

#include "engine/base/Time.h"
#include "engine/plugins/graph/GraphRunner.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Input.h"
#include "shell/logic/DataHolders.h"
#include "shell/logic/DynamicProperties.h"
#include "shell/logic/Relays.h"
#include "shell/logic/graph/FlowGraphComponent.h"

using namespace Engine;

/// Arrives through a placeholder, and finds its objects in the `GameObjectList` beside it.
class BountyHunt final : public Component {
public:
    /// Each answers with a line for the player.
    std::string AwardCoins(int coins) {
        return Format("Bounty paid: {0} coins. You have {1}.", coins, _coins += coins);
    }
    std::string AwardItem(const std::string& item) { return Format("No bounty on that one. You get {0}.", item); }

private:
    static constexpr float NetSpeed = 7;

    void Awake() override {
        GetComponent<FlowGraphComponent>()->SetObject("game", this);
        _net = GetComponent<GameObjectList>()->GetCacheObject("net");
        _home = _net->GetTransform().Position();
        _net->GetComponent<MonoBehaviourEvent>()->OnTriggerEnterCallback = {this, &BountyHunt::OnCatch};
    }

    void Update() override {
        const std::array keys{KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};
        for (int i = 0; i < std::ssize(keys); ++i) {
            if (Input::GetKeyDown(keys[i])) _prey = GetComponent<GameObjectList>()->GetCacheObject(i);
        }
    }

    void FixedUpdate() override {
        if (!_prey) return;
        Transform& net = _net->GetTransform();
        const Vector3 heading = Normalized(_prey->GetTransform().Position() - net.Position());
        net.SetPosition(net.Position() + heading * NetSpeed * Time::FixedDeltaTime);
    }

    /// Hands the graph a message such as a server would send.
    void OnCatch(Collider& fish) {
        _prey = nullptr;
        _net->GetTransform().SetPosition(_home);

        const auto facts = fish.GetComponent<DynamicProperties>();
        const Json caught{{"name", fish.Owner().Name()},
                          {"coins", facts->GetProperty<int>("coins")},
                          {"item", facts->GetProperty<std::string>("item")}};
        GetComponent<FlowGraphComponent>()->SetObject("msg", Json{{"fish", Json::array({caught})}});
        GetComponent<GraphRunner>()->SendEvent("caught");
    }

    Ref<SceneObject> _net;
    Ref<SceneObject> _prey;
    Vector3 _home;
    int _coins = 0;
};

ENGINE_REFLECT(BountyHunt) {
    type.Base<Component>().Method("Award", &BountyHunt::AwardCoins).Method("Award", &BountyHunt::AwardItem);
}
