/*
 * Turns the bytes received from the game server into packets, one step for each OnProcess call.
 * Every step uses Expect to set the step that follows and the number of bytes it needs, which
 * SocketReceiveSize reports to the caller. The first header-sized number is the seed; after it
 * come frames, each a length header with its body. OnCreate must run first, since it supplies the
 * owner, the error handler and the buffers.
 */
#include "shell/packet/FishNetworkPacketDecoder.h"

#include <utility>

#include "engine/base/Errors.h"
#include "shell/packet/FishPacketXOHelper.h"

using namespace Engine;

namespace Fish {

namespace {

int ReadHeaderNumber(RingBuffer& ring) {
    std::array<uint8_t, FishPacketFormat::HeaderSize> digits;
    ring.Read(digits);
    return FishPacketDecodeHelper::DecodeHeaderNumber(digits);
}

}  // namespace

void FishNetworkPacketDecoder::OnCreate(IPacketChannel& owner, PacketErrorHandler handleError, int packetBodyMaxSize) {
    FishPacketFormat::CheckBodyLimit(packetBodyMaxSize, 1);
    _owner = &owner;
    _handleError = std::move(handleError);
    _packetBodyMaxSize = packetBodyMaxSize;
    _byteBuffer.resize(packetBodyMaxSize);
    _helper.emplace(packetBodyMaxSize);
    _heartBeatObject = std::make_shared<const Json>(Json{{"cmd", "heart_beat"}});
    Expect(ESteps::ReadSeed, PacketHeaderMaxSize);
}

PacketPtr FishNetworkPacketDecoder::OnProcess(RingBuffer& ringBuffer) {
    if (!_owner) throw InvalidOperationError("The decoder belongs to no connection yet");
    if (std::cmp_less(ringBuffer.ReadableBytes(), _socketReceiveSize)) {
        _handleError(true, "The receive size is not right !");
        return nullptr;
    }
    switch (_steps) {
        case ESteps::ReadSeed: return ReadSeed(ringBuffer);
        case ESteps::ReadHeader: return ReadHeader(ringBuffer);
        case ESteps::ReadBody: return ReadBody(ringBuffer);
    }
    throw NotImplementedError(std::to_string(static_cast<int>(_steps)));
}

PacketPtr FishNetworkPacketDecoder::ReadSeed(RingBuffer& ring) {
    FishPacketXOHelper::SetSeed(ReadHeaderNumber(ring));
    // The encoder refuses every packet while the seed is 0, so its worker starts only after the
    // seed is set.
    _owner->StartEncodeWorker();
    Expect(ESteps::ReadHeader, PacketHeaderMaxSize);
    return nullptr;
}

PacketPtr FishNetworkPacketDecoder::ReadHeader(RingBuffer& ring) {
    const int length = ReadHeaderNumber(ring);
    // A length of 0 is a heartbeat with no body, so the step stays at ReadHeader. Heartbeat
    // packets share one constant object.
    if (length == 0) return std::make_unique<FishNetworkReceivePacket>(_heartBeatObject);
    // _byteBuffer is exactly this large, so a longer body would not fit.
    if (length > _packetBodyMaxSize) {
        _handleError(true, fmt::format("The decode network packet body size is larger than {0} !", _packetBodyMaxSize));
    } else {
        Expect(ESteps::ReadBody, length);
    }
    return nullptr;
}

PacketPtr FishNetworkPacketDecoder::ReadBody(RingBuffer& ring) {
    ring.Read(std::span(_byteBuffer).first(_socketReceiveSize));
    auto json = _helper->DecodeJson(_byteBuffer, _socketReceiveSize);
    // DecodeJson has just stored the size read here. A null json, from an unknown binary command,
    // still becomes a packet.
    auto packet = std::make_unique<FishNetworkReceivePacket>(std::move(json), _helper->InflatedSize());
    Expect(ESteps::ReadHeader, PacketHeaderMaxSize);
    return packet;
}

void FishNetworkPacketDecoder::Expect(ESteps step, int size) {
    _steps = step;
    _socketReceiveSize = size;
}

}  // namespace Fish
