/*
 * Carries packets between the main thread and a server over two worker threads that share one
 * socket. The first connects, waits for `StartDecodeWorker`, then reads as many bytes as the
 * decoder asks for and fills `_received`, which `Pick` empties. The second takes packets from
 * `_toSend`, has them encoded and sends them. One mutex guards the queues and flags, and one
 * condition variable announces their changes. Closing sets the state, wakes the waits on both the
 * condition and the socket, and only then joins the workers.
 */
#include "engine/kit/TcpConnection.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/SignalStack.h"

namespace Engine {
namespace {

/// The connection whose worker this thread is.
thread_local const TcpConnection* served = nullptr;

/// What the game may leave unpicked before the socket is no longer read. A game picks what came in each frame, which is
/// far less; a pause or a long load may leave a few seconds' worth. A body of 64 KB can stand for 20 times that in
/// parsed JSON, hence the low bound in bytes.
constexpr size_t MostWaitingPackets = 4096;
constexpr size_t MostWaitingBytes = 1 << 20;

size_t Capacity(const PacketLimits& limits) {
    // Widened before adding, because two limits near the top of `int` would overflow as an `int`
    // sum.
    return static_cast<size_t>(limits.HeaderMaxSize) + limits.BodyMaxSize;
}

PacketPtr PopFront(std::deque<PacketPtr>& queue) {
    PacketPtr packet = std::move(queue.front());
    queue.pop_front();
    return packet;
}

}  // namespace

TcpConnection::TcpConnection(TcpOptions options) : _options(std::move(options)) {
    if (!_options.Decoder || !_options.Encoder) throw ArgumentError("A connection needs a decoder and an encoder");
    for (const auto& [header, body] : {_options.Receive, _options.Send}) {
        if (header < 0 || body < 0) throw ArgumentError("A connection's size limits must not be negative");
    }
    _options.Decoder->OnCreate(*this, ErrorHandlerOf(_received), _options.Receive.BodyMaxSize);
    _options.Encoder->OnCreate(*this, ErrorHandlerOf(_toSend), _options.Send.BodyMaxSize);
}

TcpConnection::~TcpConnection() {
    Close();
}

void TcpConnection::Connect(std::string host, uint16_t port, Delegate<void(bool)> onDone) {
    const std::scoped_lock lock(_mutex);
    if (_state != State::New) throw InvalidOperationError("A connection connects only once: create a new one");
    _state = State::Connecting;
    _onConnect = std::move(onDone);
    _decodeWorker = StartWorker(_received, [this, host = std::move(host), port] {
        Open(host, port);
        Decode();
    });
}

void TcpConnection::StartDecodeWorker() {
    const std::scoped_lock lock(_mutex);
    _decodeStarted = true;
    _changed.notify_all();
}

void TcpConnection::StartEncodeWorker() {
    const std::scoped_lock lock(_mutex);
    // After a close there may be no one left to join a new thread, so none is started; the lock
    // keeps a close from coming between this check and the start.
    if (_state == State::Closed || std::exchange(_encodeStarted, true)) return;
    _encodeWorker = StartWorker(_toSend, [this] { Encode(); });
}

void TcpConnection::Send(PacketPtr packet) {
    const std::scoped_lock lock(_mutex);
    if (_state == State::Closed) return;
    _toSend.push_back(std::move(packet));
    _changed.notify_all();
}

PacketPtr TcpConnection::Pick() {
    const std::scoped_lock lock(_mutex);
    if (_received.empty()) return nullptr;
    PacketPtr packet = PopFront(_received);
    // The count is unsigned, so taking off more than it holds would wrap to a huge number and stop
    // the reading; the minimum ends at 0 instead.
    _receivedBytes -= std::min(_receivedBytes, packet->HeldBytes());
    if (_isDecodeWaiting && HasReceivedRoom()) _changed.notify_all();
    return packet;
}

void TcpConnection::Close() {
    {
        // Under the lock, so that a worker cannot check the state, miss the notification and then
        // sleep on. `_received` is left for `Pick`.
        const std::scoped_lock lock(_mutex);
        _state = State::Closed;
        _toSend.clear();
    }
    _changed.notify_all();
    _socket.Interrupt();

    // A worker cannot join itself, and two that closed at once would wait for each other.
    if (served == this) {
        MainThread::Post([weak = weak_from_this()] {
            if (const auto self = weak.lock()) self->Close();
        });
        return;
    }
    for (std::thread* worker : {&_decodeWorker, &_encodeWorker}) {
        if (worker->joinable()) worker->join();
    }
    // Only after the joins, since until then a worker may still be using the descriptor.
    _socket.Close();
}

PacketErrorHandler TcpConnection::ErrorHandlerOf(Queue& queue) {
    return [this, &queue](bool dispose, const std::string& message) { HandleError(queue, dispose, message); };
}

void TcpConnection::HandleError(Queue& queue, bool dispose, const std::string& message) {
    Log::Error(message);
    if (!dispose) return;
    {
        const std::scoped_lock lock(_mutex);
        queue.clear();
        if (&queue == &_received) _receivedBytes = 0;
    }
    Close();
}

std::thread TcpConnection::StartWorker(Queue& queue, std::function<void()> work) {
    return std::thread([this, &queue, work = std::move(work)] {
        const SignalStack signalStack;
        served = this;
        try {
            // An interrupted wait also ends in an `IoError`, so once the state is `Closed` this is
            // the expected end and is not logged.
            work();
        } catch (const IoError& error) {
            // The queue is kept: a server's last packet often says why it hung up.
            if (_state != State::Closed) HandleError(queue, false, error.what());
            Close();
        } catch (const std::exception& error) {
            HandleError(queue, true, error.what());
        }
    });
}

void TcpConnection::Open(const std::string& host, uint16_t port) {
    try {
        _socket.Connect(host, port);
    } catch (const std::exception& error) {
        if (_state != State::Closed) HandleError(_received, true, error.what());
    }
    const std::scoped_lock lock(_mutex);
    // A close that came during the connecting must stand, so only `Connecting` becomes
    // `Connected`; otherwise the report is false.
    if (_state == State::Connecting) _state = State::Connected;
    _changed.notify_all();
    ReportConnect(IsConnected());
}

void TcpConnection::ReportConnect(bool connected) {
    MainThread::Post([weak = weak_from_this(), connected] {
        const auto self = weak.lock();
        if (!self) return;
        // Taken out before the call, so it runs once; `self` keeps the connection alive even if
        // the callback drops the last other reference.
        if (const auto onConnect = std::exchange(self->_onConnect, nullptr)) onConnect(connected);
    });
}

void TcpConnection::Decode() {
    if (std::unique_lock lock(_mutex); !WaitUntil(lock, [this] { return _decodeStarted; })) return;

    Bytes bytes(Capacity(_options.Receive));
    RingBuffer ring(bytes.size());
    while (IsConnected()) {
        const int size = _options.Decoder->SocketReceiveSize();
        if (size <= 0 || std::cmp_greater(size, bytes.size())) {
            throw OutOfRangeError(fmt::format("The decoder asks for {} bytes, not 1 to {}", size, bytes.size()));
        }
        const auto received = std::span(bytes).first(size);
        _socket.Receive(received);
        // Each round starts with an empty ring, so bytes that the decoder leaves unread are gone
        // by its next call.
        ring.Clear();
        ring.Write(received);
        if (PacketPtr packet = _options.Decoder->OnProcess(ring)) {
            std::unique_lock lock(_mutex);
            _receivedBytes += packet->HeldBytes();
            _received.push_back(std::move(packet));
            if (!IsReceivedFull()) continue;
            if (!std::exchange(_hasWaitedForPicks, true)) {
                Log::Warning(
                    fmt::format("The game has not picked the last {} packets: the connection reads no more "
                                "until it picks",
                                _received.size()));
            }
            _isDecodeWaiting = true;
            const bool isOpen = WaitUntil(lock, [this] { return HasReceivedRoom(); });
            _isDecodeWaiting = false;
            if (!isOpen) return;
        }
    }
}

bool TcpConnection::IsReceivedFull() const {
    return _received.size() >= MostWaitingPackets || _receivedBytes >= MostWaitingBytes;
}

// Half rather than just below full, so that the worker does not wake and stop again for each pick:
// it stops at 4096 packets and goes on at 2048, or stops at 1,048,576 bytes and goes on at
// 524,288. Both counts must be low enough.
bool TcpConnection::HasReceivedRoom() const {
    return _received.size() <= MostWaitingPackets / 2 && _receivedBytes <= MostWaitingBytes / 2;
}

void TcpConnection::Encode() {
    Bytes bytes(Capacity(_options.Send));
    RingBuffer ring(bytes.size());
    while (true) {
        std::unique_lock lock(_mutex);
        if (!WaitUntil(lock, [this] { return IsConnected() && !_toSend.empty(); })) return;
        PacketPtr packet = PopFront(_toSend);
        // Encoding and sending may take long, and the main thread needs the lock for `Send` and
        // `Pick`.
        lock.unlock();

        ring.Clear();
        if (!_options.Encoder->OnProcess(ring, std::move(packet))) continue;
        const auto frame = std::span(bytes).first(ring.ReadableBytes());
        ring.Read(frame);
        _socket.Send(frame);
    }
}

// The lock must be held on entry and is held again on return. Closing wins over `ready`, so a
// worker ends even with work left to do.
bool TcpConnection::WaitUntil(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready) {
    _changed.wait(lock, [&] { return _state == State::Closed || ready(); });
    return _state != State::Closed;
}

}  // namespace Engine
