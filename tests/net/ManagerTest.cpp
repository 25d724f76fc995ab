/*
 * Drives SocialClientWrapper through whole connection lives against scripted streams, with time
 * supplied by engine frames instead of a real network. The fixture replaces the stream factory
 * inside each message layer, so a connection attempt records its host and port and hands back a
 * script. Tests push server frames into that script or set an error on it, then pump frames. The
 * same pumping polls the wrapper's queue, which fills the list of statuses the tests compare. A
 * second group of tests needs no connection: it checks static rules, or feeds events straight into
 * the queue.
 */
#include <gtest/gtest.h>

#include <set>

#include "FakeStream.h"
#include "NetHarness.h"
#include "NetTestUtil.h"
#include "net/EngineCorutineLauncher.h"
#include "net/client/SocialClientWrapper.h"
#include "net/codec/QNetMsg.h"

namespace baize::net {
namespace {

using testing::Bytes;
using testing::FakeStream;
using CS = ConnectionStatuses;

// The sink must be attached before f runs, because it copies a frame at the moment the codec
// finishes it. It is declared after m and so detaches before m is destroyed. If f finishes no
// frame, at(0) throws instead of returning an empty message.
Bytes Build(const std::function<void(QNetMsgBase&)>& f) {
    QNetMsgBase m;
    testing::FrameSink sink(m);
    f(m);
    return sink.frames.at(0);
}

const Bytes kAccept = Build(
    [](QNetMsgBase& m) { m.WI(QNetMsg::IGM_ACCEPT).WNPair(Bytes(32)).WNPair(Bytes(64)).A(); });
const Bytes kSession =
    Build([](QNetMsgBase& m) { m.WI(QNetMsg::IGM_SESSION).W(SPlayerInfo{}).A(); });
const Bytes kRegistrationEnd =
    Build([](QNetMsgBase& m) { m.WI(QNetMsg::IGM_REGISTRATION_END).A(); });

Bytes Redirect(std::uint32_t host, const std::string& ports, std::int32_t group,
               const std::string& location, std::int32_t gamestate) {
    // The fields are written in a different order from the parameters: gamestate goes first, ahead
    // of host, ports, group and location. Keep this order when adding a field, since the receiver
    // reads by position.
    return Build([&](QNetMsgBase& m) {
        m.WI(QNetMsg::IGM_CONNECTION_RETRY)
            .WI(gamestate)
            .WUI(host)
            .WT(ports)
            .WI(group)
            .WT(location)
            .A();
    });
}

std::uint32_t Packed(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return a | (b << 8) | (c << 16) | (static_cast<std::uint32_t>(d) << 24);
}

// Every attempt of the client gets a scripted stream; ports listed in `refused` never connect.
struct ManagerFixture : ::testing::Test {
    struct Attempt {
        std::string host;
        std::uint16_t port;
        std::shared_ptr<FakeStream::Script> script;
        QMsgLayer* layer;
    };

    // Declared first and therefore destroyed last, because the client is given a reference to the
    // runner in here.
    testing::NetHarness h;
    std::set<std::uint16_t> refused;
    std::vector<Attempt> attempts;
    std::unique_ptr<SocialClientWrapper> client = std::make_unique<SocialClientWrapper>();
    std::vector<CS> statuses;

    void SetUp() override {
        // This is static state, so a port left by an earlier test would otherwise carry over into
        // this one.
        MainFrameConnection::last_connected_port = 0;
        client->SetLayerFactory([this](std::shared_ptr<ILogger> logger, std::uint32_t timeout,
                                       ICorutineLauncher& runner, bool hardcore) {
            auto layer = std::make_shared<QMsgLayer>(logger, timeout, runner, hardcore);
            QMsgLayer* raw = layer.get();
            // The factory captures the raw pointer, not the shared one, so that it holds no share
            // of the layer it is installed in.
            layer->net_layer->SetStreamFactory(
                [this, raw](const std::string& host, std::uint16_t port, ICorutineLauncher&) {
                    auto script = std::make_shared<FakeStream::Script>();
                    // The refused set is consulted when the stream is created, so changing it
                    // affects later attempts and leaves existing ones alone.
                    script->framesToConnect = refused.count(port) ? -1 : 1;
                    attempts.push_back(Attempt{host, port, script, raw});
                    return std::make_shared<FakeStream>(script, port);
                });
            return layer;
        });
        client->OnConnectionStatusChanged.Add(
            [this](SocialClientWrapper&, const ConnectionStatusArgs& a) {
                statuses.push_back(a.Status);
            });
        // One poll delivers one event, so a burst of status changes needs as many frames before it
        // is fully visible in statuses.
        h.onFrame = [this] { client->ProcessMessageQueue(); };
    }

    void TearDown() override {
        // The frame hook dereferences client, so it has to go before the client does. The final
        // frame lets routines still pending in the engine run while the attempts and scripts
        // exist. Resetting the client here also matters because statuses, which its callback
        // writes to, is declared after it and would be destroyed first.
        h.onFrame = nullptr;
        client->Disconnect();
        client.reset();
        h.Frame();
    }

    void Connect(const std::string& host, const std::string& ports, bool reconnectable = true) {
        client->Init(h.runner, host, ports, false, 42, 42, "sid-x", 3, reconnectable, 10000);
    }

    // Waits for the current attempt's socket to open, then feeds it frames one poll at a time.
    bool Open() {
        // Gives false after 6 s of scripted time. Callers assert on the result because Serve and
        // DropLink use attempts.back(), which is undefined on an empty list.
        const std::size_t n = attempts.size();
        return h.PumpUntil(
            [&] {
                return attempts.size() >= n && !attempts.empty() &&
                       attempts.back().script->connected;
            },
            6.0);
    }
    void Serve(std::initializer_list<Bytes> frames) {
        for (const auto& f : frames) {
            attempts.back().script->incoming.push_back(f);
            // A tenth of a second is two default frames, which gives the client time to act on one
            // message before the next arrives.
            h.Pump(0.1);
        }
    }
    void Handshake() { Serve({kAccept, kSession, kRegistrationEnd}); }
    void DropLink() {
        attempts.back().script->error = "link lost";
        // Four frames let the error be noticed and the resulting status events be delivered one by
        // one.
        h.Pump(0.2);
    }
    // Finds the group the client really sent by decoding its access message. Returns -1 when that
    // message has not been sent.
    std::int32_t TicketGroup(const Attempt& a) {
        for (auto& frame : a.script->sent) {
            if (testing::ReadIntAtForTest(frame, 4) == QNetMsg::IGM_ACCESS) {
                QNetMsgBase in;
                in.InChunk().Write(frame);
                // Rewinds to just past the header: four bytes of length, then the four-byte id
                // checked above at offset 4.
                in.InChunk().SetPosition(8);
                STicketConnection t;
                in.R(t);
                return t.SAccess_Group_ID;
            }
        }
        return -1;
    }
};

TEST(ManagerRulesTest, PortOrderPingIntervalAndSimpleStatus) {
    // The given port moves to the front and the others keep their order; a port not in the list,
    // such as 9000, changes nothing. In the third case the match ignores the blank, yet the
    // returned text keeps it, hence " 8002".
    EXPECT_EQ(MainFrameConnection::OrderPorts("8001,8002,8003", 8003),
              (std::vector<std::string>{"8003", "8001", "8002"}));
    EXPECT_EQ(MainFrameConnection::OrderPorts("8001,8002,8003", 9000),
              (std::vector<std::string>{"8001", "8002", "8003"}));
    EXPECT_EQ(MainFrameConnection::OrderPorts("8001, 8002", 8002),
              (std::vector<std::string>{" 8002", "8001"}));
    using S = SimpleConnectionStatuses;
    // The mapping loses detail: 3 and 4 both become disconnected, while 1 and 5 both become
    // connecting. The first value past the table, 7, must throw instead of falling back to a
    // default.
    const std::pair<int, S> table[] = {
        {0, S::CONNECTION_STATUS_NONE},         {1, S::CONNECTION_STATUS_CONNECTING},
        {2, S::CONNECTION_STATUS_READY},        {3, S::CONNECTION_STATUS_DISCONNECTED},
        {4, S::CONNECTION_STATUS_DISCONNECTED}, {5, S::CONNECTION_STATUS_CONNECTING},
        {6, S::CONNECTION_STATUS_RECONNECTING}};
    for (auto [in, out] : table) {
        EXPECT_EQ(ConnectionStatusesHelper::Simplyfy(static_cast<CS>(in)), out);
    }
    EXPECT_THROW(ConnectionStatusesHelper::Simplyfy(static_cast<CS>(7)), std::out_of_range);
}

// The timeout in the connection data must reach the message layer unchanged. A value of 4000 is
// rejected by connect with an exception, not raised to an accepted one.
TEST_F(ManagerFixture, PingIntervalFollowsTheInactivityTimeOut) {
    for (std::uint32_t ms : {10000u, 180000u}) {
        LogicBase logic(nullptr, h.runner);
        ConnectionData data{"10.0.0.5", "7000", false, 1, 1, "", "s", 1, false, ms};
        logic.connect("10.0.0.5", 7000, 1, false, data);
        EXPECT_EQ(logic.msg_layer()->SocketInactivityTimeout(), ms);
    }
    LogicBase logic(nullptr, h.runner);
    ConnectionData bad{"10.0.0.5", "7000", false, 1, 1, "", "s", 1, false, 4000};
    EXPECT_THROW(logic.connect("10.0.0.5", 7000, 1, false, bad), std::invalid_argument);
}

TEST_F(ManagerFixture, AConnectionKeepsItsSharedLauncherAliveUntilItsObjectsAreGone) {
    // The owner of a launcher may go first (a scene component); the old layers still retire
    // their sockets onto it while they are released.
    auto first = std::make_shared<EngineCorutineLauncher>(h.engine.Routines());
    // A weak pointer observes the launcher without adding to its owners. Init gets the launcher by
    // reference, so if it survives first.reset(), the connection must have taken its own share.
    std::weak_ptr<EngineCorutineLauncher> watch = first;
    client->Init(*first, "10.0.0.5", "7001", false, 42, 42, "sid-x", 3, true, 10000);
    ASSERT_TRUE(Open());
    Handshake();
    first.reset();
    EXPECT_FALSE(watch.expired());
    // Connecting again through the harness's launcher replaces the old connection. The short pump
    // gives the old objects frames in which to finish and drop their share.
    Connect("10.0.0.5", "7002");
    h.Pump(0.2);
    EXPECT_TRUE(watch.expired());
    ASSERT_TRUE(Open());
    EXPECT_EQ(attempts.back().port, 7002);
}

TEST_F(ManagerFixture, FailedHandshakeAfterTheSocketOpenedIsNotTriedOnOtherPorts) {
    Connect("10.0.0.5", "7001,7002");
    ASSERT_TRUE(Open());
    // Stops after the accept message, so the socket is open but the handshake is incomplete. Port
    // 7002 must stay untried through the 6 s wait, and no reconnecting status may appear although
    // the connection is reconnectable.
    Serve({kAccept});
    DropLink();
    h.Pump(6.0);
    EXPECT_EQ(attempts.size(), 1u);
    EXPECT_EQ(statuses, (std::vector<CS>{CS::CONNECTION_STATUS_CONNECTING,
                                         CS::CONNECTION_STATUS_DISCONNECTED}));
}

TEST_F(ManagerFixture, RetryBeforeCredentialsAreValidatedIsIgnored) {
    Connect("10.0.0.5", "7001", false);
    ASSERT_TRUE(Open());
    // The same redirect is followed when it arrives after a full handshake, as the table of
    // redirect cases shows. Here the session and registration messages are absent, and that alone
    // makes the difference.
    Serve({kAccept, Redirect(Packed(10, 0, 0, 6), "7100", 5, "", 42)});
    h.Pump(1.0);
    EXPECT_EQ(attempts.size(), 1u);
    EXPECT_EQ(statuses.back(), CS::CONNECTION_STATUS_DISCONNECTED);
}

TEST_F(ManagerFixture, ReconnectionPublishesNothingUntilReadyAndRunsThreeAttempts) {
    Connect("10.0.0.5", "7001");
    ASSERT_TRUE(Open());
    Handshake();
    ASSERT_EQ(statuses.back(), CS::CONNECTION_STATUS_READY);
    // Must come before the link drops, because the first retry starts at once and would otherwise
    // connect.
    refused.insert(7001);
    DropLink();
    // First attempt at once, then after 1 s and 1 s more; each waits out its 4 s connect.
    ASSERT_TRUE(
        h.PumpUntil([&] { return statuses.back() == CS::CONNECTION_STATUS_DISCONNECTED; }, 30.0));
    // The original connection plus three retries. Their waits add up to about 3 x 4 s + 2 x 1 s =
    // 14 s, well inside the 30 s limit.
    EXPECT_EQ(attempts.size(), 4u);
    EXPECT_EQ(
        statuses,
        (std::vector<CS>{CS::CONNECTION_STATUS_CONNECTING, CS::CONNECTION_STATUS_READY,
                         CS::CONNECTION_STATUS_RECONNECTING, CS::CONNECTION_STATUS_DISCONNECTED}));

    // Restored link: a socket that opens publishes nothing; READY does.
    statuses.clear();
    refused.clear();
    Connect("10.0.0.5", "7001");
    ASSERT_TRUE(Open());
    Handshake();
    DropLink();
    ASSERT_TRUE(Open());
    h.Pump(0.5);
    // The new socket has been open for half a second, yet the last status is unchanged until the
    // handshake completes.
    EXPECT_EQ(statuses.back(), CS::CONNECTION_STATUS_RECONNECTING);
    Handshake();
    EXPECT_EQ(statuses.back(), CS::CONNECTION_STATUS_READY);
}

TEST_F(ManagerFixture, RedirectTargetsAndHostChecks) {
    struct Case {
        const char* name;
        std::string host;
        std::uint32_t target;
        std::string location;
        std::int32_t gamestate;
        bool followed;
    };
    // A non-empty location decides over the gamestate number: "gamestate.42" is followed although
    // the number is 7, and "table.1" is refused although the number is 42. Loopback is accepted
    // when the current host is loopback too.
    const Case cases[] = {
        {"same game state", "10.0.0.5", Packed(10, 0, 0, 6), "", 42, true},
        {"gamestate. prefix", "10.0.0.5", Packed(10, 0, 0, 6), "gamestate.42", 7, true},
        {"another location", "10.0.0.5", Packed(10, 0, 0, 6), "table.1", 42, false},
        {"loopback from a remote host", "10.0.0.5", Packed(127, 0, 0, 1), "", 42, false},
        {"loopback from loopback", "127.0.0.1", Packed(127, 0, 0, 1), "", 42, true},
        {"broadcast", "10.0.0.5", 0xFFFFFFFFu, "", 42, false},
        {"multicast", "10.0.0.5", Packed(239, 1, 2, 3), "", 42, false},
        {"unspecified", "10.0.0.5", 0u, "", 42, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        attempts.clear();
        statuses.clear();
        // Reconnection is off, so a refused redirect ends in a plain disconnect with no retries to
        // add to the attempt count.
        Connect(c.host, "7001", false);
        ASSERT_TRUE(Open());
        Handshake();
        Serve({Redirect(c.target, "7100", 5, c.location, c.gamestate)});
        h.Pump(0.5);
        if (c.followed) {
            ASSERT_EQ(attempts.size(), 2u);
            EXPECT_EQ(attempts[1].port, 7100);
            EXPECT_EQ(statuses.back(), CS::CONNECTION_STATUS_CONNECTING_TRANSFER);
        } else {
            EXPECT_EQ(attempts.size(), 1u);
            EXPECT_EQ(statuses.back(), CS::CONNECTION_STATUS_DISCONNECTED);
        }
        // All cases share one client. The extra frames deliver events still queued, so they do not
        // land in the next case's cleared lists.
        client->Disconnect();
        h.Pump(0.2);
    }
}

TEST_F(ManagerFixture, RemainingRedirectPortsUseTheRedirectHostAndGroup) {
    refused.insert(7100);
    Connect("10.0.0.5", "7001");
    ASSERT_TRUE(Open());
    Handshake();
    Serve({Redirect(Packed(10, 0, 0, 6), "7100,7101", 5, "", 42)});
    // Port 7100 has to wait out its 4 s connect before 7101 is tried, so the limit is 8 s.
    ASSERT_TRUE(h.PumpUntil(
        [&] { return attempts.size() == 3 && attempts.back().script->connected; }, 8.0));
    EXPECT_EQ(attempts[1].host, "10.0.0.6");
    EXPECT_EQ(attempts[2].host, "10.0.0.6");
    EXPECT_EQ(attempts[2].port, 7101);
    Handshake();
    // The group comes from the redirect message, and it must survive the move from the first
    // redirect port to the second.
    EXPECT_EQ(TicketGroup(attempts[2]), 5);
    EXPECT_EQ(statuses.back(), CS::CONNECTION_STATUS_READY);
}

// The wrapper's queue, fed directly with the events the client publishes.
class QueueProbe : public SocialClientWrapper {
public:
    void Status(CS s, const std::string& reason = "") {
        UIEvent e{UIEvent::CONNECTION_STATUS, {}, nullptr};
        e.data["status"] = static_cast<std::int32_t>(s);
        // With no reason the key is left out, so callbacks see Reason unset and the log holds a
        // bare name such as "changed".
        if (!reason.empty()) {
            e.data["reason"] = reason;
        }
        dispatcher.Dispatch(e);
    }
    void Message(const std::string& name) {
        UIEvent e{UIEvent::GAME_LOGIC_MESSAGE, {}, nullptr};
        e.data["msg_id"] = name;
        e.data["params"] = std::string("{}");
        dispatcher.Dispatch(e);
    }
};

TEST(WrapperQueueTest, OneEventPerPollAndCallbackChoice) {
    QueueProbe q;
    std::vector<std::string> log;
    auto named = [&](const char* n) {
        return [&log, n](SocialClientWrapper&, const ConnectionStatusArgs& a) {
            log.push_back(std::string(n) + (a.Reason ? ":" + *a.Reason : ""));
        };
    };
    q.OnConnectionStatusChanged.Add(named("changed"));
    q.OnConnect.Add(named("connect"));
    q.OnDisconnect.Add(named("disconnect"));
    q.OnReconnectionBegin.Add(named("begin"));
    q.OnReconnectionSuccess.Add(named("success"));
    q.OnReconnectionTimeout.Add(named("timeout"));

    q.Status(CS::CONNECTION_STATUS_CONNECTING);
    q.Status(CS::CONNECTION_STATUS_READY);
    q.Message("lost");  // no message handler yet: dropped at delivery
    // ConnectionStatus already reflects the last dispatched event, while SimpleConnectionStatus
    // waits for delivery and is still NONE. All three events remain queued.
    EXPECT_EQ(q.ConnectionStatus(), CS::CONNECTION_STATUS_READY);
    EXPECT_EQ(q.SimpleConnectionStatus(), SimpleConnectionStatuses::CONNECTION_STATUS_NONE);
    EXPECT_EQ(q.GetRemainingMessagesCount(), 3u);
    q.ProcessMessageQueue();
    EXPECT_EQ(log, std::vector<std::string>{"changed"});
    q.ProcessMessageQueue();
    EXPECT_EQ(log, (std::vector<std::string>{"changed", "changed", "connect"}));
    q.ProcessMessageQueue();
    EXPECT_EQ(q.GetRemainingMessagesCount(), 0u);

    std::vector<std::string> messages;
    q.OnLogicMessageRecived.Add(
        [&](SocialClientWrapper&, const LogicMsgArgs& a) { messages.push_back(*a.MessageId); });
    log.clear();
    // What READY triggers depends on the status before it: after RECONNECTING it reports success,
    // not connect. The second disconnected status adds just "changed:no", because the disconnect
    // was already reported for the first.
    q.Status(CS::CONNECTION_STATUS_CONNECTING_TRANSFER);
    q.Message("m");
    q.Status(CS::CONNECTION_STATUS_RECONNECTING);
    q.Status(CS::CONNECTION_STATUS_READY);
    q.Status(CS::CONNECTION_STATUS_DISCONNECTED_BAD_CREDENTIALS, "no");
    q.Status(CS::CONNECTION_STATUS_DISCONNECTED, "no");
    // Six events were queued, so six polls are needed to drain them.
    for (int i = 0; i < 6; ++i) {
        q.ProcessMessageQueue();
    }
    EXPECT_EQ(messages, std::vector<std::string>{"m"});
    EXPECT_EQ(log, (std::vector<std::string>{"changed", "changed", "begin", "changed", "success",
                                             "changed:no", "disconnect:no", "changed:no"}));

    log.clear();
    // Losing the link while reconnecting is reported as a timeout, not as a disconnect.
    q.Status(CS::CONNECTION_STATUS_RECONNECTING);
    q.Status(CS::CONNECTION_STATUS_DISCONNECTED);
    q.ProcessMessageQueue();
    q.ProcessMessageQueue();
    EXPECT_EQ(log, (std::vector<std::string>{"changed", "begin", "changed", "timeout"}));
}

}  // namespace
}  // namespace baize::net
