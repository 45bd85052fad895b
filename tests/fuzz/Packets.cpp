// The game server's stream as the client reads it: the seed, then frames of headers and bodies.

#include "Fuzz.h"
#include "engine/base/Settings.h"
#include "shell/packet/FishNetworkPacketDecoder.h"
#include "shell/packet/FishPacketSession.h"

using namespace Engine;

namespace {

struct Channel final : IPacketChannel {
    void StartEncodeWorker() override {}
    void Close() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma expression loads the settings once per process, at the first input, and yields
    // true.
    static const bool settingsLoaded = (Settings::Load(), true);
    Fish::FishPacketSession::Reset();
    Channel channel;
    Fish::FishNetworkPacketDecoder decoder;
    decoder.OnCreate(
        channel, [](bool, const std::string&) {}, 4096);
    RingBuffer ring(1 << 16);
    try {
        for (size_t at = 0, next; at < size; at += next) {
            next = static_cast<size_t>(decoder.SocketReceiveSize());
            // A size of 0 would leave `at` where it is and loop for ever, and one beyond the rest
            // would read past the input: at byte 10 of 12, a demand for 4 ends the stream.
            if (next == 0 || next > size - at) break;
            ring.Write(Fuzz::Bytes(data + at, next));
            decoder.OnProcess(ring);
        }
    } catch (const Error&) {
    }
    return settingsLoaded ? 0 : 1;
}
