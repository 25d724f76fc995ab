/*
 * Checks the life of a client connection against a separate peer process whose behaviour is
 * scripted in JSON, from handshake and refusal to reconnection, redirects, compression and log
 * contents. The harness supplies a scripted clock, and on its frames the client's message queue is
 * processed, which feeds the listeners. The fixture collects statuses, callback names, reasons and
 * messages in order, so tests can compare whole sequences and notice extra events too. The lines
 * printed by the peer show the same exchange from the server's side. Waiting limits given to the
 * harness are therefore in scripted time, while waiting for a peer line may take real time.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "NetHarness.h"
#include "net/client/SocialClientWrapper.h"
#include "net/log/LoggerChannels.h"
#include "support/LogCapture.h"
#include "support/PeerProcess.h"

namespace baize::net {
namespace {

using CS = ConnectionStatuses;

struct ClientFixture : ::testing::Test {
    // Declared before the client, so it is destroyed after it; the client is given this harness's
    // runner.
    testing::NetHarness h;
    std::unique_ptr<SocialClientWrapper> client = std::make_unique<SocialClientWrapper>();
    std::vector<CS> statuses;
    std::vector<std::string> callbacks;
    // Filled together with the callback names, one entry per call. A disengaged value means that
    // the status carried no reason, which differs from an empty one.
    std::vector<std::optional<std::string>> reasons;
    std::vector<std::pair<std::string, std::string>> messages;

    void SetUp() override {
        // The port is static and outlives a test, so it is reset to keep one test's success out of
        // the next.
        MainFrameConnection::last_connected_port = 0;
        // The client is looked up through the fixture on each call, so the hook follows when a
        // test replaces the client.
        h.onFrame = [this] { client->ProcessMessageQueue(); };
        client->OnConnectionStatusChanged.Add(
            [this](SocialClientWrapper&, const ConnectionStatusArgs& a) {
                statuses.push_back(a.Status);
            });
        auto named = [this](const char* name) {
            return [this, name](SocialClientWrapper&, const ConnectionStatusArgs& a) {
                callbacks.push_back(name);
                reasons.push_back(a.Reason);
            };
        };
        client->OnConnect.Add(named("Connect"));
        client->OnDisconnect.Add(named("Disconnect"));
        client->OnReconnectionBegin.Add(named("ReconnectionBegin"));
        client->OnReconnectionSuccess.Add(named("ReconnectionSuccess"));
        client->OnReconnectionTimeout.Add(named("ReconnectionTimeout"));
        client->OnLogicMessageRecived.Add([this](SocialClientWrapper&, const LogicMsgArgs& a) {
            // A missing id or body is recorded as a question mark, so it shows up in a comparison.
            messages.emplace_back(a.MessageId.value_or("?"), a.Data.value_or("?"));
        });
    }

    void TearDown() override {
        // The hook must go first, since it uses the client that is reset below, and one test's
        // hook also refers to local clients that are gone by now. The pumped time lets the
        // disconnect finish while the client still exists, and one more frame runs after it is
        // gone.
        h.onFrame = nullptr;
        client->Disconnect();
        h.Pump(0.2);
        client.reset();
        h.Frame();
    }

    // Supplies the values that the peer reports back: id 42, target 42, the session id, group 3
    // and a timeout of 10000 ms. Reconnection is on unless a test turns it off.
    void Connect(const std::string& ports, bool reconnectable = true,
                 const std::string& host = "127.0.0.1") {
        client->Init(h.runner, host, ports, false, 42, 42, "sid-original", 3, reconnectable, 10000);
    }

    bool Last(CS s) const { return !statuses.empty() && statuses.back() == s; }
    bool Ready() const { return Last(CS::CONNECTION_STATUS_READY); }
};

TEST_F(ClientFixture, HandshakeToReadyAndGameMessagesBothWays) {
    testing::PeerProcess peer(R"({"default": {"echo": true, "session": {"access": 9},
        "after_ready": [{"logic": ["hello", "{\"n\":1}"]}, {"logic": ["hello", "{\"n\":2}"]}]}})");
    Connect(peer.PortList());
    ASSERT_TRUE(h.PumpUntil([&] { return Ready(); }, 2.5));
    EXPECT_EQ(statuses,
              (std::vector<CS>{CS::CONNECTION_STATUS_CONNECTING, CS::CONNECTION_STATUS_READY}));
    EXPECT_EQ(callbacks, std::vector<std::string>{"Connect"});
    EXPECT_EQ(client->SimpleConnectionStatus(), SimpleConnectionStatuses::CONNECTION_STATUS_READY);
    EXPECT_EQ(client->OurInfo().access, 9);
    // The host is the loopback address packed with its first byte lowest: 127 + 1 * 16777216 =
    // 16777343.
    EXPECT_TRUE(peer.WaitForLine(
        "ACCESS 0 id=42 target=42 location= sid=sid-original group=3 host=16777343"));
    ASSERT_TRUE(h.PumpUntil([&] { return peer.HasLine("TIMEOUT 0 ms=10000"); }, 1.0));

    ASSERT_TRUE(h.PumpUntil([&] { return messages.size() == 2; }, 2.0));
    EXPECT_EQ(messages[0], (std::pair<std::string, std::string>{"hello", "{\"n\":1}"}));
    EXPECT_EQ(messages[1].second, "{\"n\":2}");

    // The peer echoes, so the same id and body must return as the third message after the two it
    // sent by itself.
    client->SendLogicMessage("find_game", "{\"mode\":\"8ball\"}");
    ASSERT_TRUE(h.PumpUntil([&] { return messages.size() == 3; }, 2.0));
    EXPECT_EQ(messages[2],
              (std::pair<std::string, std::string>{"find_game", "{\"mode\":\"8ball\"}"}));

    // Client close: DISCONNECTED, no reconnection.
    client->Disconnect();
    // Reconnection is enabled, so these six seconds leave time for an unwanted attempt; the single
    // CONN line proves that there was none.
    h.Pump(6.0);
    EXPECT_TRUE(Last(CS::CONNECTION_STATUS_DISCONNECTED));
    EXPECT_EQ(callbacks.back(), "Disconnect");
    EXPECT_EQ(peer.LinesStartingWith("CONN ").size(), 1u);
}

// The peer expects a different session id. The refusal must end in the one specific status,
// without a plain DISCONNECTED beside it and without a retry, since the same id would be refused
// again.
TEST_F(ClientFixture, RejectedTicketIsBadCredentialsAlone) {
    testing::PeerProcess peer(R"({"default": {"expect_sid": "another"}})");
    Connect(peer.PortList());
    ASSERT_TRUE(h.PumpUntil([&] { return statuses.size() >= 2; }, 3.0));
    h.Pump(6.0);
    EXPECT_EQ(statuses, (std::vector<CS>{CS::CONNECTION_STATUS_CONNECTING,
                                         CS::CONNECTION_STATUS_DISCONNECTED_BAD_CREDENTIALS}));
    EXPECT_EQ(callbacks, std::vector<std::string>{"Disconnect"});
    EXPECT_EQ(reasons.back(), "bad credentials");
    EXPECT_EQ(peer.LinesStartingWith("CONN ").size(), 1u);
}

TEST_F(ClientFixture, RefusedFirstPortThenTheSecond) {
    testing::PeerProcess peer("{}");
    const std::string ports = std::to_string(testing::UnusedLoopbackPort()) + "," + peer.PortList();
    const double start = h.now;
    Connect(ports, false);
    ASSERT_TRUE(h.PumpUntil([&] { return Ready(); }, 8.0));
    // The refused port takes at least four seconds before the next is tried. The change of port is
    // not visible as a status: CONNECTING appears once for both.
    EXPECT_GE(h.now - start, 4.0);
    EXPECT_EQ(statuses,
              (std::vector<CS>{CS::CONNECTION_STATUS_CONNECTING, CS::CONNECTION_STATUS_READY}));
    EXPECT_EQ(MainFrameConnection::last_connected_port, peer.Port());
}

TEST_F(ClientFixture, EveryPortRefusedEndsDisconnected) {
    // The middle entry is not a number and must not stop the walk through the list. Although
    // reconnection is on, a client that was not ready before ends in DISCONNECTED without
    // RECONNECTING.
    Connect(std::to_string(testing::UnusedLoopbackPort()) + ",x," +
            std::to_string(testing::UnusedLoopbackPort()));
    ASSERT_TRUE(h.PumpUntil([&] { return Last(CS::CONNECTION_STATUS_DISCONNECTED); }, 12.0));
    h.Pump(5.0);
    EXPECT_EQ(statuses, (std::vector<CS>{CS::CONNECTION_STATUS_CONNECTING,
                                         CS::CONNECTION_STATUS_DISCONNECTED}));
    EXPECT_EQ(callbacks, std::vector<std::string>{"Disconnect"});
    // The reason must be present and empty; a disengaged optional would not compare equal.
    EXPECT_EQ(reasons.back(), "");
}

TEST_F(ClientFixture, LostLinkReconnectsWithTheSameSessionId) {
    // The first session hands out a renewed id and then drops the link. The second ACCESS line
    // must still carry the original id.
    testing::PeerProcess peer(R"({"connections": [
        {"session": {"sid": "sid-renewed"}, "after_ready": [{"drop": true}]}],
        "default": {}})");
    Connect(peer.PortList());
    ASSERT_TRUE(h.PumpUntil([&] { return Ready(); }, 2.5));
    // Waits for the third callback and not for READY, because the last status is still READY until
    // the client notices the lost link.
    ASSERT_TRUE(h.PumpUntil([&] { return callbacks.size() >= 3; }, 20.0));
    EXPECT_EQ(statuses,
              (std::vector<CS>{CS::CONNECTION_STATUS_CONNECTING, CS::CONNECTION_STATUS_READY,
                               CS::CONNECTION_STATUS_RECONNECTING, CS::CONNECTION_STATUS_READY}));
    EXPECT_EQ(callbacks,
              (std::vector<std::string>{"Connect", "ReconnectionBegin", "ReconnectionSuccess"}));
    ASSERT_TRUE(peer.WaitForLine("ACCESS 1 id=42 target=42 location= sid=sid-original group=3"));
    // The reconnection speaks the hardcore handshake: filler dialog, connect, filler dialog.
    auto frames = peer.LinesStartingWith("FRAME 1 ");
    // At least three, since the entries below are read by index and further frames may follow the
    // handshake.
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0], "FRAME 1 id=11 len=10021");
    EXPECT_EQ(frames[1], "FRAME 1 id=1 len=20");
    EXPECT_EQ(frames[2], "FRAME 1 id=11 len=10021");
}

TEST_F(ClientFixture, SilentServerAfterReadyTimesOutAndBudgetRunsOut) {
    // The first connection stops answering pings; every later one is refused at the ticket.
    testing::PeerProcess peer(R"({"connections": [{"after_ready": [{"stop_pings": true}]}],
        "default": {"silent": true}})");
    Connect(peer.PortList());
    ASSERT_TRUE(h.PumpUntil([&] { return Ready(); }, 2.5));
    const double readyAt = h.now;
    ASSERT_TRUE(h.PumpUntil([&] { return Last(CS::CONNECTION_STATUS_RECONNECTING); }, 20.0));
    // The silence has to last for the configured 10000 ms before the link counts as lost; the
    // upper bound leaves 3.5 seconds for noticing it.
    EXPECT_GE(h.now - readyAt, 10.0);
    EXPECT_LE(h.now - readyAt, 13.5);
    ASSERT_TRUE(h.PumpUntil([&] { return Last(CS::CONNECTION_STATUS_DISCONNECTED); }, 30.0));
    EXPECT_EQ(
        statuses,
        (std::vector<CS>{CS::CONNECTION_STATUS_CONNECTING, CS::CONNECTION_STATUS_READY,
                         CS::CONNECTION_STATUS_RECONNECTING, CS::CONNECTION_STATUS_DISCONNECTED}));
    EXPECT_EQ(callbacks.back(), "ReconnectionTimeout");
    EXPECT_EQ(peer.LinesStartingWith("CONN ").size(), 4u);  // first, then three attempts
}

// A close and an ending dialog must look the same to listeners: one DISCONNECTED with the server's
// text and, although reconnection is on, no further connection.
TEST_F(ClientFixture, ServerCloseAndEndingDialogDisconnectWithTheirText) {
    for (const char* action :
         {R"({"close": "maintenance"})", R"({"dialog": [129, "maintenance", 0]})"}) {
        SCOPED_TRACE(action);
        // The reasons are not cleared with the rest, so only the last one may be checked below.
        statuses.clear();
        callbacks.clear();
        testing::PeerProcess peer(std::string(R"({"default": {"after_ready": [)") + action + "]}}");
        Connect(peer.PortList());
        ASSERT_TRUE(h.PumpUntil([&] { return Last(CS::CONNECTION_STATUS_DISCONNECTED); }, 5.0));
        h.Pump(3.0);
        EXPECT_EQ(statuses,
                  (std::vector<CS>{CS::CONNECTION_STATUS_CONNECTING, CS::CONNECTION_STATUS_READY,
                                   CS::CONNECTION_STATUS_DISCONNECTED}));
        EXPECT_EQ(reasons.back(), "maintenance");
        EXPECT_EQ(peer.LinesStartingWith("CONN ").size(), 1u);
        // Lets go of the connection before this round's peer is destroyed and the same client is
        // initialized again.
        client->Disconnect();
        h.Pump(0.2);
    }
}

TEST_F(ClientFixture, RedirectAfterReadyMovesToTheOtherPortAndGroup) {
    testing::PeerProcess peer(R"({"listeners": 2, "connections": [
        {"after_ready": [{"redirect": {"listener": 1, "group": 7, "gamestate": 42}}]}],
        "default": {}})");
    // Only the first listener's port is given, so the second can be reached through the redirect
    // alone.
    Connect(std::to_string(peer.Port(0)));
    ASSERT_TRUE(h.PumpUntil([&] { return statuses.size() >= 5; }, 5.0));
    EXPECT_EQ(statuses,
              (std::vector<CS>{CS::CONNECTION_STATUS_CONNECTING, CS::CONNECTION_STATUS_READY,
                               CS::CONNECTION_STATUS_CONNECTING_TRANSFER,
                               CS::CONNECTION_STATUS_CONNECTING, CS::CONNECTION_STATUS_READY}));
    // The move counts as a second Connect, with no Disconnect and no reconnection callback between
    // them.
    EXPECT_EQ(callbacks, (std::vector<std::string>{"Connect", "Connect"}));
    EXPECT_TRUE(peer.WaitForLine("CONN 1 listener=1"));
    // The group comes from the redirect, 7 instead of 3, while the id, target and session id stay
    // the same.
    EXPECT_TRUE(peer.WaitForLine("ACCESS 1 id=42 target=42 location= sid=sid-original group=7"));
}

TEST_F(ClientFixture, RedirectForAnotherTargetOrToAMulticastHostIsIgnored) {
    // The first redirect names a location where this client's target is 42. The other two match
    // the target but name a multicast and an unspecified host.
    for (const char* redirect : {R"({"listener": 1, "location": "table.7"})",
                                 R"({"listener": 1, "gamestate": 42, "host": "224.0.0.1"})",
                                 R"({"listener": 1, "gamestate": 42, "host": "0.0.0.0"})"}) {
        SCOPED_TRACE(redirect);
        statuses.clear();
        testing::PeerProcess peer(
            std::string(R"({"listeners": 2, "default": {"after_ready": [{"redirect": )") +
            redirect + "}]}}");
        // Reconnection is off, so the end of the link shows as DISCONNECTED, and a second
        // connection could come only from following the redirect.
        Connect(std::to_string(peer.Port(0)), false);
        ASSERT_TRUE(h.PumpUntil([&] { return Last(CS::CONNECTION_STATUS_DISCONNECTED); }, 5.0));
        EXPECT_EQ(statuses,
                  (std::vector<CS>{CS::CONNECTION_STATUS_CONNECTING, CS::CONNECTION_STATUS_READY,
                                   CS::CONNECTION_STATUS_DISCONNECTED}));
        EXPECT_FALSE(peer.HasLine("CONN 1"));
        client->Disconnect();
        h.Pump(0.2);
    }
}

TEST_F(ClientFixture, CompressedMessagesArriveAndABombIsRefused) {
    // The script runs in order: a corrupt message is dropped and the link survives, as the
    // following one arrives. The oversized one, 17 * 1024 * 1024 = 17825792, ends the connection,
    // so the last is not delivered.
    testing::PeerProcess peer(R"({"default": {"after_ready": [
        {"logic": ["packed", "{\"big\":true}"], "compressed": true},
        {"corrupt_compressed": true},
        {"logic": ["after", "{}"]},
        {"bomb": 17825792},
        {"logic": ["never", "{}"]}]}})");
    baize::testing::LogCapture log;
    Connect(peer.PortList(), false);
    ASSERT_TRUE(h.PumpUntil([&] { return Ready(); }, 2.5));
    // Building the bomb takes the peer real time; the scripted clock must not run ahead of it.
    ASSERT_TRUE(peer.WaitForLine("ACTION 0 bomb", std::chrono::milliseconds(20000)));
    ASSERT_TRUE(h.PumpUntil([&] { return Last(CS::CONNECTION_STATUS_DISCONNECTED); }, 2.5));
    // Gives the last scripted message time to turn up wrongly before the count of two is checked.
    h.Pump(0.5);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], (std::pair<std::string, std::string>{"packed", "{\"big\":true}"}));
    EXPECT_EQ(messages[1].first, "after");
    EXPECT_TRUE(log.Contains("size limit"));
}

// The library's own lines, before the engine log's redaction gets to see them.
struct RawLines : ILoggerChannel {
    std::mutex m;
    std::string text;
    bool Enabled() const override { return true; }
    void SetEnabled(bool) override {}
    void Print(const std::string& line) override {
        // Locked so that lines printed at the same time are appended whole, one after the other.
        std::lock_guard g(m);
        text += line + "\n";
    }
};

TEST_F(ClientFixture, SessionIdNeverReachesTheLog) {
    baize::testing::LogCapture log;
    auto raw = std::make_shared<RawLines>();
    client = std::make_unique<SocialClientWrapper>(raw);
    // Called again because the listeners were attached to the client that has just been replaced;
    // without it no status or message would be recorded.
    SetUp();
    testing::PeerProcess peer(R"({"default": {"session": {"sid": "renewed-secret-sid"},
        "after_ready": [{"logic": ["echo_sid", "{\"sid\":\"sid-original\"}"]}]}})");
    Connect(peer.PortList());
    ASSERT_TRUE(h.PumpUntil([&] { return Ready() && !messages.empty(); }, 2.5));
    // These two lines must be present first, so that the absence of the ids below cannot be
    // explained by an empty log.
    EXPECT_NE(raw->text.find("Target id is 42, group: 3, host: 127.0.0.1"), std::string::npos);
    EXPECT_NE(raw->text.find("id: 42@, access: 1"), std::string::npos);
    EXPECT_EQ(raw->text.find("sid-original"), std::string::npos);
    EXPECT_EQ(raw->text.find("renewed-secret-sid"), std::string::npos);
    // Both ids are registered secrets, so even a game message body quoting one is masked.
    engine::Log::Info("body ", messages[0].second);
    EXPECT_EQ(log.Text().find("sid-original"), std::string::npos);
}

TEST_F(ClientFixture, ThreeConnectionsAtOnce) {
    testing::PeerProcess peer(R"({"default": {"echo": true}})");
    SocialClientWrapper table;
    SocialClientWrapper cup;
    std::vector<std::string> got[3];
    table.OnLogicMessageRecived.Add(
        [&](SocialClientWrapper&, const LogicMsgArgs& a) { got[1].push_back(*a.MessageId); });
    cup.OnLogicMessageRecived.Add(
        [&](SocialClientWrapper&, const LogicMsgArgs& a) { got[2].push_back(*a.MessageId); });
    client->OnLogicMessageRecived.Add(
        [&](SocialClientWrapper&, const LogicMsgArgs& a) { got[0].push_back(*a.MessageId); });
    // Replaces the fixture's hook so that the queues of all three clients are processed. It
    // captures the two local clients by reference, so it may not be called after this test body
    // ends.
    h.onFrame = [&] {
        client->ProcessMessageQueue();
        table.ProcessMessageQueue();
        cup.ProcessMessageQueue();
    };
    Connect(peer.PortList());
    // A text target travels as a location: the peer reports target=0 with location=table.5, while
    // the fixture's numeric 42 is reported as the target with an empty location.
    table.Init(h.runner, "127.0.0.1", peer.PortList(), false, 42, "table.5", "sid-original", 3,
               true, 10000);
    cup.Init(h.runner, "127.0.0.1", peer.PortList(), false, 42, "cup.9", "sid-original", 3, true,
             10000);
    auto allReady = [&] {
        return client->SimpleConnectionStatus() ==
                   SimpleConnectionStatuses::CONNECTION_STATUS_READY &&
               table.SimpleConnectionStatus() ==
                   SimpleConnectionStatuses::CONNECTION_STATUS_READY &&
               cup.SimpleConnectionStatus() == SimpleConnectionStatuses::CONNECTION_STATUS_READY;
    };
    ASSERT_TRUE(h.PumpUntil(allReady, 3.0));
    client->SendLogicMessage("state", "{}");
    table.SendLogicMessage("table", "{}");
    cup.SendLogicMessage("cup", "{}");
    // Waits for the total of three; the checks below then prove that each echo came back to its
    // sender and none crossed over.
    ASSERT_TRUE(
        h.PumpUntil([&] { return got[0].size() + got[1].size() + got[2].size() == 3; }, 2.0));
    EXPECT_EQ(got[0], std::vector<std::string>{"state"});
    EXPECT_EQ(got[1], std::vector<std::string>{"table"});
    EXPECT_EQ(got[2], std::vector<std::string>{"cup"});
    // Searches all ACCESS lines because the order in which three simultaneous clients arrive is
    // not fixed. The space at the end of each searched text closes the location, so table.5 cannot
    // match a longer number.
    auto accessed = [&](const std::string& text) {
        for (const auto& l : peer.LinesStartingWith("ACCESS ")) {
            if (l.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(accessed("id=42 target=0 location=table.5 "));
    EXPECT_TRUE(accessed("id=42 target=0 location=cup.9 "));
    EXPECT_TRUE(accessed("id=42 target=42 location= "));
    // Both local clients are disconnected and pumped here, while they still exist; the teardown
    // looks after the fixture's own client alone.
    table.Disconnect();
    cup.Disconnect();
    h.Pump(0.2);
}

}  // namespace
}  // namespace baize::net
