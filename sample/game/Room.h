#pragma once

#include "ServerLink.h"
#include "Shoal.h"
#include "engine/ui/Text.h"
#include "shell/fish/FishView.h"

/// Joins the player, the fish and the server: a click fires, a bullet's hit is reported, and the server's answer
/// decides whether the fish is caught. Without a server the fish swim on. "Scenes/room.json" sets the fields.
class Room final : public Engine::Component {
public:
    Engine::Ref<Shoal> Fishes;
    Engine::Ref<Fish::CannonView> Cannon;
    Engine::Ref<Engine::Text> Gold;
    Engine::Ref<Engine::Text> Notice;
    std::shared_ptr<Engine::Template> BulletTemplate;
    std::shared_ptr<Engine::Template> CoinTemplate;

private:
    void Start() override { StartRoutine(TalkToServer()); }
    void Update() override;

    Engine::Routine TalkToServer();
    void OnMessage(const Engine::Json& message);
    void Fire(Engine::Vector2 target, Engine::Vector2 direction);
    void Catch(Swimmer& fish);
    void SetGold(int64_t gold);

    ServerLink _server;
    bool _mayFire = false;
    int64_t _gold = 0;
};
