#pragma once

#include <bitset>

#include "GameServer.h"
#include "engine/base/Json.h"

/// One client's time with the game server.
///
/// | The client sends | The server answers |
/// |---|---|
/// | "bind_user" | "bind_user" with "gold", already under the new seed and key |
/// | "heart_beat" | a heartbeat |
/// | any other "cmd" | that "cmd" with an "error" |
/// | fire | "fire_response"; if its reason is `None`, "fire_broadcast" too |
/// | catch | "catch_success" with the reward as item `GoldItem`, or "catch_failed" |
///
/// A message that cannot be understood ends the session with an exception.
class GameSession {
public:
    static constexpr int StartGold = 1000;
    static constexpr int ShotPrice = 10;
    static constexpr int CatchReward = 50;
    static constexpr int GoldItem = 1;

    enum Reason { None, NotBound, NoGold, NoSuchBullet };

    GameSession(const GameSocket& socket, const GameKey& key, const GameServerOptions& options)
        : _socket(socket), _key(key), _options(options) {}

    /// Until the client hangs up.
    void Run();

private:
    std::optional<std::string> ReadMessage();
    void OnJson(const Engine::Json& message);
    void OnBinary(const std::string& message);
    void BindUser(const Engine::Json& params);
    void Fire(const std::string& message);
    void Catch(const std::string& message, bool wideCounts);
    void Send(std::string_view message) const { Write(_wire.Frame(message)); }
    void Write(std::string_view bytes) const;

    const GameSocket& _socket;
    const GameKey& _key;
    const GameServerOptions& _options;
    GameWire _wire;
    bool _bound = false;
    int64_t _gold = StartGold;
    std::bitset<256> _bulletsInFlight;
};
