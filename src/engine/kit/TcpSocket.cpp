/*
 * Turns a non-blocking TCP socket into calls that block but can be broken off from another thread.
 * Reads and writes try first and, when the kernel is not ready, go through `Wait`, which polls the
 * socket together with the `Signal` that `Interrupt` raises. Raising it is final: after an
 * interruption this object cannot connect again, whereas `Close` only gives up the descriptor.
 */
#include "engine/kit/TcpSocket.h"

#include <fmt/format.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <utility>

#include "engine/base/CHandle.h"
#include "engine/base/Errors.h"
#include "engine/base/WorkerPool.h"

namespace Engine {
namespace {

constexpr int ConnectMilliseconds = 15'000;  // For each address.

using Addresses = CHandle<addrinfo, freeaddrinfo>;

std::string Describe(int error) {
    return std::generic_category().message(error);
}

Addresses Resolve(const std::string& host, uint16_t port) {
    const addrinfo wanted{.ai_flags = AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &found)) {
        throw IoError(fmt::format("Cannot find the host \"{}\": {}", host, gai_strerror(error)));
    }
    return Addresses(found);
}

}  // namespace

/// A descriptor that turns readable for good when it is raised.
class TcpSocket::Signal {
public:
    Signal() {
        if (Descriptor < 0) throw IoError(fmt::format("Cannot open a connection: {}", Describe(errno)));
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { close(Descriptor); }

    // Nothing reads the counter back to 0, so the descriptor stays readable for later polls too.
    void Raise() const { eventfd_write(Descriptor, 1); }

    const int Descriptor = eventfd(0, EFD_CLOEXEC);
};

TcpSocket::TcpSocket() : _interrupted(std::make_unique<Signal>()) {}

TcpSocket::~TcpSocket() {
    Close();
}

void TcpSocket::Connect(const std::string& host, uint16_t port) {
    // A look-up cannot be interrupted, so it runs where it can be left behind.
    const auto lookUp = std::make_shared<std::packaged_task<Addresses()>>([=] { return Resolve(host, port); });
    // Shared with the task, since an interrupted `Connect` leaves while the look-up still runs and
    // will raise this later.
    const auto done = std::make_shared<Signal>();
    auto answer = lookUp->get_future();
    WorkerPool::Submit([lookUp, done] {
        (*lookUp)();
        done->Raise();
    });
    Wait(done->Descriptor, POLLIN);

    // The signal comes after the task has run, so `get` does not block here; it rethrows what
    // `Resolve` threw.
    const Addresses addresses = answer.get();
    int error = 0;
    for (const addrinfo* address = addresses.get(); address; address = address->ai_next) {
        error = TryConnect(*address);
        if (error == 0) return;
        Close();
    }
    throw IoError(fmt::format("Cannot connect to {}:{}: {}", host, port, Describe(error)));
}

int TcpSocket::TryConnect(const addrinfo& address) {
    _socket = socket(address.ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (_socket < 0) return errno;

    // A shot must not wait for the next one to fill a segment.
    const int on = 1;
    setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

    if (connect(_socket, address.ai_addr, address.ai_addrlen) < 0 && errno != EINPROGRESS) return errno;
    // A non-blocking connect turns writable when it has ended, well or badly, and `SO_ERROR` then
    // tells which. Two addresses that never answer take 2 times 15, so 30 seconds in all.
    if (!Wait(_socket, POLLOUT, ConnectMilliseconds)) return ETIMEDOUT;
    int error = 0;
    socklen_t size = sizeof error;
    return getsockopt(_socket, SOL_SOCKET, SO_ERROR, &error, &size) < 0 ? errno : error;
}

void TcpSocket::Receive(std::span<uint8_t> target) {
    while (!target.empty()) {
        const ssize_t count = recv(_socket, target.data(), target.size(), 0);
        // `recv` gives 0 at the orderly end of the stream. It would also do so for an empty
        // target, which the loop's condition rules out.
        if (count == 0) throw IoError("The server closed the connection");
        if (count < 0) {
            WaitToRetry(POLLIN);
        } else {
            target = target.subspan(count);
        }
    }
}

void TcpSocket::Send(ByteView bytes) {
    while (!bytes.empty()) {
        // Without the flag, writing to a connection that the peer has closed would raise SIGPIPE,
        // which by default ends the process.
        const ssize_t count = send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count < 0) {
            WaitToRetry(POLLOUT);
        } else {
            bytes = bytes.subspan(count);
        }
    }
}

void TcpSocket::Interrupt() {
    _interrupted->Raise();
}

void TcpSocket::Close() {
    if (_socket >= 0) close(std::exchange(_socket, -1));
}

bool TcpSocket::Wait(int descriptor, short events, int milliseconds) const {
    pollfd watched[] = {{_interrupted->Descriptor, POLLIN}, {descriptor, events}};
    while (poll(watched, std::size(watched), milliseconds) < 0) {
        if (errno != EINTR) throw IoError(fmt::format("Cannot wait for the connection: {}", Describe(errno)));
    }
    // Checked first, so that an interruption wins even when the socket is ready as well.
    if (watched[0].revents != 0) throw IoError("The connection has been closed");
    return watched[1].revents != 0;
}

void TcpSocket::WaitToRetry(short events) const {
    // This reads the `errno` of the call that has just failed, so nothing that may change it can
    // come in between.
    if (errno != EAGAIN && errno != EINTR) throw IoError(fmt::format("The connection broke: {}", Describe(errno)));
    Wait(_socket, events);
}

}  // namespace Engine
