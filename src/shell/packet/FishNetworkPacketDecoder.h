#pragma once

#include "shell/packet/FishPacketDecodeHelper.h"
#include "shell/packet/FishPackets.h"

namespace Fish {

/// Reads the game server's stream: first the seed, then frames, each of which becomes a `FishNetworkReceivePacket`.
class FishNetworkPacketDecoder final : public Engine::INetworkPacketDecoder {
public:
    static constexpr int PacketHeaderMaxSize = FishPacketFormat::HeaderSize;

    int SocketReceiveSize() const override { return _socketReceiveSize; }

    /// A body limit outside 1 to 65,535 is an `ArgumentError`. It holds before and after inflating.
    void OnCreate(Engine::IPacketChannel& owner, Engine::PacketErrorHandler handleError,
                  int packetBodyMaxSize) override;

    Engine::PacketPtr OnProcess(Engine::RingBuffer& ringBuffer) override;

private:
    enum class ESteps { ReadSeed, ReadHeader, ReadBody };

    Engine::PacketPtr ReadSeed(Engine::RingBuffer& ring);
    Engine::PacketPtr ReadHeader(Engine::RingBuffer& ring);
    Engine::PacketPtr ReadBody(Engine::RingBuffer& ring);
    void Expect(ESteps step, int size);

    Engine::IPacketChannel* _owner = nullptr;
    Engine::PacketErrorHandler _handleError;
    int _packetBodyMaxSize = 0;
    Engine::Bytes _byteBuffer;
    std::optional<FishPacketDecodeHelper> _helper;
    std::shared_ptr<const Engine::Json> _heartBeatObject;
    ESteps _steps = ESteps::ReadSeed;
    int _socketReceiveSize = PacketHeaderMaxSize;
};

}  // namespace Fish
