#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

/// A blocking socket on the loopback interface: the game server's listener, or its end of one connection.
class GameSocket {
public:
    /// On a free port.
    static std::unique_ptr<GameSocket> Listen();

    explicit GameSocket(int descriptor) : _descriptor(descriptor) {}
    GameSocket(const GameSocket&) = delete;
    GameSocket& operator=(const GameSocket&) = delete;
    ~GameSocket();

    uint16_t Port() const;

    /// The next client, or null after `Shutdown`.
    std::unique_ptr<GameSocket> Accept() const;

    /// Whether a byte, or the end of the stream, comes within that time.
    bool WaitForInput(std::chrono::milliseconds limit) const;

    /// Exactly `count` bytes, or nothing if the stream ends first.
    std::optional<std::string> Read(size_t count) const;

    /// A client that has gone is no error: the next read tells.
    void Write(std::string_view bytes) const;

    /// Hangs up, which also wakes the calls of other threads.
    void Shutdown() const;

private:
    const int _descriptor;
};
