/*
 * Wraps the blocking TCP calls for both the listener and the accepted connections; each object
 * owns its descriptor and closes it when destroyed. `Read` and `Write` loop because the system may
 * move fewer bytes than asked. `Shutdown` leaves the descriptor open, so a thread that it wakes
 * still holds a valid one.
 */
#include "GameSocket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>

std::unique_ptr<GameSocket> GameSocket::Listen() {
    const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Owns the descriptor before anything is checked, so the exception below still closes it.
    auto listener = std::make_unique<GameSocket>(descriptor);
    // The port stays 0, which lets the system pick a free one; `Port` asks for it afterwards.
    const sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (descriptor < 0 || bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0 ||
        listen(descriptor, SOMAXCONN) < 0) {
        throw std::system_error(errno, std::generic_category(), "The game server cannot listen");
    }
    return listener;
}

GameSocket::~GameSocket() {
    if (_descriptor >= 0) close(_descriptor);
}

uint16_t GameSocket::Port() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(_descriptor, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

std::unique_ptr<GameSocket> GameSocket::Accept() const {
    int client = -1;
    while ((client = accept4(_descriptor, nullptr, nullptr, SOCK_CLOEXEC)) < 0) {
        // A signal, or a client that left before it was accepted, is no reason to stop. Other
        // errors end the accepting.
        if (errno != EINTR && errno != ECONNABORTED) return nullptr;
    }
    const int noDelay = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    return std::make_unique<GameSocket>(client);
}

bool GameSocket::WaitForInput(std::chrono::milliseconds limit) const {
    pollfd watched{_descriptor, POLLIN};
    // A time-out gives 0 and an error -1; both count as no input.
    return poll(&watched, 1, static_cast<int>(limit.count())) > 0;
}

std::optional<std::string> GameSocket::Read(size_t count) const {
    std::string bytes(count, '\0');
    for (size_t done = 0; done < count;) {
        const ssize_t step = recv(_descriptor, bytes.data() + done, count - done, 0);
        if (step < 0 && errno == EINTR) continue;
        // Zero means that the other side has closed. Bytes already read of an incomplete block are
        // dropped.
        if (step <= 0) return std::nullopt;
        done += step;
    }
    return bytes;
}

void GameSocket::Write(std::string_view bytes) const {
    while (!bytes.empty()) {
        // Without the flag, writing to a closed connection would raise SIGPIPE, which ends the
        // process by default.
        const ssize_t step = send(_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (step < 0 && errno == EINTR) continue;
        if (step < 0) return;
        bytes.remove_prefix(step);
    }
}

void GameSocket::Shutdown() const {
    shutdown(_descriptor, SHUT_RDWR);
}
