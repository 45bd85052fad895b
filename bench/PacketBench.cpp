/*
 * Measures how fast the client's decoder handles packets, next to plain zlib and JSON parsing of
 * the same bodies. `Bodies` makes the compressed messages; `PacketDecode` scrambles them and adds
 * headers with the client's own helpers, then passes them through a ring buffer to the decoder.
 * The session is shared state, so its keys must be set before the frames are scrambled, and it is
 * reset at the end.
 */
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>

#include "shell/packet/FishNetworkPacketDecoder.h"
#include "shell/packet/FishPacketEncodeHelper.h"
#include "shell/packet/FishPacketSession.h"
#include "shell/packet/FishPacketXOHelper.h"

using namespace Engine;
using namespace Fish;

namespace {

constexpr int BodyLimit = 0xFFFF;

// Gives the decoder a channel on which nothing happens, so that only decoding is measured.
struct NoChannel final : IPacketChannel {
    void StartEncodeWorker() override {}
    void Close() override {}
};

/// Compressed JSON texts of about 400 bytes each.
std::vector<Bytes> Bodies() {
    // The fixed seed gives both benchmarks the same 64 bodies.
    std::mt19937 random(1);
    std::vector<Bytes> bodies;
    while (bodies.size() < 64) {
        Json message{{"cmd", "add_group"}, {"tableId", random() % 100'000}, {"time", random()}};
        // The length is checked before each fish is added, so a text ends at 370 bytes or more,
        // past that by less than one fish.
        while (WriteJson(message).size() < 370) {
            message["fishes"].push_back({{"fishId", random() % 65'536},
                                         {"typeId", 11'000 + random() % 200},
                                         {"pathId", random() % 900},
                                         {"delay", random() % 400 / 8.0}});
        }
        const std::string text = WriteJson(message);
        Bytes& body = bodies.emplace_back(compressBound(text.size()));
        // Goes in as the room in the buffer and comes back as the compressed length, to which the
        // body is then cut.
        uLongf size = body.size();
        compress(body.data(), &size, AsBytes(text).data(), text.size());
        body.resize(size);
    }
    return bodies;
}

/// Whole frames through the decoder, under a seed and a session key.
void PacketDecode(benchmark::State& state) {
    NoChannel channel;
    FishNetworkPacketDecoder decoder;
    decoder.OnCreate(channel, {}, BodyLimit);
    RingBuffer ring(FishPacketFormat::HeaderSize + BodyLimit);
    // The seed comes to the decoder before any frame, as it does from `GameSession::Run`.
    ring.Write(AsBytes("1234"));
    decoder.OnProcess(ring);
    // Both directions get one key, because the frames are scrambled as if sent and then decoded as
    // if received.
    FishPacketSession::Change(
        [](FishPacketSession& session) { session.SendKey = session.RecvKey = std::make_shared<Bytes>(128, 'k'); });

    std::vector<Bytes> frames = Bodies();
    for (Bytes& frame : frames) {
        // Taken before the header is inserted, since both the scrambling and the header's number
        // cover the body alone.
        const int length = static_cast<int>(frame.size());
        FishPacketXOHelper::XorEncodeing(frame, 0, length);
        frame.insert(frame.begin(), FishPacketFormat::HeaderSize, 0);
        FishPacketEncodeHelper::EncodeHeaderNumber(length, frame, 0);
    }
    // Each pass counts as 64 iterations, so the reported time is for one frame.
    while (state.KeepRunningBatch(frames.size())) {
        for (const ByteView frame : frames) {
            // Header and body arrive in separate calls, each in a ring that has just been emptied.
            for (const ByteView piece : {frame.first(4), frame.subspan(4)}) {
                ring.Clear();
                ring.Write(piece);
                benchmark::DoNotOptimize(decoder.OnProcess(ring));
            }
        }
    }
    FishPacketSession::Reset();
}
BENCHMARK(PacketDecode);

/// The same bodies through zlib, with its state kept, and the JSON parser alone.
void PacketDecodeFloor(benchmark::State& state) {
    std::vector<Bytes> bodies = Bodies();
    Bytes text(BodyLimit);
    z_stream stream{};
    inflateInit(&stream);
    while (state.KeepRunningBatch(bodies.size())) {
        for (Bytes& body : bodies) {
            // Keeps the memory that zlib has already allocated, so the loop does not pay for a new
            // state with each body.
            inflateReset(&stream);
            stream.next_in = body.data();
            stream.avail_in = body.size();
            stream.next_out = text.data();
            stream.avail_out = text.size();
            inflate(&stream, Z_FINISH);
            // The buffer still holds the end of any longer text before this one, so the view is
            // cut to what was just written.
            benchmark::DoNotOptimize(Json::parse(AsText(text).substr(0, stream.total_out)));
        }
    }
    inflateEnd(&stream);
}
BENCHMARK(PacketDecodeFloor);

}  // namespace
