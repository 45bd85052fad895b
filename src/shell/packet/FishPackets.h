#pragma once

#include "engine/base/Json.h"
#include "engine/kit/ConcurrentPool.h"
#include "engine/kit/PacketCodec.h"

namespace Fish {

/// One message from the game server.
class FishNetworkReceivePacket final : public Engine::INetworkPacket {
public:
    /// `bodySize` is the length of the inflated body that `jsonObject` was read from.
    explicit FishNetworkReceivePacket(std::shared_ptr<const Engine::Json> jsonObject, size_t bodySize = 0)
        : JsonObject(std::move(jsonObject)), _bodySize(bodySize) {}

    size_t HeldBytes() const override { return _bodySize; }

    /// Null for a binary message of an unknown command. All heartbeats of a connection share one object.
    std::shared_ptr<const Engine::Json> JsonObject;

private:
    size_t _bodySize;
};

/// One JSON message to the game server.
class FishNetworkSendPacket : public Engine::INetworkPacket {
public:
    explicit FishNetworkSendPacket(Engine::Json jsonObject = nullptr) : JsonObject(std::move(jsonObject)) {}

    Engine::Json JsonObject;
};

/// A binary message about one bullet. Take one from the `ConcurrentPool` and fill in every field: the encoder gives it
/// back once it is written.
class FishVerifyPacket : public Engine::INetworkPacket, public Engine::IPoolObject {
public:
    int64_t UserID = 0;
    int64_t TableId = 0;
    uint8_t SeatId = 0;
    uint8_t BulletId = 0;
    uint16_t WeaponId = 0;

    void OnSpawn() override {}
};

/// The bullet was fired. The server answers with "fire_response".
class FishNetworkFireVerifyPacket : public FishVerifyPacket {
public:
    float X = 0;
    float Y = 0;
};

/// The bullet hit a fish. The server answers with "catch_success" or "catch_failed".
class FishCatchPacket : public FishVerifyPacket {
public:
    uint16_t FishId = 0;
    float Dirx = 0;
    float Diry = 0;
};

/// Sent as command 4.
class FishNetworkCatchVerifyPacket : public FishCatchPacket {};

/// Sent as command 7.
class FishNetworkCatchVerify2Packet : public FishCatchPacket {};

}  // namespace Fish
