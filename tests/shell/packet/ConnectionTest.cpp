/*
 * Runs the game's TCP client over loopback sockets, either against a GameServer that answers
 * binding, firing and catching, or against a plain socket on which the test writes the seed and
 * frames by hand. Connect replaces the fixture's connection and starts its decode worker, packets
 * go out through Send, and Next picks up the decoded ones while StepUntil runs frames. Keys live
 * in FishPacketSession and not in the connection, so they carry over from one connection to the
 * next until Reset.
 */
#include <gmock/gmock.h>

#include <thread>

#include "../../../sample/backend/GameServer.h"
#include "engine/base/Application.h"
#include "engine/base/Settings.h"
#include "engine/kit/TcpModule.h"
#include "shell/packet/FishNetworkPacketDecoder.h"
#include "shell/packet/FishNetworkPacketEncoder.h"
#include "shell/packet/FishPacketSession.h"
#include "support/LogCapture.h"
#include "support/PeakMemory.h"
#include "support/Scenes.h"

using namespace Engine;
using namespace Fish;
using namespace testing;
using namespace std::chrono_literals;
using Support::MeasuresMemory;
using Support::StepUntil;

namespace {

class Connection : public Test {
protected:
    void Connect(uint16_t port) {
        TcpModule::Initialize();
        connection = TcpModule::CreateConnection({.Decoder = std::make_unique<FishNetworkPacketDecoder>(),
                                                  .Encoder = std::make_unique<FishNetworkPacketEncoder>(),
                                                  .Receive = {4, 0xFFFF},
                                                  .Send = {4, 0xFFFF}});
        // Cleared first, so that a wait for this outcome cannot be met by that of an earlier
        // connection.
        connected.reset();
        connection->Connect("127.0.0.1", port, [this](bool worked) { connected = worked; });
        connection->StartDecodeWorker();
    }

    /// Connects to a peer that the test plays itself.
    std::unique_ptr<GameSocket> ConnectToPeer() {
        const auto listener = GameSocket::Listen();
        Connect(listener->Port());
        // The system completes the handshake in the listener's backlog, so the client can be
        // connected before Accept is called.
        EXPECT_TRUE(StepUntil([&] { return connected == true; }));
        return listener->Accept();
    }

    void Send(std::string_view text) { connection->Send(std::make_unique<FishNetworkSendPacket>(ParseJson(text))); }

    void Bind(int flag) { Send(fmt::format(R"({{"cmd":"bind_user","params":{{"bind_flag":{}}}}})", flag)); }

    void Fire(uint8_t bullet) {
        auto packet = ConcurrentPool::Spawn<FishNetworkFireVerifyPacket>();
        packet->SeatId = 2;
        packet->BulletId = bullet;
        packet->WeaponId = 300;
        packet->X = 1.5f;
        packet->Y = -2;
        connection->Send(std::move(packet));
    }

    template <class Packet>
    void Catch(uint8_t bullet) {
        auto packet = ConcurrentPool::Spawn<Packet>();
        packet->BulletId = bullet;
        packet->FishId = 513;
        packet->Dirx = 0.5f;
        connection->Send(std::move(packet));
    }

    // Steps frames until a packet can be picked. A timeout gives "nothing", which fails the
    // caller's comparison with a readable text instead of dereferencing null.
    std::string Next() {
        PacketPtr packet;
        if (!StepUntil([&] { return packet || (packet = connection->Pick()); })) return "nothing";
        return WriteJson(*dynamic_cast<FishNetworkReceivePacket&>(*packet).JsonObject);
    }

    bool Closes() {
        return StepUntil([&] { return !connection->IsConnected(); });
    }

    static void Trust(const GameServer& server) {
        Settings::Overlay({{"packets", {{"rsaModulus", server.RsaModulus()}}}});
    }

    const Support::LogCapture log;
    const GameWire wire{.Seed = 0x1234};
    // Empty while the outcome is pending, so it equals neither true nor false. It is declared
    // before the connection and therefore destroyed after it, as the connection's callback writes
    // here.
    std::optional<bool> connected;
    std::shared_ptr<TcpConnection> connection;
};

struct Conversation : Connection, WithParamInterface<std::tuple<bool, int>> {};

TEST_P(Conversation, BindsFiresAndCatches) {
    const auto [byteAtATime, bindFlag] = GetParam();
    // An hour between heartbeats keeps the server's own ones out of the exact sequence of replies
    // checked below.
    const GameServer server({.HeartbeatInterval = 1h, .ByteAtATime = byteAtATime});
    Trust(server);
    Connect(server.Port());

    // Before the bind a shot is refused with reason 1 and costs nothing: the total stays at 1000.
    Fire(7);
    EXPECT_EQ(Next(), R"({"cmd":"fire_response","bulletId":7,"weaponId":300,"reason":1,"gold":0,"totalGold":1000})");

    Bind(bindFlag);
    Fire(7);
    EXPECT_EQ(Next(), R"({"cmd":"bind_user","gold":1000})");
    EXPECT_EQ(Next(), R"({"cmd":"fire_response","bulletId":7,"weaponId":300,"reason":0,"gold":10,"totalGold":990})");
    EXPECT_EQ(Next(), R"({"cmd":"fire_broadcast","seatId":2,"bulletId":7,"weaponId":300,"x":1.5,"y":-2.0,"gold":990})");
    // Bit 2 of the flag asks for a key: flag 1 leaves SendKey null, flags 2 and 3 set it.
    EXPECT_EQ(FishPacketSession::Current().SendKey != nullptr, (bindFlag & 2) != 0);

    const std::string caught = R"({"cmd":"catch_success","seatId":0,"bulletId":7,"weaponId":0,"fishId":513,)"
                               R"("dirx":0.5,"diry":0.0,"items":[{"itemId":1,"count":50}]})";
    // A bullet catches once: the second catch with bullet 7 fails with reason 3, until bullet 7 is
    // fired again. The gold goes from 990 to 1040 with the 50 caught, then to 1030 with the next
    // shot. The heartbeat goes last, so its echo right after the final catch shows that no extra
    // reply came between.
    Catch<FishNetworkCatchVerifyPacket>(7);
    Catch<FishNetworkCatchVerifyPacket>(7);
    Fire(7);
    Catch<FishNetworkCatchVerify2Packet>(7);
    Send(R"({"cmd":"heart_beat"})");
    EXPECT_EQ(Next(), caught);
    EXPECT_EQ(Next(), R"({"cmd":"catch_failed","bulletId":7,"fishId":513,"reason":3})");
    EXPECT_THAT(Next(), HasSubstr(R"("totalGold":1030)"));
    EXPECT_THAT(Next(), HasSubstr("fire_broadcast"));
    EXPECT_EQ(Next(), caught);
    EXPECT_EQ(Next(), R"({"cmd":"heart_beat"})");

    EXPECT_EQ(connected, true);
    connection->Close();
    EXPECT_THAT(log.Errors(), IsEmpty());
}

// Range leaves out its end, so the flags are 1, 2 and 3, each with whole and bytewise delivery:
// six runs.
INSTANTIATE_TEST_SUITE_P(WithTheSampleServer, Conversation, Combine(Bool(), Range(1, 4)));

TEST_F(Connection, KeysOutliveItUntilTheyAreReset) {
    const GameServer server({.HeartbeatInterval = 1h});
    Trust(server);
    Connect(server.Port());
    Bind(3);
    ASSERT_THAT(Next(), HasSubstr("bind_user"));
    const auto key = FishPacketSession::Current().SendKey;

    // This replaces the connection but not the session, so a frame made with the first
    // connection's key must still be decoded.
    const auto peer = ConnectToPeer();
    peer->Write("1234" + GameWire{0x1234, std::string(AsText(*key))}.Frame(R"({"cmd":"again"})"));
    EXPECT_EQ(Next(), R"({"cmd":"again"})");

    FishPacketSession::Reset();
    Connect(server.Port());
    Bind(3);
    EXPECT_THAT(Next(), HasSubstr("bind_user"));
}

TEST_F(Connection, IdleServerSendsHeartbeats) {
    const GameServer server({.HeartbeatInterval = 5ms});
    Connect(server.Port());
    EXPECT_EQ(Next(), R"({"cmd":"heart_beat"})");
}

TEST_F(Connection, ReportsARefusal) {
    const auto listener = GameSocket::Listen();
    const uint16_t port = listener->Port();
    // The port was free a moment ago and now has no listener, so connecting to it is refused.
    listener->Shutdown();
    Connect(port);
    ASSERT_TRUE(StepUntil([&] { return connected == false; }));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Cannot connect to 127.0.0.1")));
    // Even after a failure a connection cannot be used for a second attempt; a new one has to be
    // created, as the fixture's Connect does.
    EXPECT_THROW(connection->Connect("127.0.0.1", port), InvalidOperationError);
}

TEST_F(Connection, BadInputClosesItAndEmptiesTheQueue) {
    const std::string stream = GameWire::Deflate(R"({"cmd":"hello"})");
    const std::pair<std::string, const char*> cases[] = {
        {wire.RawFrame("no zlib stream"), "cannot be inflated"},
        {wire.RawFrame(stream.substr(0, stream.size() - 1)), "incomplete"},
        {wire.Frame("$fs\x05" + std::string(21, 2)), "too short"},
        {wire.Frame(std::string(60'000, '[')), "nested"},
        {wire.Frame("[1]"), "not a JSON object"},
        {wire.Frame(R"({"text":")" + std::string(70'000, 'x') + "\"}"), "parse error"},
    };
    for (const auto& [frame, reason] : cases) {
        const auto peer = ConnectToPeer();
        // After the seed 1234 comes "0000", a frame without a body that yields a packet of its
        // own. It is ahead of the bad frame, so the empty Pick below shows that closing discards
        // what was queued.
        peer->Write("12340000" + frame);
        ASSERT_TRUE(Closes()) << reason;
        EXPECT_EQ(log.Count(reason), 1) << reason;
        EXPECT_FALSE(connection->Pick()) << reason;
        // The test sends this peer nothing, so input on its side can only be the end of the
        // stream.
        EXPECT_TRUE(StepUntil([&] { return peer->WaitForInput(0ms); })) << "The socket is still open";
    }
}

TEST_F(Connection, KeepsTheLastWordsOfAPeerThatLeavesInTheMiddleOfAFrame) {
    // The temporary peer is destroyed at the end of this statement, which closes its socket inside
    // the second frame. Unlike bad input, this keeps the complete packet in the queue.
    ConnectToPeer()->Write("1234" + wire.Frame(R"({"cmd":"kick"})") + "0010cut");
    ASSERT_TRUE(Closes());
    EXPECT_THAT(log.Errors(), ElementsAre("The server closed the connection"));
    EXPECT_EQ(Next(), R"({"cmd":"kick"})");
}

TEST_F(Connection, RefusedPacketLeavesItOpenAndSeedZeroClosesIt) {
    auto peer = ConnectToPeer();
    connection->Send(nullptr);
    // Sent before the peer has given its seed. The bytes read below are masked with that seed, so
    // the packet has to wait for it. They are also the first to arrive, so the null packet sent
    // nothing.
    Send("{}");
    peer->Write("1234");
    EXPECT_EQ(peer->Read(6), "0002" + wire.Mask("{}"));

    peer = ConnectToPeer();
    Send("{}");
    peer->Write("0000");
    ASSERT_TRUE(Closes());
    EXPECT_THAT(log.Errors(), ElementsAre("The encode packet is null", HasSubstr("seed is invalid")));
}

TEST_F(Connection, StopsReadingWhileTheGamePicksNothingAndLosesNoPacket) {
    std::string array = "[";
    for (int i = 0; i < 32'000; ++i)
        array += "0,";
    // The text has 64,009 characters, just below the limit of 0xFFFF. The 200 copies hold 6.4
    // million values, for which the 24 MB allowed below leave less than 4 bytes each, so they
    // cannot all be decoded ahead of the picking.
    const std::string inflating = wire.Frame(R"({"a":)" + array + "0]}");  // 64 KB from about 100 bytes.
    const struct {
        std::string frame;
        int count;
        size_t items;
    } floods[] = {{inflating, 200, 32'001}, {"0000", 1'000'000, 1}};

    for (int round = 0; const auto& [frame, count, items] : floods) {
        std::string bytes = "1234";
        for (int i = 0; i < count; ++i)
            bytes += frame;
        const auto peer = ConnectToPeer();
        Support::ResetPeakMemory();
        const double before = Support::PeakMegabytes();
        // Write can block once the connection stops reading, so it needs its own thread while this
        // one steps frames. Up to the join only EXPECT is used: an ASSERT would return and destroy
        // a running thread, which terminates the program.
        std::thread writer([&] { peer->Write(bytes); });

        EXPECT_TRUE(StepUntil([&] { return log.Count("reads no more until it picks") > round; }));
        // The log spans both rounds, so the count must be 1 and then 2: one message for each
        // flood. The loop header has no increment; it happens here.
        EXPECT_EQ(log.Count("reads no more until it picks"), ++round);
        int picked = 0, whole = 0;
        EXPECT_TRUE(StepUntil([&] {
            for (PacketPtr packet; (packet = connection->Pick()); ++picked) {
                const Json& json = *dynamic_cast<FishNetworkReceivePacket&>(*packet).JsonObject;
                whole += (json.contains("a") ? json["a"].size() : json.size()) == items;
            }
            return picked == count;
        }));
        writer.join();
        EXPECT_EQ(picked, count);
        EXPECT_EQ(whole, count);
        if (MeasuresMemory) {
            EXPECT_LT(Support::PeakMegabytes() - before, 24) << count << " packets";
        }
        EXPECT_TRUE(connection->IsConnected());
        connection->Close();
    }
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(Connection, ShutdownWakesWorkersThatAreBlockedBothWays) {
    const auto peer = ConnectToPeer();
    peer->Write("12340010cut");
    // The unfinished frame keeps the reader waiting, and 200 texts of 60,000 characters, about 12
    // MB that the peer does not read, block the writer.
    for (int i = 0; i < 200; ++i) {
        connection->Send(std::make_unique<FishNetworkSendPacket>(Json{{"text", std::string(60'000, 'x')}}));
    }
    ASSERT_TRUE(peer->Read(1'000'000));
    Application::ShuttingDown()();
    EXPECT_FALSE(connection->IsConnected());
    // About 11 million bytes at most are left after the first read, so this one cannot be
    // satisfied. It returns only because the stream ends.
    EXPECT_FALSE(peer->Read(12'000'000));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(Connection, MayBeDroppedWhileItConnectsOrBothWorkersFail) {
    const auto listener = GameSocket::Listen();
    Connect(listener->Port());
    connection.reset();
    Support::StepFrames(2);
    EXPECT_FALSE(connected.has_value());

    for (int round = 0; round < 20; ++round) {
        const auto peer = ConnectToPeer();
        Send(R"({"cmd":"bind_user"})");
        peer->Write("12340003bad");
        // Even rounds drop the connection after it has closed, odd ones at once, while its workers
        // may still be running.
        if (round % 2 == 0) {
            ASSERT_TRUE(Closes());
        }
        connection.reset();
        EXPECT_FALSE(peer->Read(1));
    }
}

}  // namespace
