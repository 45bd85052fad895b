#pragma once

#include <memory>
#include <string>

#include "engine/base/Bytes.h"

struct addrinfo;

namespace Engine {

/// A client socket whose calls block until they are done or interrupted, and fail with an `IoError`.
/// Once it is connected, one thread may receive while another sends.
class TcpSocket {
public:
    TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;
    ~TcpSocket();

    /// Tries each of the host's addresses in turn.
    void Connect(const std::string& host, uint16_t port);

    /// Fills all of `target`, over as many reads as that takes.
    void Receive(std::span<uint8_t> target);
    void Send(ByteView bytes);

    /// Makes the running and all later waits fail. Any thread.
    void Interrupt();

    /// Hangs up. No other call may be running.
    void Close();

private:
    class Signal;

    /// 0, or the error's number.
    int TryConnect(const addrinfo& address);

    /// False when the time is up; a negative time is no limit.
    bool Wait(int descriptor, short events, int milliseconds = -1) const;

    /// After a read or write that failed: waits if it only has to be tried again, and throws otherwise.
    void WaitToRetry(short events) const;

    const std::unique_ptr<Signal> _interrupted;
    int _socket = -1;
};

}  // namespace Engine
