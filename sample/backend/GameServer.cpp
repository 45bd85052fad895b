/*
 * Accepts clients on one thread and serves each with a `GameSession` on another. Shutting the
 * listener down ends the accept loop, which then hangs up on the clients and joins their threads
 * as the list is destroyed.
 */
#include "GameServer.h"

#include <list>

#include "GameSession.h"
#include "engine/base/Log.h"

GameServer::GameServer(GameServerOptions options) : _options(options), _acceptor([this] { AcceptClients(); }) {}

GameServer::~GameServer() {
    _listener->Shutdown();
}

void GameServer::AcceptClients() {
    std::list<Client> clients;
    while (auto socket = _listener->Accept()) {
        // Erasing a client joins its thread, so only those that have finished are removed.
        clients.remove_if([](const Client& client) { return client.gone.load(); });
        // A list never moves its elements, so the reference that the thread holds stays valid.
        Client& client = clients.emplace_back();
        client.socket = std::move(socket);
        client.thread = std::jthread([this, &client] { Serve(client); });
    }
    for (const Client& client : clients) {
        client.socket->Shutdown();
    }
}

void GameServer::Serve(Client& client) const {
    Engine::Log::Guard([&] { GameSession(*client.socket, _key, _options).Run(); });
    client.socket->Shutdown();
    client.gone = true;
}
