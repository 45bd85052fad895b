#pragma once

#include <atomic>
#include <thread>

#include "GameSocket.h"
#include "GameWire.h"

struct GameServerOptions {
    /// A client that has been silent for this long gets a heartbeat.
    std::chrono::milliseconds HeartbeatInterval{1000};

    /// Sends every byte on its own, as the worst of networks would.
    bool ByteAtATime = false;

    /// The seed that each session starts with; 0 draws one at random for each. A fixed one makes a client's bytes mean
    /// the same in every session.
    uint32_t FirstSeed = 0;
};

/// The sample's game server, on a free loopback port, from its construction to its end. Load the settings first.
/// Each client plays alone, on a thread of its own; GameSession.h has the rules.
class GameServer {
public:
    explicit GameServer(GameServerOptions options = {});
    ~GameServer();

    uint16_t Port() const { return _listener->Port(); }

    /// What its clients need as their setting `packets.rsaModulus`.
    std::string RsaModulus() const { return _key.Modulus(); }

private:
    struct Client {
        std::unique_ptr<GameSocket> socket;
        std::atomic<bool> gone = false;
        std::jthread thread;
    };

    void AcceptClients();
    void Serve(Client& client) const;

    const GameServerOptions _options;
    const GameKey _key;
    const std::unique_ptr<GameSocket> _listener = GameSocket::Listen();
    std::jthread _acceptor;
};
