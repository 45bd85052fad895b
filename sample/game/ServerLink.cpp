/*
 * Finds the game server through the web server, opens a packet connection to it, and translates
 * between packets and the game's own calls. `Connect` must have succeeded before anything is sent
 * or received, since the other methods use `_connection` unchecked; `IsConnected` alone may be
 * asked earlier.
 */
#include "ServerLink.h"

#include "engine/kit/RequestQueue.h"
#include "engine/kit/TcpModule.h"
#include "shell/core/Global.h"
#include "shell/packet/FishNetworkPacketDecoder.h"
#include "shell/packet/FishNetworkPacketEncoder.h"
#include "shell/packet/FishPacketSession.h"
#include "shell/packet/FishPackets.h"

using namespace Engine;
using namespace Fish;

namespace {

constexpr int TimeoutSeconds = 10;
constexpr PacketLimits Limits{.HeaderMaxSize = 4, .BodyMaxSize = 65535};
constexpr int ExchangeSeedAndKey = 3;

std::shared_ptr<TcpConnection> CreateConnection() {
    FishPacketSession::Reset();  // The server remembers no key from an earlier connection.
    return TcpModule::CreateConnection({.Decoder = std::make_unique<FishNetworkPacketDecoder>(),
                                        .Encoder = std::make_unique<FishNetworkPacketEncoder>(),
                                        .Receive = Limits,
                                        .Send = Limits});
}

PacketPtr BindUser() {
    return std::make_unique<FishNetworkSendPacket>(
        Json{{"cmd", "bind_user"}, {"params", {{"bind_flag", ExchangeSeedAndKey}}}});
}

}  // namespace

Task<bool> ServerLink::Connect() {
    const HttpResponse reply = co_await RequestQueue::Get(Global::srvUrl + "sample/game_server", TimeoutSeconds);
    // A failed request, such as the 404 sent when no game server runs, and a body that is not JSON
    // both end as an empty optional.
    const auto address = reply.Succeeded() ? TryParseJson(reply.Body) : std::nullopt;
    if (!address || !address->is_object()) co_return false;

    // Turns the connection's callback into something the coroutine can await.
    const TaskSource<bool> connecting;
    _connection = CreateConnection();
    _connection->Connect(address->value("host", ""), address->value("port", 0),
                         [connecting](bool connected) { connecting.SetResult(connected); });
    const bool connected = co_await connecting.GetTask();
    if (!connected) co_return false;

    // Started before "bind_user" is sent, so that decoding is under way when the answer comes.
    _connection->StartDecodeWorker();
    _connection->Send(BindUser());
    co_return true;
}

uint8_t ServerLink::SendFire(Vector2 target) {
    auto fire = ConcurrentPool::Spawn<FishNetworkFireVerifyPacket>();
    // Ids start at 1 and wrap from 255 to 0, so an id is unique only among the last 256 shots.
    fire->BulletId = ++_lastBulletId;
    fire->X = target.x;
    fire->Y = target.y;
    _connection->Send(std::move(fire));
    return _lastBulletId;
}

void ServerLink::SendCatch(uint8_t bulletId, uint16_t fishId, Vector2 direction) {
    auto hit = ConcurrentPool::Spawn<FishNetworkCatchVerifyPacket>();
    hit->BulletId = bulletId;
    hit->FishId = fishId;
    hit->Dirx = direction.x;
    hit->Diry = direction.y;
    _connection->Send(std::move(hit));
}

std::shared_ptr<const Json> ServerLink::Receive() {
    while (const PacketPtr packet = _connection->Pick()) {
        // Packets without JSON are skipped here, because the caller takes null to mean that the
        // queue is empty. The message is shared and outlives its packet.
        if (const auto message = dynamic_cast<FishNetworkReceivePacket&>(*packet).JsonObject) return message;
    }
    return nullptr;
}
