/*
 * Tests SocketDataStream, and then QMsgLayer above it, over loopback sockets with a peer process
 * at the other end. The stream tests step the connect routine by hand through RunConnect, then
 * send raw frames and count the error and close callbacks that Make has wired up. The layer test
 * lets the harness run the handshake, a game message and a long stretch of pings, and compares
 * what its listener saw with the lines the peer printed.
 */
#include <gtest/gtest.h>

#include "NetHarness.h"
#include "NetTestUtil.h"
#include "net/codec/QNetMsg.h"
#include "net/layer/QMsgLayer.h"
#include "net/stream/SocketDataStream.h"
#include "support/PeerProcess.h"

namespace baize::net {
namespace {

using testing::Bytes;

struct StreamFixture : ::testing::Test {
    testing::NetHarness h;
    int errors = 0;
    int closes = 0;

    // The callbacks hold the fixture's pointer, so the stream must not outlive the fixture; the
    // tests keep it in a local.
    std::unique_ptr<SocketDataStream> Make(std::uint16_t port) {
        auto s = std::make_unique<SocketDataStream>("127.0.0.1", port, h.runner);
        s->OnError = [this] { ++errors; };
        s->OnClose = [this] { ++closes; };
        return s;
    }

    // Runs the connect routine to its end; returns the scripted seconds it took.
    double RunConnect(DataStream& s) {
        auto step = s.Connect();
        const double start = h.now;
        // The first step runs before any frame; the routine returns true for as long as it has
        // more to do.
        bool running = step(0.0);
        // The limit of 10 scripted seconds keeps a connect that never finishes from hanging the
        // test.
        while (running && h.now - start < 10.0) {
            // Scripted time alone would outrun the socket, so each frame also gives it 0.8 ms of
            // real time.
            std::this_thread::sleep_for(std::chrono::microseconds(800));
            h.Frame();
            running = step(testing::NetHarness::kFrame);
        }
        return h.now - start;
    }
};

TEST_F(StreamFixture, ConnectsSendsAndReceivesThenClosesWithCallbacks) {
    testing::PeerProcess peer("{}");
    auto s = Make(peer.Port());
    EXPECT_LT(RunConnect(*s), 1.0);
    ASSERT_TRUE(s->Connected());
    EXPECT_FALSE(s->Error().has_value());

    // The first int is 20, which is also the size of the frame in bytes. The bytes 01 01 00 01,
    // lowest first, make 0x01000101, the 16777473 that the peer prints as the version.
    s->Send(testing::Hex("14000000 01000000 00000000 01010001 00000000"));
    ASSERT_TRUE(peer.WaitForLine("HELLO 0 version=16777473"));
    Bytes received;
    ASSERT_TRUE(h.PumpUntil([&] {
        // The reply may come in several chunks, so they are joined until 112 bytes are there.
        while (auto c = s->Receive()) {
            received.insert(received.end(), c->begin(), c->end());
        }
        return received.size() >= 112;
    }));
    EXPECT_EQ(received.size(), 112u);
    EXPECT_EQ(testing::ReadIntAtForTest(received, 4), QNetMsg::IGM_ACCEPT);

    s->Close();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(s->Connected());
    s->Close();
    // Once a stream has been connected, every Close calls OnClose, even when it is closed already.
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(errors, 0);
    ASSERT_TRUE(peer.WaitForLine("CLOSED 0"));
}

TEST_F(StreamFixture, RefusedPortEndsAsTimeOutWithoutCallbacks) {
    const std::uint16_t port = testing::UnusedLoopbackPort();
    auto s = Make(port);
    const double took = RunConnect(*s);
    // A refusal does not end the connect early: it runs its full 4 scripted seconds. The small
    // margin absorbs rounding in the summed frame times.
    EXPECT_GE(took, 4.0 - 1e-6);
    EXPECT_LT(took, 4.2);
    EXPECT_EQ(s->Error(), "Timeout on port " + std::to_string(port));
    EXPECT_FALSE(s->Connected());
    h.Pump(0.5);
    s->Close();
    // Neither count can be negative, so a zero sum means both are zero: Close on a stream that
    // never connected stays silent.
    EXPECT_EQ(errors + closes, 0);
}

TEST_F(StreamFixture, ServerClosingItsSideIsNoErrorByItself) {
    testing::PeerProcess peer(R"({"default": {"on_logic": {"bye": [{"drop": true}]}}})");
    auto s = Make(peer.Port());
    RunConnect(*s);
    ASSERT_TRUE(s->Connected());
    QNetMsgBase m;
    testing::FrameSink sink(m);
    m.WI(QNetMsg::IGM_GAME_LOGIC_MESSAGE).WT("bye").WT("{}").A();
    s->Send(sink.frames[0]);
    ASSERT_TRUE(peer.WaitForLine("CLOSED 0"));
    h.Pump(0.5);
    EXPECT_EQ(errors, 0);
    // Sends into the closed connection are dropped or fail through OnError, never crash.
    for (int i = 0; i < 20 && errors == 0; ++i) {
        // TCP can accept a send after the other side has closed and fail only on a later one,
        // hence up to 20 tries.
        s->Send(sink.frames[0]);
        h.Pump(0.1);
    }
    EXPECT_LE(errors, 1);
    EXPECT_EQ(closes, 0);
}

TEST(MsgLayerPeerTest, HandshakePingsAndGameMessagesWithThePeer) {
    testing::NetHarness h;
    testing::PeerProcess peer(R"({"default": {"echo": true}})");
    QMsgLayer layer(nullptr, 5000, h.runner, false);
    std::vector<std::int32_t> ids;
    std::vector<std::string> echoed;
    layer.Dispatcher.AddListener<NetMsgEvent>(NetMsgEvent::MESSAGE_NOTIFY, &h,
                                              [&](const NetMsgEvent& e) {
                                                  ids.push_back(e.Msgid);
                                                  if (e.Msgid == QNetMsg::IGM_GAME_LOGIC_MESSAGE) {
                                                      auto* m = *e.Get<QNetMsgBase*>("msg");
                                                      std::string name = m->RT();
                                                      echoed.push_back(name + " " + m->RT());
                                                  }
                                              });
    layer.SetHost("127.0.0.1");
    layer.SetPort(peer.Port());
    layer.SetSocketInactivityTimeout(10000);
    // Well below the 10000 ms inactivity limit, so about three pings fit into one window.
    layer.SetPingInterval(3000);
    layer.ConnectionConfig.SAccess_ID = 5;
    layer.ConnectionConfig.SAccess_target_ID = 5;
    layer.ConnectionConfig.SAccess_SID = "sid-1234";
    layer.InitConnection();
    const bool ready = h.PumpUntil([&] { return !ids.empty() && ids.back() == 13; }, 2.5);
    ASSERT_TRUE(ready);
    // The wait looks only at the last id; the full list also rules out extra or repeated messages
    // before it.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 12, 13}));
    EXPECT_EQ(layer.OurInfo.ID, 5);
    // The host number is the loopback address with its first byte lowest: 127 + 1 * 16777216 =
    // 16777343.
    EXPECT_TRUE(peer.WaitForLine(
        "ACCESS 0 id=5 target=5 location= sid=sid-1234 group=1 host=16777343 port=" +
        std::to_string(peer.Port())));

    layer.send_logic_message("find_game", "{\"mode\":1}");
    ASSERT_TRUE(h.PumpUntil([&] { return !echoed.empty(); }, 2.5));
    EXPECT_EQ(echoed[0], "find_game {\"mode\":1}");
    EXPECT_TRUE(peer.WaitForLine(R"(LOGIC 0 find_game "{\"mode\":1}")"));

    // Answered pings keep the link well past the inactivity time-out.
    h.Pump(20.0);
    EXPECT_TRUE(layer.net_layer->Connected());
    // 20 seconds at one ping every 3 seconds makes about six; five leaves room for when the first
    // one falls.
    EXPECT_GE(peer.LinesStartingWith("PING 0").size(), 5u);
    // ids and echoed are destroyed before layer, so it is closed while the listener's references
    // to them still hold.
    layer.Close();
}

}  // namespace
}  // namespace baize::net
