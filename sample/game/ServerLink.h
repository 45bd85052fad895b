#pragma once

#include "engine/base/Json.h"
#include "engine/base/Task.h"
#include "engine/kit/TcpConnection.h"
#include "engine/math/Vector.h"

/// The game's connection to its server, in the game's own terms.
class ServerLink {
public:
    /// Asks the web server where the game server is, connects, and sends "bind_user". False if that fails.
    Engine::Task<bool> Connect();
    bool IsConnected() const { return _connection && _connection->IsConnected(); }

    /// Answers with the id of the bullet.
    uint8_t SendFire(Engine::Vector2 target);
    void SendCatch(uint8_t bulletId, uint16_t fishId, Engine::Vector2 direction);

    /// The next message from the server, or null.
    std::shared_ptr<const Engine::Json> Receive();

private:
    std::shared_ptr<Engine::TcpConnection> _connection;
    uint8_t _lastBulletId = 0;
};
