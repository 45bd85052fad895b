#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/kit/RingBuffer.h"

namespace Engine {

/// One message of a `TcpConnection`. It has one owner at a time, and so passes safely from thread to thread.
class INetworkPacket {
public:
    virtual ~INetworkPacket() = default;

    /// What it holds beyond its own object, in bytes, as far as its decoder can tell: for a decoded message, the length
    /// of its body. A connection keeps only so much for the game to pick.
    virtual size_t HeldBytes() const { return 0; }
};

using PacketPtr = std::unique_ptr<INetworkPacket>;

/// Logs `message` as an error. With `dispose` it also empties the calling worker's queue and closes the connection.
using PacketErrorHandler = std::function<void(bool dispose, const std::string& message)>;

/// What a codec may ask of its connection. Any thread.
class IPacketChannel {
public:
    /// Until this is called, the packets to send only queue up.
    virtual void StartEncodeWorker() = 0;

    virtual void Close() = 0;

protected:
    ~IPacketChannel() = default;
};

/// Turns received bytes into packets. After `OnCreate` it is called on the decode worker only, where an exception
/// closes the connection.
class INetworkPacketDecoder {
public:
    virtual ~INetworkPacketDecoder() = default;

    /// How many bytes the next `OnProcess` is to be given.
    virtual int SocketReceiveSize() const = 0;

    virtual void OnCreate(IPacketChannel& owner, PacketErrorHandler handleError, int packetBodyMaxSize) = 0;

    /// A packet, or null when these bytes complete none.
    virtual PacketPtr OnProcess(RingBuffer& ringBuffer) = 0;
};

/// Turns packets into the bytes to send. After `OnCreate` it is called on the encode worker only, where an exception
/// closes the connection.
class INetworkPacketEncoder {
public:
    virtual ~INetworkPacketEncoder() = default;

    virtual void OnCreate(IPacketChannel& owner, PacketErrorHandler handleError, int packetBodyMaxSize) = 0;

    /// True when `ringBuffer` now holds the bytes to send; false drops the packet.
    virtual bool OnProcess(RingBuffer& ringBuffer, PacketPtr targetPacket) = 0;
};

}  // namespace Engine
