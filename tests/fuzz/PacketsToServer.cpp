// A client's stream as the sample's game server reads it: frames of JSON and binary messages, with the key exchange
// among them. Each session starts from the same seed, so that an input means the same in every run.

#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "Fuzz.h"
#include "GameSession.h"
#include "engine/base/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool settingsLoaded = (Engine::Settings::Load(), true);
    static const GameKey key;
    static const GameServerOptions options{.FirstSeed = 0x2468};

    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw Engine::IoError("No socket pair");
    // The client sends the input and hangs up, and reads what comes back, so that no write of the server's blocks.
    std::jthread client([data, size, end = ends[1]] {
        for (size_t sent = 0; sent < size;) {
            const ssize_t count = send(end, data + sent, size - sent, MSG_NOSIGNAL);
            if (count <= 0) break;
            sent += count;
        }
        shutdown(end, SHUT_WR);
        char answer[4096];
        while (read(end, answer, sizeof answer) > 0) {
        }
        close(end);
    });
    {
        const GameSocket socket(ends[0]);
        try {
            GameSession(socket, key, options).Run();
        } catch (const std::exception&) {
            // A message that the server cannot understand ends its session so.
        }
    }
    return settingsLoaded ? 0 : 1;
}
