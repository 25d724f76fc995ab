/*
 * Drives QNetLayer and, above it, QMsgLayer through whole connections without a network. A stream
 * factory gives each layer a FakeStream, tests push server frames built with the real codec into
 * its script, and the harness advances time frame by frame. The layers answer through the script's
 * sent list and through dispatcher events, which the fixtures record for the assertions. Since
 * input is polled and output is flushed on frames, a test has to run at least one frame between an
 * action and its check.
 */
#include <gtest/gtest.h>

#include <functional>

#include "FakeStream.h"
#include "NetHarness.h"
#include "NetTestUtil.h"
#include "net/codec/QNetMsg.h"
#include "net/layer/QMsgLayer.h"
#include "net/layer/QNetLayer.h"
#include "support/LogCapture.h"

namespace baize::net {
namespace {

using testing::Bytes;
using testing::FakeStream;
using testing::FrameSink;

// Server-side frames built with the codec.
Bytes Build(const std::function<void(QNetMsgBase&)>& f) {
    QNetMsgBase m;
    FrameSink sink(m);
    f(m);
    Bytes all;
    for (auto& fr : sink.frames) {
        all.insert(all.end(), fr.begin(), fr.end());
    }
    return all;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (auto& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

const Bytes kAccept = Build(
    [](QNetMsgBase& m) { m.WI(QNetMsg::IGM_ACCEPT).WNPair(Bytes(32)).WNPair(Bytes(64)).A(); });
const Bytes kRegistrationEnd =
    Build([](QNetMsgBase& m) { m.WI(QNetMsg::IGM_REGISTRATION_END).A(); });
const Bytes kPing = Build([](QNetMsgBase& m) { m.WI(QNetMsg::IGM_PING).WI(0).WI(0).A(); });

Bytes Logic(const std::string& name, const std::string& params) {
    return Build(
        [&](QNetMsgBase& m) { m.WI(QNetMsg::IGM_GAME_LOGIC_MESSAGE).WT(name).WT(params).A(); });
}

// Wraps inner, a complete frame, as id 14. The packed size is written before the blob and again as
// the blob's own length, so the packed data starts at offset 4 * 5 = 20.
Bytes Compressed(const Bytes& inner) {
    const Bytes packed = testing::Deflate(inner);
    return Build([&](QNetMsgBase& m) {
        m.WI(QNetMsg::IGM_COMPRESSED_MESSAGE)
            .WI(0)
            .WI(static_cast<std::int32_t>(packed.size()))
            .WNPair(packed)
            .A();
    });
}

std::int32_t IdOf(const Bytes& frame) {
    return testing::ReadIntAtForTest(frame, 4);
}

// The layer is declared last and so destroyed first, before the dispatcher and the runner it
// refers to. Scripts are kept per port, so a test can prepare one before the layer opens the
// stream.
struct NetLayerFixture : ::testing::Test {
    testing::NetHarness h;
    EventDispatcher dispatcher;
    std::vector<std::string> events;
    std::vector<std::int32_t> handledIds;
    std::map<std::uint16_t, std::shared_ptr<FakeStream::Script>> scripts;
    std::unique_ptr<QNetLayer> layer;

    void SetUp() override {
        layer = std::make_unique<QNetLayer>(nullptr, dispatcher, 5000, h.runner);
        layer->SetStreamFactory([this](const std::string&, std::uint16_t port, ICorutineLauncher&) {
            auto& s = scripts[port];
            if (!s) {
                s = std::make_shared<FakeStream::Script>();
            }
            return std::make_shared<FakeStream>(s, port);
        });
        for (const char* name : {NetLayerEvent::INIT, NetLayerEvent::ERROR_STATUS,
                                 NetLayerEvent::DESTROY, NetLayerEvent::PARSE}) {
            dispatcher.AddListener<NetLayerEvent>(name, this, [this](const NetLayerEvent& e) {
                events.push_back(e.Name);
                if (e.Name == NetLayerEvent::PARSE) {
                    // The fixture does the message layer's part here: QNetLayer only announces
                    // OnParse, and its listener has to take the frames out.
                    while (layer->Msg().Parse()) {
                    }
                }
            });
        }
        dispatcher.AddListener<QNetMessageEvent>(QNetMessageEvent::IN_CHUNK_READY, this,
                                                 [this](const QNetMessageEvent& e) {
                                                     // The first RI skips the frame length, so the second
                                                     // one reads the id.
                                                     e.Msg->RI();
                                                     handledIds.push_back(e.Msg->RI());
                                                 });
    }

    std::shared_ptr<FakeStream::Script> Script(std::uint16_t port) {
        auto& s = scripts[port];
        if (!s) {
            s = std::make_shared<FakeStream::Script>();
        }
        return s;
    }
};

TEST_F(NetLayerFixture, HostAndPortSettings) {
    layer->SetHost("192.168.0.1");
    // The first group goes into the lowest byte: 192, 168, 0, 1 is C0, A8, 00, 01, which reads as
    // 0x0100A8C0.
    EXPECT_EQ(layer->HostRaw, 0x0100A8C0u);
    QNetLayer named(nullptr, dispatcher, 5000, h.runner);
    named.SetHost("game.example.test");
    EXPECT_EQ(named.HostRaw, 0u);
    named.SetHost("300.0.0.1");  // groups wrap into the packed value rather than failing
    // 300 is 0x12C, so it spills into the byte of the second group. A host that is not four
    // numbers, such as the name above, leaves 0.
    EXPECT_EQ(named.HostRaw, 0x0100012Cu);
    layer->SetPort(8001);
    layer->SetPort(8002);
    // A second SetPort replaces the list instead of adding another port to try.
    EXPECT_EQ(layer->Ports, std::vector<std::uint16_t>{8002});
    EXPECT_EQ(layer->PortRaw, 8002);
}

TEST_F(NetLayerFixture, PortThatTimesOutGivesOnlyTheFinalFailure) {
    Script(9001)->framesToConnect = -1;
    layer->SetHost("127.0.0.1");
    layer->SetPort(9001);
    layer->Connect();
    // The connect time-out falls between 3.9 and 4.4 s. The later ten seconds show that no further
    // attempt or report follows.
    h.Pump(3.9);
    EXPECT_TRUE(events.empty());
    h.Pump(0.5);
    EXPECT_EQ(events, std::vector<std::string>{"OnErrorStatus"});
    EXPECT_EQ(Script(9001)->error, "Timeout on port 9001");
    h.Pump(10);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(NetLayerFixture, FramesOfOneChunkAreHandledInOnePollEachWithOnParse) {
    layer->SetPort(9001);
    layer->Connect();
    ASSERT_TRUE(h.PumpUntil([&] { return !events.empty(); }, 1.0));
    EXPECT_EQ(events, std::vector<std::string>{"OnInit"});
    h.Frame();
    Script(9001)->incoming.push_back(Join({kPing, kRegistrationEnd}));
    events.clear();
    h.Pump(0.05);
    EXPECT_EQ(handledIds, (std::vector<std::int32_t>{5, 13}));
    EXPECT_EQ(events, (std::vector<std::string>{"OnParse", "OnParse"}));

    // Frames finished between two polls leave together, in finishing order.
    auto& m = layer->Msg();
    // Finished frames wait inside the layer: nothing reaches the stream until the next poll, which
    // sends each as its own chunk.
    m.WI(5).WI(0).WI(0).A();
    m.WI(13).A();
    m.WI(6).A();
    EXPECT_TRUE(Script(9001)->sent.empty());
    h.Pump(0.05);
    ASSERT_EQ(Script(9001)->sent.size(), 3u);
    EXPECT_EQ(IdOf(Script(9001)->sent[0]), 5);
    EXPECT_EQ(IdOf(Script(9001)->sent[1]), 13);
    EXPECT_EQ(IdOf(Script(9001)->sent[2]), 6);

    // Connect on a connected layer does nothing.
    layer->Connect();
    h.Pump(0.5);
    // A second connection attempt on another port would have added a script.
    EXPECT_EQ(scripts.size(), 1u);

    // After Close nothing is handled or sent.
    layer->Close();
    Script(9001)->incoming.push_back(kPing);
    // Finishing a frame on a closed layer is allowed; it just never reaches the stream, so the
    // count of sent chunks stays at three.
    m.WI(5).WI(0).WI(0).A();
    handledIds.clear();
    h.Pump(0.5);
    EXPECT_TRUE(handledIds.empty());
    EXPECT_EQ(Script(9001)->sent.size(), 3u);
}

TEST_F(NetLayerFixture, MalformedLengthEndsTheConnectionWithoutHandingBytesOn) {
    layer->SetPort(9001);
    layer->Connect();
    ASSERT_TRUE(h.PumpUntil([&] { return !events.empty(); }, 1.0));
    events.clear();
    // A length of 5 is below the 8 bytes that length and id need. The layer cannot tell where the
    // next frame starts, so it drops the connection.
    Script(9001)->incoming.push_back(testing::Hex("05000000 01020304 0506"));
    h.Pump(0.2);
    EXPECT_TRUE(handledIds.empty());
    EXPECT_FALSE(layer->Connected());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "OnErrorStatus");
}

TEST_F(NetLayerFixture, StreamErrorFoundByThePollIsReported) {
    layer->SetPort(9001);
    layer->Connect();
    ASSERT_TRUE(h.PumpUntil([&] { return !events.empty(); }, 1.0));
    events.clear();
    // The stream stays connected in the script; the error text alone makes the layer report, then
    // tear down with OnDestroy.
    Script(9001)->error = "boom";
    h.Pump(0.1);
    EXPECT_FALSE(layer->Connected());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "OnErrorStatus");
    EXPECT_NE(std::find(events.begin(), events.end(), "OnDestroy"), events.end());
}

struct MsgLayerFixture : ::testing::Test {
    testing::NetHarness h;
    std::shared_ptr<FakeStream::Script> script = std::make_shared<FakeStream::Script>();
    std::unique_ptr<QMsgLayer> layer;
    std::vector<NetMsgEvent> notes;
    std::vector<std::string> status;
    std::vector<std::int32_t> newMessages;
    std::vector<std::pair<std::string, std::string>> logic;

    // The factory reads script when a stream is created, so a test that wants a fresh one must
    // replace it before it opens the connection. Time-out and ping interval are milliseconds, 10 s
    // and 3 s.
    void Make(bool hardcore) {
        layer = std::make_unique<QMsgLayer>(nullptr, 5000, h.runner, hardcore);
        layer->net_layer->SetStreamFactory(
            [this](const std::string&, std::uint16_t port, ICorutineLauncher&) {
                return std::make_shared<FakeStream>(script, port);
            });
        layer->Dispatcher.AddListener<NetMsgEvent>(
            NetMsgEvent::MESSAGE_NOTIFY, this, [this](const NetMsgEvent& e) {
                if (e.Msgid == QNetMsg::IGM_GAME_LOGIC_MESSAGE) {
                    // The event holds a pointer to the live codec, whose buffer and position move
                    // on with the next frame. The texts must therefore be read now, not later from
                    // notes.
                    auto* m = *e.Get<QNetMsgBase*>("msg");
                    // Read into a local first, because the order in which function arguments are
                    // evaluated is unspecified and the texts would swap.
                    const std::string name = m->RT();
                    logic.emplace_back(name, m->RT());
                }
                notes.push_back(e);
            });
        layer->Dispatcher.AddListener<NetMsgEvent>(
            NetMsgEvent::NEW_MESSAGE, this,
            [this](const NetMsgEvent& e) { newMessages.push_back(e.Msgid); });
        for (const char* name :
             {NetLayerEvent::INIT, NetLayerEvent::ERROR_STATUS, NetLayerEvent::DESTROY}) {
            layer->Dispatcher.AddListener<NetLayerEvent>(
                name, this, [this](const NetLayerEvent& e) { status.push_back(e.Name); });
        }
        layer->SetHost("10.1.2.3");
        layer->SetPort(8001);
        layer->SetSocketInactivityTimeout(10000);
        layer->SetPingInterval(3000);
        layer->ConnectionConfig.SAccess_SID = "secret-session";
    }

    // status has to be empty on entry, as the wait ends at the first event and that must be
    // OnInit. The last frame flushes the connect message.
    void Open() {
        layer->InitConnection();
        ASSERT_TRUE(h.PumpUntil([&] { return !status.empty(); }, 1.0));
        ASSERT_EQ(status.front(), "OnInit");
        h.Frame();
    }

    void Deliver(const Bytes& bytes) {
        script->incoming.push_back(bytes);
        h.Frame();
    }

    std::vector<std::int32_t> SentIds() const {
        std::vector<std::int32_t> ids;
        for (auto& s : script->sent) {
            ids.push_back(IdOf(s));
        }
        return ids;
    }
};

TEST_F(MsgLayerFixture, HandshakeFramesAndTicket) {
    Make(false);
    Open();
    ASSERT_EQ(script->sent.size(), 1u);
    EXPECT_EQ(script->sent[0], testing::Hex("14000000 01000000 00000000 01010001 00000000"));
    Deliver(kAccept);
    h.Frame();
    ASSERT_EQ(SentIds(), (std::vector<std::int32_t>{1, 7}));
    QNetMsgBase in;
    in.InChunk().Write(script->sent[1]);
    in.InChunk().SetPosition(8);
    STicketConnection t;
    in.R(t);
    EXPECT_EQ(t.SAccess_SID, "secret-session");
    EXPECT_EQ(t.SServerHost_server_addr_connected_by_client, 0x0302010Au);
    EXPECT_EQ(t.SServerHost_server_port_connected_by_client, 8001);

    SPlayerInfo session;
    session.ID = 77;
    session.SID = "renewed-session";
    Deliver(Build([&](QNetMsgBase& m) { m.WI(QNetMsg::IGM_SESSION).W(session).A(); }));
    EXPECT_EQ(layer->OurInfo.ID, 77);
    // The session replaces the id and SID in the configuration, so a later ticket would carry the
    // renewed values.
    EXPECT_EQ(layer->ConnectionConfig.SAccess_SID, "renewed-session");
    EXPECT_EQ(layer->ConnectionConfig.SAccess_ID, 77);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1].Get<SPlayerInfo>("player_info")->ID, 77);
}

TEST_F(MsgLayerFixture, HardcoreModeWrapsConnectInFillerDialogs) {
    Make(true);
    Open();
    ASSERT_EQ(script->sent.size(), 3u);
    // A filler dialog has 20 bytes of length, id, flags, text length and data, plus 10000
    // characters and their closing zero.
    EXPECT_EQ(script->sent[0].size(), 10021u);
    EXPECT_EQ(IdOf(script->sent[0]), QNetMsg::IGM_MESSAGE_DIALOG);
    EXPECT_EQ(script->sent[1].size(), 20u);
    EXPECT_EQ(script->sent[2], script->sent[0]);
}

TEST_F(MsgLayerFixture, PingsOneAtATimeAndInactivityClosesInTime) {
    Make(false);
    Open();
    Deliver(kAccept);
    const double lastFrame = h.now;
    // First ping 3 s after the socket opened; no second one while it is unanswered.
    h.Pump(3.0);
    auto ids = SentIds();
    ASSERT_EQ(std::count(ids.begin(), ids.end(), QNetMsg::IGM_PING), 1);
    h.Pump(3.0);
    ids = SentIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), QNetMsg::IGM_PING), 1);
    ASSERT_TRUE(h.PumpUntil([&] { return !layer->net_layer->Connected(); }, 20.0));
    const double silence = h.now - lastFrame;
    EXPECT_GE(silence, 10.0);
    // Silence is noticed at a 3 s ping tick, not at the exact moment, so closing may come up to
    // one interval after the 10 s limit; 0.1 allows for the frame length.
    EXPECT_LE(silence, 13.0 + 0.1);
    EXPECT_NE(std::find(status.begin(), status.end(), "OnErrorStatus"), status.end());
}

TEST_F(MsgLayerFixture, AnsweredPingsKeepTheConnection) {
    Make(false);
    Open();
    Deliver(kAccept);
    // Thirty seconds in all, three times the inactivity limit, so the connection survives only if
    // each answer restarts the count and permits the next ping.
    for (int i = 0; i < 10; ++i) {
        h.Pump(3.0);
        Deliver(kPing);
    }
    EXPECT_TRUE(layer->net_layer->Connected());
    auto ids = SentIds();
    EXPECT_GE(std::count(ids.begin(), ids.end(), QNetMsg::IGM_PING), 9);
}

// A server that has sent nothing since the socket opened is dropped at the first 3 s tick, well
// before the 10 s limit. Other tests deliver an accept first to get past this.
TEST_F(MsgLayerFixture, SilentServerIsDroppedAtTheFirstTick) {
    Make(false);
    Open();
    h.Pump(2.8);
    EXPECT_TRUE(layer->net_layer->Connected());
    h.Pump(0.3);
    EXPECT_FALSE(layer->net_layer->Connected());
}

TEST_F(MsgLayerFixture, NoKeepAliveBeforeTheSocketOpens) {
    script->framesToConnect = -1;
    Make(false);
    layer->InitConnection();
    // Six seconds cover the connect time-out and would cover two ping ticks, had they started with
    // the attempt.
    h.Pump(6.0);
    // Exactly one failure report for the attempt: the connect time-out's.
    EXPECT_EQ(status, std::vector<std::string>{"OnErrorStatus"});
}

TEST_F(MsgLayerFixture, ServerPingParameters) {
    Make(false);
    Open();
    // The second number is passed on reduced by one: 3 gives a ttl of 2. With 1 nothing would
    // remain, so the parameter is left out and Get returns a null pointer.
    Deliver(Build([](QNetMsgBase& m) { m.WI(QNetMsg::IGM_PING).WI(7).WI(3).A(); }));
    Deliver(Build([](QNetMsgBase& m) { m.WI(QNetMsg::IGM_PING).WI(7).WI(1).A(); }));
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(*notes[0].Get<std::int32_t>("rid"), 7);
    EXPECT_EQ(*notes[0].Get<std::int32_t>("ttl"), 2);
    EXPECT_EQ(*notes[1].Get<std::int32_t>("rid"), 7);
    EXPECT_EQ(notes[1].Get<std::int32_t>("ttl"), nullptr);
    // The client never answers a server ping.
    EXPECT_EQ(SentIds(), std::vector<std::int32_t>{1});
}

TEST_F(MsgLayerFixture, DialogFlagsDecideWhetherTheConnectionEnds) {
    struct Case {
        std::int32_t flags;
        bool ends;
    };
    // 129 is 128 + 1 and 132 is 128 + 4. As 1 and 4 alone keep the connection, the bit 128 ends
    // it, and 32 does so by itself.
    for (Case c :
         {Case{1, false}, Case{4, false}, Case{129, true}, Case{132, true}, Case{32, true}}) {
        SCOPED_TRACE(c.flags);
        script = std::make_shared<FakeStream::Script>();
        status.clear();
        notes.clear();
        Make(false);
        Open();
        Deliver(Build([&](QNetMsgBase& m) {
            m.WI(QNetMsg::IGM_MESSAGE_DIALOG).WI(c.flags).WT("text").WI(3).A();
        }));
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(*notes[0].Get<std::string>("s"), "text");
        EXPECT_EQ(*notes[0].Get<std::int32_t>("flags"), c.flags);
        EXPECT_EQ(*notes[0].Get<std::int32_t>("data"), 3);
        EXPECT_EQ(layer->net_layer->Connected(), !c.ends);
    }
}

TEST_F(MsgLayerFixture, EndingMessagesNotifyThenClose) {
    const Bytes enders[] = {
        Build([](QNetMsgBase& m) { m.WI(QNetMsg::IGM_CONNECTION_CLOSE).WT("bye").A(); }),
        Build([](QNetMsgBase& m) { m.WI(QNetMsg::IGM_CONNECTION_REJECT).WT("no").A(); }),
        Build([](QNetMsgBase& m) { m.WI(QNetMsg::IGM_DISCONNECT).A(); }),
        Build([](QNetMsgBase& m) {
            m.WI(QNetMsg::IGM_CONNECTION_RETRY)
                .WI(1)
                .WUI(0x0100007F)
                .WT("81,82")
                .WI(4)
                .WT("t.1")
                .A();
        }),
    };
    for (const auto& frame : enders) {
        SCOPED_TRACE(IdOf(frame));
        script = std::make_shared<FakeStream::Script>();
        status.clear();
        notes.clear();
        Make(false);
        Open();
        // Drops the OnInit from opening, so the first entry is what the ending message caused.
        status.clear();
        Deliver(frame);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_FALSE(layer->net_layer->Connected());
        ASSERT_FALSE(status.empty());
        EXPECT_EQ(status.front(), "OnErrorStatus");
    }
    // The retry frame is last in enders, so notes still holds its event here.
    EXPECT_EQ(*notes[0].Get<std::string>("ports"), "81,82");
    EXPECT_EQ(*notes[0].Get<std::uint32_t>("host"), 0x0100007Fu);
    EXPECT_EQ(*notes[0].Get<std::int32_t>("group_id"), 4);
    EXPECT_EQ(*notes[0].Get<std::string>("location_ID"), "t.1");
}

TEST_F(MsgLayerFixture, CompressedFrames) {
    Make(false);
    Open();
    Deliver(Compressed(Logic("find_game", "{\"a\":1}")));
    ASSERT_EQ(notes.size(), 1u);
    // Listeners see the inner frame's id, not 14, and read its texts as if it had arrived
    // uncompressed.
    EXPECT_EQ(notes[0].Msgid, QNetMsg::IGM_GAME_LOGIC_MESSAGE);
    ASSERT_EQ(logic.size(), 1u);
    EXPECT_EQ(logic[0].second, "{\"a\":1}");

    // A corrupt stream is passed on as id 14 and the connection stays.
    Bytes corrupt = Compressed(Logic("x", "{}"));
    // Two damaged places: one near the end and, with packed data starting at offset 20, the
    // eleventh packed byte. The wrapper then goes out like an unknown message.
    corrupt[corrupt.size() - 3] ^= 0xFF;
    corrupt[30] ^= 0x55;
    baize::testing::LogCapture log;
    Deliver(corrupt);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1].Msgid, QNetMsg::IGM_COMPRESSED_MESSAGE);
    EXPECT_EQ(newMessages, std::vector<std::int32_t>{14});
    EXPECT_TRUE(layer->net_layer->Connected());

    // A bomb closes the connection and delivers nothing.
    Bytes inner(kMaxFrameSize + 64, 0);
    inner[0] = 0x40;
    inner[4] = 15;
    Deliver(Compressed(inner));
    EXPECT_EQ(notes.size(), 2u);
    EXPECT_FALSE(layer->net_layer->Connected());
}

TEST_F(MsgLayerFixture, TruncatedFrameStopsHandlingUntilInactivityEndsIt) {
    Make(false);
    Open();
    // The frame length 12 is legal, so the queue releases it and only the text reader fails: it
    // expects 5 bytes and finds none. The ping behind it is not handled either, and the connection
    // lasts until the inactivity check.
    Deliver(testing::Hex("0C000000 0F000000 05000000"));  // text claims more than the frame has
    Deliver(kPing);
    EXPECT_TRUE(notes.empty());
    ASSERT_TRUE(h.PumpUntil([&] { return !layer->net_layer->Connected(); }, 20.0));
}

TEST_F(MsgLayerFixture, InactivityBoundsAndSendingBeforeOpen) {
    Make(false);
    // Both bounds are inclusive, 5000 and 180000 ms.
    EXPECT_NO_THROW(layer->SetSocketInactivityTimeout(5000));
    EXPECT_NO_THROW(layer->SetSocketInactivityTimeout(180000));
    EXPECT_THROW(layer->SetSocketInactivityTimeout(4999), std::invalid_argument);
    EXPECT_THROW(layer->SetSocketInactivityTimeout(180001), std::invalid_argument);
    baize::testing::LogCapture log;
    layer->send_logic_message("find_game", "{}");
    EXPECT_TRUE(log.Contains("Sending logic message but net_layer not connected."));
    // Restores 10000 after the accepted 180000, because the synchronising frame below must carry
    // 10000, 0x2710, sent as 1027.
    layer->SetSocketInactivityTimeout(10000);
    Open();
    layer->send_logic_message("find_game", "{}");
    layer->SyncSocketInactivityTimeout();
    h.Frame();
    // Connect, logic and time-out frames only: the logic message tried before opening was dropped,
    // not queued.
    ASSERT_EQ(script->sent.size(), 3u);
    EXPECT_EQ(script->sent[1], testing::Hex("1D000000 0F000000 0A000000 66696E645F67616D65 00 "
                                            "03000000 7B7D 00"));
    EXPECT_EQ(script->sent[2], testing::Hex("10000000 13000000 1027000000000000"));
}

TEST_F(MsgLayerFixture, UnknownIdsAreRaisedAsNewMessages) {
    Make(false);
    Open();
    Deliver(Build([](QNetMsgBase& m) { m.WI(20).WI(1).A(); }));
    Deliver(Build([](QNetMsgBase& m) { m.WI(QNetMsg::IGM_CONNECTION_ACCEPT).A(); }));
    // Id 20 raises NEW_MESSAGE as well as MESSAGE_NOTIFY. IGM_CONNECTION_ACCEPT is known to the
    // layer and raises just the notification.
    EXPECT_EQ(newMessages, std::vector<std::int32_t>{20});
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].Msgid, 20);
    EXPECT_EQ(notes[1].Msgid, QNetMsg::IGM_CONNECTION_ACCEPT);
}

}  // namespace
}  // namespace baize::net
