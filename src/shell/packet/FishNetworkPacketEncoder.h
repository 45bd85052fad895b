#pragma once

#include "shell/packet/FishPacketFormat.h"
#include "shell/packet/FishPackets.h"

namespace Fish {

/// Writes the packets of FishPackets.h for the game server, and runs the client's side of the key exchange.
///
/// The exchange rides on the JSON packet whose "cmd" is "bind_user". Bit 0 of its "params.bind_flag" asks for a new
/// seed, and bit 1 for a session key. Both directions switch before that packet leaves, so send it while no other
/// answer is on its way.
class FishNetworkPacketEncoder final : public Engine::INetworkPacketEncoder {
public:
    static constexpr int PacketHeaderMaxSize = FishPacketFormat::HeaderSize;

    /// A body limit outside 38 to 65,535 is an `ArgumentError`.
    void OnCreate(Engine::IPacketChannel& owner, Engine::PacketErrorHandler handleError,
                  int packetBodyMaxSize) override;

    bool OnProcess(Engine::RingBuffer& ringBuffer, Engine::PacketPtr targetPacket) override;

private:
    bool WriteJsonPacket(Engine::RingBuffer& ring, FishNetworkSendPacket& packet);
    void WriteVerifyPacket(Engine::RingBuffer& ring, Engine::PacketPtr packet);

    /// Into `_byteBuffer`; answers with the frame's size.
    int EncodeVerify(const Engine::INetworkPacket& packet);

    /// Draws the secrets that a "bind_user" packet asks for, and adds them to it under the server's public key.
    void PreProcessBindUser(FishNetworkSendPacket& packet);

    /// Switches to those secrets.
    void PostProcessBindUser();

    Engine::PacketErrorHandler _handleError;
    int _packetBodyMaxSize = 0;
    Engine::Bytes _byteBuffer;
    int32_t _encrySeed = 0;   ///< Drawn for the packet being written; 0 for none.
    std::string _encryToken;  ///< Likewise; empty for none.
};

}  // namespace Fish
