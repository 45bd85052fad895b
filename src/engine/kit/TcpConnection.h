#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/Delegate.h"
#include "engine/kit/PacketCodec.h"
#include "engine/kit/TcpSocket.h"

namespace Engine {

/// The most bytes that a packet's parts may have in one direction.
struct PacketLimits {
    int HeaderMaxSize = 0;
    int BodyMaxSize = 0;
};

struct TcpOptions {
    std::unique_ptr<INetworkPacketDecoder> Decoder;
    std::unique_ptr<INetworkPacketEncoder> Encoder;
    PacketLimits Receive;
    PacketLimits Send;
};

/// One stream of packets to a server and back, with a worker thread for each direction. It comes from
/// `TcpModule::CreateConnection`, connects once, and closes when it is dropped. Every failure is logged as an error.
/// Main thread only, but for what a codec may ask.
class TcpConnection final : public IPacketChannel, public std::enable_shared_from_this<TcpConnection> {
public:
    ~TcpConnection();

    /// Returns at once. `onDone` hears in a later frame whether it worked, unless the connection is dropped first.
    void Connect(std::string host, uint16_t port, Delegate<void(bool connected)> onDone = nullptr);

    /// Nothing is read before this call. It may come before the connection stands.
    void StartDecodeWorker();
    void StartEncodeWorker() override;

    bool IsConnected() const { return _state == State::Connected; }

    /// Queues a packet. A closed connection drops it.
    void Send(PacketPtr packet);

    /// The next decoded packet, or null. What arrived before the server hung up can still be picked.
    /// While the game picks none, a few thousand packets or a megabyte of bodies wait; then the socket is not read
    /// until the game has picked half of them, so that the server waits rather than the memory filling up.
    PacketPtr Pick();

    /// Wakes and joins both workers and hangs up; packets not yet sent are dropped. When a worker asks, the joining
    /// is left to the main thread's next frame.
    void Close() override;

private:
    friend class TcpModule;

    enum class State { New, Connecting, Connected, Closed };
    using Queue = std::deque<PacketPtr>;

    explicit TcpConnection(TcpOptions options);

    PacketErrorHandler ErrorHandlerOf(Queue& queue);
    void HandleError(Queue& queue, bool dispose, const std::string& message);

    /// Runs `work` on a new thread. An exception out of it closes the connection.
    std::thread StartWorker(Queue& queue, std::function<void()> work);

    void Open(const std::string& host, uint16_t port);
    void ReportConnect(bool connected);
    void Decode();
    void Encode();

    bool IsReceivedFull() const;
    bool HasReceivedRoom() const;

    /// Waits until `ready`; false when the connection has closed.
    bool WaitUntil(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready);

    const TcpOptions _options;
    TcpSocket _socket;
    Delegate<void(bool)> _onConnect;

    std::mutex _mutex;  ///< Guards what follows; `_state` may be read without it.
    std::condition_variable _changed;
    std::atomic<State> _state = State::New;
    bool _decodeStarted = false;
    bool _encodeStarted = false;
    Queue _received;
    size_t _receivedBytes = 0;  ///< What the packets of `_received` hold.
    bool _isDecodeWaiting = false;
    bool _hasWaitedForPicks = false;
    Queue _toSend;
    std::thread _decodeWorker;  ///< It makes the connection first.
    std::thread _encodeWorker;
};

}  // namespace Engine
