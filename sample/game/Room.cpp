/*
 * Turns clicks into shots and server messages into gold, notices and caught fish. A routine
 * started with the component connects and then handles the waiting messages each frame, while
 * `Update` aims and fires on its own. The two meet in `_mayFire`, which is true only between the
 * server's answer to "bind_user" and the end of the connection. A hit is merely reported; the fish
 * goes when "catch_success" comes back.
 */
#include "Room.h"

#include "Bullet.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Input.h"
#include "engine/ui/Canvas.h"
#include "shell/action/GActionManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/core/GameLogger.h"

using namespace Engine;
using Fish::EaseType, Fish::GAction, Fish::GameObjectExtension;

namespace {

Vector2 InRoom(Vector2 screenPoint) {
    return Camera::Main()->ScreenToWorldPoint({screenPoint, 0});
}

}  // namespace

Routine Room::TalkToServer() {
    const bool connected = co_await _server.Connect();
    while (connected && _server.IsConnected()) {
        // Empties the queue before waiting, so that several messages arriving together do not take
        // a frame each.
        while (const auto message = _server.Receive()) {
            OnMessage(*message);
        }
        co_await NextFrame();
    }
    _mayFire = false;
    Notice->SetText("There is no game server, so the fish swim in peace.");
    GameLogger::LogWarning("Sample game has no server");
}

void Room::OnMessage(const Json& message) {
    // `at` throws if the member is missing, whereas a message with an unknown "cmd" is ignored.
    const auto number = [](const Json& object, const char* member) { return object.at(member).get<int64_t>(); };
    const std::string cmd = message.value("cmd", "");
    if (cmd == "bind_user") {
        _mayFire = true;
        SetGold(number(message, "gold"));
        Notice->SetText("Click to fire");
        GameLogger::Info("Sample game joined its server");
    } else if (cmd == "fire_response") {
        SetGold(number(message, "totalGold"));
        Notice->SetText(number(message, "reason") == 0 ? "" : "The server has refused that shot.");
    } else if (cmd == "catch_success") {
        for (const Json& item : message.at("items")) {
            // This count is added, while "totalGold" replaces the figure: with 100 gold, items of
            // 5 and 10 make 115.
            SetGold(_gold + number(item, "count"));
        }
        // The fish may have left or been caught already; the gold counts all the same.
        if (const auto fish = Fishes->Find(number(message, "fishId"))) Catch(*fish);
    }
}

void Room::Update() {
    if (!Input::GetKeyDown(KeyCode::MouseLeft)) return;
    const Vector2 target = InRoom(Input::MousePosition());
    const Vector2 aim = target - Vector2(Cannon->GetTransform().Position());
    // Zero is straight up and positive is anticlockwise: an aim of (-1, 1) gives 45 degrees, and
    // (1, 0) gives -90, cut to -85.
    const float angle = std::clamp(glm::degrees(std::atan2(-aim.x, aim.y)), -85.0f, 85.0f);
    Cannon->GetTransform().SetEulerAngles({0, 0, angle});
    // `Up` is read after the turn, so the bullet follows the limited angle, while the server is
    // told the point clicked.
    if (_mayFire) Fire(target, Cannon->GetTransform().Up());
}

void Room::Fire(Vector2 target, Vector2 direction) {
    const auto bullet = BulletTemplate->Instantiate()->GetComponent<Bullet>();
    bullet->GetTransform().SetPosition(Cannon->Muzzle->GetTransform().Position());
    bullet->Direction = direction;
    bullet->Targets = Fishes;
    // The capture runs `SendFire` right here, once, so the shot is sent before any catch that
    // carries its id.
    bullet->OnHit = {this, [this, id = _server.SendFire(target)](const Swimmer& fish, Vector2 way) {
                         _server.SendCatch(id, fish.Id, way);
                         AudioManager::PlaySound("hit.wav");
                     }};

    const auto recoil = GAction::Sequence({GAction::ScaleTo(0.04f, 1.1f, 0.8f, 1), GAction::ScaleTo(0.14f, 1, 1, 1)});
    GameObjectExtension::RunAction(Cannon->GetTransform().Find("barrel")->Owner(), recoil);
    AudioManager::PlaySound("shot.wav");
}

void Room::Catch(Swimmer& fish) {
    // A disabled swimmer no longer destroys itself at its path's end, so `RemoveSelf` below must.
    // A repeated "catch_success" does not find it again.
    fish.SetEnabled(false);
    const auto vanish = GAction::Spawn({GAction::FadeTo(0.5f, 0), GAction::ScaleBy(0.5f, 1.4f, 1.4f, 1)});
    GameObjectExtension::RunAction(fish.Owner(), GAction::Sequence({GAction::Flash(), vanish, GAction::RemoveSelf()}));

    const auto coin = CoinTemplate->Instantiate();
    coin->GetTransform().SetPosition(fish.GetTransform().Position());
    const auto hop = GAction::MoveBy(0.35f, {0, 0.6f}, true)->Ease(EaseType::QuadOut);
    // The target is worked out now, and the coin arrives 0.95 seconds later, after the gold has
    // already been updated.
    const auto fly = GAction::MoveTo(0.6f, {InRoom(ScreenCentreOf(Gold->Owner())), 0}, true)->Ease(EaseType::QuadIn);
    const auto chime = GAction::CallFunc([] { AudioManager::PlaySound("coin.wav"); });
    GameObjectExtension::RunAction(coin, GAction::Sequence({hop, fly, chime, GAction::RemoveSelf()}));
    GameLogger::InfoFormat("Sample game caught fish {0}", fish.Id);
}

// Changes to `_gold` go through here, which keeps the text in step with it.
void Room::SetGold(int64_t gold) {
    _gold = gold;
    Gold->SetText(std::to_string(gold));
}

ENGINE_REFLECT(Room) {
    type.Base<Component>()
        .Field("Fishes", &Room::Fishes)
        .Field("Cannon", &Room::Cannon)
        .Field("Gold", &Room::Gold)
        .Field("Notice", &Room::Notice)
        .Field("BulletTemplate", &Room::BulletTemplate)
        .Field("CoinTemplate", &Room::CoinTemplate);
}
