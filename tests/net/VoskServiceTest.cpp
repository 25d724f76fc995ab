/*
 * Checks how the connection services connect, route incoming messages by name and announce status
 * changes through injected signals. Most tests use VoskFixture, where an injector builds the
 * service, a harness frame polls it once, and a peer process answers over a real connection. When
 * a connection comes up, FindGameReplies registers its names, after which a poll carries a
 * matching message to its signal and so into routed. Status signals go into order and signals
 * instead. The last test swaps in ScriptedSocialClient, so it can look at the exact calls the
 * service makes and choose each event itself.
 */
#include <gtest/gtest.h>

#include <set>

#include "NetHarness.h"
#include "ScriptedSocialClient.h"
#include "inject/Injector.h"
#include "net/logic/MainFrameConnection.h"
#include "net/vosk/GamestateService.h"
#include "net/vosk/LogicMessage.h"
#include "support/LogCapture.h"
#include "support/PeerProcess.h"

namespace baize::net {
namespace {

using Simple = SimpleConnectionStatuses;

// Lets FindGameReplies, which the injector creates, write into the running test's order list. It
// is null outside the fixture, and InitHandlers then skips the entry.
std::vector<std::string>* g_order = nullptr;

// A request service registering its reply names when the connection comes up.
class FindGameReplies : public IGamestateServiceHandler {
public:
    // The service calls this each time a connection comes up, so calls also counts the connections
    // that got that far.
    void InitHandlers(GamestateService& service) override {
        if (g_order) {
            g_order->push_back("InitHandlers");
        }
        // Both names share one signal, so a listener gets the text but not the name it came under.
        service.AddMessageHandler(LogicMessage::FIND_GAME, signal);
        service.AddMessageHandler("hello", signal);
        ++calls;
    }
    std::shared_ptr<MessageSignal> signal = std::make_shared<MessageSignal>();
    int calls = 0;
};

// Adds nothing but its identity, by which a signal's listener can tell which of several
// connections it is hearing from.
class TableConnection : public VoskService {
public:
    VoskIdentities Identity() const override { return VoskIdentities::TableService; }
};
class CupConnection : public VoskService {
public:
    VoskIdentities Identity() const override { return VoskIdentities::CupService; }
};

// Holds one service with its injector, and the lists that the listeners fill in.
struct VoskFixture : ::testing::Test {
    testing::NetHarness h;
    std::shared_ptr<inject::Injector> root = inject::Injector::CreateRoot();
    std::shared_ptr<GamestateService> service;
    std::shared_ptr<FindGameReplies> replies;
    // Takes InitHandlers entries as well as signal names, so the order between the two can be
    // checked.
    std::vector<std::string> order;
    std::vector<std::string> routed;
    std::vector<std::pair<VoskService::VoskIdentities, std::string>> signals;
    std::vector<engine::Connection> connections;

    void SetUp() override {
        // A static value: what an earlier test left in it would carry over into this one.
        MainFrameConnection::last_connected_port = 0;
        g_order = &order;
        // The signals are bound before the Get below creates the service, so they can be found
        // when it is injected.
        root->BindSingleton<VoskConnectedSignal>(inject::Scope::CrossContext);
        root->BindSingleton<VoskDisonnectedSignal>(inject::Scope::CrossContext);
        root->BindSingleton<VoskReconnectionBeginSignal>(inject::Scope::CrossContext);
        root->BindSingleton<VoskReconnectionSuccessSignal>(inject::Scope::CrossContext);
        root->BindSingleton<VoskReconnectionTimeoutSignal>(inject::Scope::CrossContext);
        // One binding with two keys: asking for IMessageHandler or for GamestateService gives the
        // same object.
        root->BindSingleton<inject::Keys<IMessageHandler, GamestateService>, GamestateService>(
            inject::Scope::CrossContext);
        root->BindSingleton<FindGameReplies>(inject::Scope::CrossContext);
        service = root->Get<GamestateService>();
        replies = root->Get<FindGameReplies>();
        // Has to come before any Connect, as the client is started on this launcher.
        service->SetCorutineLauncher(&h.runner);
        Watch<VoskConnectedSignal>("Connected");
        Watch<VoskDisonnectedSignal>("Disconnected");
        Watch<VoskReconnectionBeginSignal>("ReconnectionBegin");
        Watch<VoskReconnectionSuccessSignal>("ReconnectionSuccess");
        connections.push_back(replies->signal->AddListener(
            [this](const std::string& text) { routed.push_back(text); }));
        // One poll per frame delivers at most one event, so a test that needs exact steps clears
        // this and polls by hand.
        h.onFrame = [this] { service->PollMessages(); };
    }

    // Writes each signal to both lists: order keeps the sequence, signals also keeps the sender's
    // identity. The name is captured as a bare pointer, so it has to be a string literal or live
    // as long.
    template <class S>
    void Watch(const char* name) {
        connections.push_back(
            root->Get<S>()->AddListener([this, name](VoskService* s, ConnectionStatusArgs) {
                order.push_back(name);
                signals.emplace_back(s->Identity(), name);
            }));
    }

    void TearDown() override {
        // Must come first: one test leaves a callback here that refers to its own locals, which
        // are gone by now, and the fixture's own callback uses the service that is reset below.
        h.onFrame = nullptr;
        service->Disconnect();
        h.Pump(0.2);
        // The listeners write into this fixture's lists, so they are let go before the service,
        // the signals and the lists.
        connections.clear();
        g_order = nullptr;
        service.reset();
        replies.reset();
        root->Clear();
        h.Frame();
    }
};

TEST_F(VoskFixture, OneInstanceUnderBothKeysRegistersHandlersBeforeConnected) {
    // The cast gives the address of the interface part, which can differ from the address of the
    // whole object, so both sides are compared as the same type.
    EXPECT_EQ(root->Get<IMessageHandler>().get(), static_cast<IMessageHandler*>(service.get()));
    testing::PeerProcess peer("{}");
    service->Connect("127.0.0.1", peer.PortList(), false, 42, "sid-a", 1);
    ASSERT_TRUE(h.PumpUntil([&] { return !order.empty(); }, 2.5));
    // The wait ends at the first entry, so finding both shows that they came in the same frame. A
    // Connected listener can therefore send at once and have the reply routed.
    EXPECT_EQ(order, (std::vector<std::string>{"InitHandlers", "Connected"}));
    EXPECT_EQ(service->GetCurrentSimpleConnectionStatus(), Simple::CONNECTION_STATUS_READY);
    EXPECT_EQ(service->GetCurrentConnectionStatus(), ConnectionStatuses::CONNECTION_STATUS_READY);
    // This overload takes no target, and the player id 42 goes out as the target too.
    EXPECT_TRUE(peer.WaitForLine("ACCESS 0 id=42 target=42 location= sid=sid-a group=1"));
}

TEST_F(VoskFixture, TenMessagesAreRoutedOnTenSuccessivePollsInOrder) {
    std::string actions;
    for (int i = 0; i < 10; ++i) {
        // The text is JSON inside JSON, so its quotes are escaped: for i = 0 the message "hello"
        // carries {"n":0}.
        actions += std::string(i ? "," : "") + R"({"logic": ["hello", "{\"n\":)" +
                   std::to_string(i) + R"(}"]})";
    }
    testing::PeerProcess peer(R"({"default": {"after_ready": [)" + actions + "]}}");
    h.onFrame = nullptr;  // fill the queue first, then poll by hand
    service->Connect("127.0.0.1", peer.PortList(), false, 42, "sid-a", 1);
    // Twelve events are the two status changes and the ten messages.
    ASSERT_TRUE(
        h.PumpUntil([&] { return service->Client().GetRemainingMessagesCount() >= 12; }, 2.5));
    service->PollMessages();  // CONNECTING
    service->PollMessages();  // READY: handlers registered
    ASSERT_EQ(order.back(), "Connected");
    for (int i = 0; i < 10; ++i) {
        service->PollMessages();
        // Checked after every poll: a poll that delivered two messages, or none, would break the
        // count at once.
        ASSERT_EQ(routed.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(routed.back(), "{\"n\":" + std::to_string(i) + "}");
    }
    // Two polls for the statuses and ten for the messages have used up all twelve events.
    EXPECT_FALSE(service->AreRemainingMessagesInQueue());
}

TEST_F(VoskFixture, RegistrationReplacesAndRemovalDrops) {
    testing::PeerProcess peer(R"({"default": {"echo": true}})");
    service->Connect("127.0.0.1", peer.PortList(), false, 42, "sid-a", 1);
    ASSERT_TRUE(h.PumpUntil([&] { return !order.empty(); }, 2.5));
    auto second = std::make_shared<MessageSignal>();
    std::vector<std::string> secondGot;
    auto c = second->AddListener([&](const std::string& t) { secondGot.push_back(t); });
    // Done only after the connection is up, because InitHandlers registers the same name on
    // connect and would have replaced this handler.
    service->AddMessageHandler(LogicMessage::FIND_GAME, second);
    service->SendMessage(LogicMessage::FIND_GAME, "{\"a\":1}");
    ASSERT_TRUE(h.PumpUntil([&] { return !secondGot.empty(); }, 2.0));
    // The earlier signal got nothing, so the new handler took its place and was not added beside
    // it.
    EXPECT_TRUE(routed.empty());

    service->RemoveMessageHandler(LogicMessage::FIND_GAME);
    service->SendMessage(LogicMessage::FIND_GAME, "{\"a\":2}");
    // Acts as a marker: its echo follows the one for the removed name, so once it is routed, the
    // other has already been dropped.
    service->SendMessage("hello", "{\"a\":3}");
    ASSERT_TRUE(h.PumpUntil([&] { return !routed.empty(); }, 2.0));
    EXPECT_EQ(routed, std::vector<std::string>{"{\"a\":3}"});
    EXPECT_EQ(secondGot.size(), 1u);
}

TEST_F(VoskFixture, JsonBodiesAndTheSendingLine) {
    testing::PeerProcess peer("{}");
    service->Connect("127.0.0.1", peer.PortList(), false, 42, "sid-a", 1);
    ASSERT_TRUE(h.PumpUntil([&] { return !order.empty(); }, 2.5));
    // Opened once the connection is up, so it collects the lines of the sends.
    baize::testing::LogCapture log;
    JSON body;
    body.AddField("mode", 2);
    service->SendMessage("a", &body);
    // A null pointer goes out as an empty object, while the default-built JSON in the next call
    // goes out as null.
    service->SendMessage("b", nullptr);
    service->SendMessage("c", JSON());
    // The peer is a separate process, so its lines are waited for before they are compared.
    ASSERT_TRUE(h.PumpUntil([&] { return peer.LinesStartingWith("LOGIC 0 ").size() == 3; }, 2.0));
    const auto lines = peer.LinesStartingWith("LOGIC 0 ");
    EXPECT_EQ(lines[0], R"(LOGIC 0 a "{\"mode\":2}")");
    EXPECT_EQ(lines[1], R"(LOGIC 0 b "{}")");
    EXPECT_EQ(lines[2], R"(LOGIC 0 c "null")");
    // The log shows the text as it was sent, while the peer's line shows it quoted and escaped.
    EXPECT_TRUE(log.Contains("Sending:  a {\"mode\":2}"));
}

TEST_F(VoskFixture, DisconnectDropsQueuedMessagesButKeepsStatusSignals) {
    testing::PeerProcess peer(
        R"({"default": {"after_ready": [{"logic": ["hello", "1"]}, {"logic": ["hello", "2"]}]}})");
    service->Connect("127.0.0.1", peer.PortList(), false, 42, "sid-a", 1);
    ASSERT_TRUE(h.PumpUntil([&] { return !order.empty(); }, 2.5));
    // Polling stops right after Connected, so both messages stay in the queue for the steps below.
    h.onFrame = nullptr;
    ASSERT_TRUE(
        h.PumpUntil([&] { return service->Client().GetRemainingMessagesCount() >= 2; }, 2.0));
    // Disconnect's own poll delivers the oldest event while the router is still subscribed.
    service->Disconnect();
    // Disconnect puts the closing status behind "1" and "2", and its own poll takes "1" off the
    // front.
    EXPECT_EQ(routed, std::vector<std::string>{"1"});
    service->PollMessages();  // the second message: nobody routes it any more
    EXPECT_EQ(routed, std::vector<std::string>{"1"});
    EXPECT_EQ(order.back(), "Connected");
    // The third and last event, the closing status, still raises its signal although message
    // routing has ended.
    service->PollMessages();
    EXPECT_EQ(order.back(), "Disconnected");
    EXPECT_EQ(service->GetCurrentSimpleConnectionStatus(), Simple::CONNECTION_STATUS_DISCONNECTED);
    EXPECT_FALSE(service->AreRemainingMessagesInQueue());
}

TEST_F(VoskFixture, ConnectingAgainWithoutDisconnectClosesTheFirstAndSubscribesOnce) {
    testing::PeerProcess peer(R"({"default": {"echo": true}})");
    service->Connect("127.0.0.1", peer.PortList(), false, 42, "sid-a", 1);
    ASSERT_TRUE(h.PumpUntil([&] { return !order.empty(); }, 2.5));
    // Connect has to close the running connection itself here, as the test makes no Disconnect
    // call.
    service->Connect("127.0.0.1", peer.PortList(), false, 42, "sid-a", 1);
    // The CLOSED line shows that the first connection has ended, and the second InitHandlers call
    // that the new one is up.
    ASSERT_TRUE(h.PumpUntil([&] { return peer.HasLine("CLOSED 0") && replies->calls == 2; }, 3.0));
    service->SendMessage("hello", "{}");
    ASSERT_TRUE(h.PumpUntil([&] { return !routed.empty(); }, 2.0));
    // Had the service subscribed twice, the single echo would be routed twice; the extra frames
    // leave time for that.
    h.Pump(0.5);
    EXPECT_EQ(routed.size(), 1u);
}

TEST_F(VoskFixture, ThreeConnectionsCarryTheirIdentities) {
    testing::PeerProcess peer(R"({"default": {"echo": true}})");
    TableConnection table;
    CupConnection cup;
    // These two are plain locals that the injector did not create, so they are injected by hand.
    table.Inject(*root);
    cup.Inject(*root);
    table.SetCorutineLauncher(&h.runner);
    cup.SetCorutineLauncher(&h.runner);
    // Replaces the fixture's callback: each connection has its own queue and needs its own poll.
    h.onFrame = [&] {
        service->PollMessages();
        table.PollMessages();
        cup.PollMessages();
    };
    service->Connect("127.0.0.1", peer.PortList(), false, 42, "sid-a", 1);
    // The extra text argument picks the overload that connects to a location.
    table.Connect("127.0.0.1", peer.PortList(), false, 42, "table.3", "sid-a", 1);
    cup.Connect("127.0.0.1", peer.PortList(), false, 42, "cup.4", "sid-a", 1);
    ASSERT_TRUE(h.PumpUntil([&] { return signals.size() == 3; }, 3.0));
    std::set<int> ids;
    for (auto& [identity, name] : signals) {
        EXPECT_EQ(name, "Connected");
        ids.insert(static_cast<int>(identity));
    }
    // A set, because the three may come up in any order; three different values also show that
    // none was reported twice.
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2}));
    // Closed inside the test, while the frame callback still polls both and before they go out of
    // scope.
    table.Disconnect();
    cup.Disconnect();
    h.Pump(0.2);
    // Two and not three: the service stays connected until TearDown.
    EXPECT_EQ(std::count_if(signals.begin(), signals.end(),
                            [](auto& s) { return s.second == "Disconnected"; }),
              2);
}

// The service holds its client through the interface: a scripted client in its place sees the
// connect, the sends and the disconnect, and what it delivers is routed as the library's would be.
TEST(VoskServiceWithScriptedClient, ConnectsRoutesAndDisconnects) {
    using Client = testing::ScriptedSocialClient;
    using Status = ConnectionStatuses;
    // Set up by hand without the fixture, whose service comes from the injector and talks to a
    // real peer.
    auto root = inject::Injector::CreateRoot();
    root->BindSingleton<VoskConnectedSignal>(inject::Scope::CrossContext);
    root->BindSingleton<VoskDisonnectedSignal>(inject::Scope::CrossContext);
    root->BindSingleton<VoskReconnectionBeginSignal>(inject::Scope::CrossContext);
    root->BindSingleton<VoskReconnectionSuccessSignal>(inject::Scope::CrossContext);
    root->BindSingleton<VoskReconnectionTimeoutSignal>(inject::Scope::CrossContext);
    root->BindSingleton<FindGameReplies>(inject::Scope::CrossContext);
    auto owned = std::make_unique<Client>();
    // Taken before ownership moves into the service, and valid for as long as the service keeps
    // the client.
    Client& client = *owned;
    auto service = std::make_shared<GamestateService>(std::move(owned));
    // The injector has no binding for this service, so it needs an explicit call to receive its
    // signals.
    service->Inject(*root);
    testing::NetHarness h;
    service->SetCorutineLauncher(&h.runner);

    std::vector<std::string> order;
    std::vector<std::string> routed;
    std::vector<engine::Connection> connections;
    // Generic, since each signal is a type of its own; the name says which one fired.
    const auto watch = [&](auto signal, const char* name) {
        connections.push_back(signal->AddListener(
            [&order, name](VoskService*, ConnectionStatusArgs) { order.push_back(name); }));
    };
    watch(root->Get<VoskConnectedSignal>(), "Connected");
    watch(root->Get<VoskDisonnectedSignal>(), "Disconnected");
    watch(root->Get<VoskReconnectionBeginSignal>(), "ReconnectionBegin");
    auto replies = root->Get<FindGameReplies>();
    connections.push_back(
        replies->signal->AddListener([&](const std::string& text) { routed.push_back(text); }));

    service->Connect("10.1.2.3", "7000,7001", true, 42, "sid-a", 3);
    ASSERT_EQ(client.inits.size(), 1u);
    const auto& init = client.inits[0];
    EXPECT_EQ(init.host, "10.1.2.3");
    // The port list reaches the client as one string, not split by the service.
    EXPECT_EQ(init.ports, "7000,7001");
    EXPECT_TRUE(init.secured);
    EXPECT_EQ(init.playerId, 42);
    // With no target in the call, the player id is used as the game state id too.
    EXPECT_EQ(init.gamestateId, 42);
    EXPECT_EQ(init.sid, "sid-a");
    EXPECT_EQ(init.groupId, 3);
    // Neither this nor the time-out below is an argument of Connect; the service supplies both.
    EXPECT_TRUE(init.reconnectable);
    EXPECT_EQ(init.inactivityTimeoutMsec, 10000u);

    client.QueueStatus(Status::CONNECTION_STATUS_CONNECTING, Client::Callback::None);
    client.QueueStatus(Status::CONNECTION_STATUS_READY, Client::Callback::Connect);
    EXPECT_TRUE(service->AreRemainingMessagesInQueue());
    // Already READY before any poll, since the scripted client changes its full status when the
    // event is queued.
    EXPECT_EQ(service->GetCurrentConnectionStatus(), Status::CONNECTION_STATUS_READY);
    service->PollMessages();
    // CONNECTING was queued without a callback, so no signal is raised for it.
    EXPECT_TRUE(order.empty());
    service->PollMessages();
    EXPECT_EQ(order, (std::vector<std::string>{"Connected"}));
    EXPECT_EQ(replies->calls, 1);  // the reply names were registered on connect
    EXPECT_EQ(service->GetCurrentSimpleConnectionStatus(),
              SimpleConnectionStatuses::CONNECTION_STATUS_READY);

    // One message per poll: the registered name is routed, the other dropped.
    client.QueueMessage("hello", R"({"n":1})");
    client.QueueMessage("unregistered", "{}");
    service->PollMessages();
    EXPECT_EQ(routed, std::vector<std::string>{R"({"n":1})"});
    service->PollMessages();
    // The poll used up the unregistered message without routing it, so the count stays at one and
    // the queue ends empty.
    EXPECT_EQ(routed.size(), 1u);
    EXPECT_FALSE(service->AreRemainingMessagesInQueue());

    service->SendMessage(LogicMessage::FIND_GAME, "{\"mode\":2}");
    // A null body is sent as "{}", as the list below shows.
    service->SendMessage("ping", nullptr);
    EXPECT_EQ(client.sent, (std::vector<std::pair<std::string, std::string>>{
                               {"find_game", "{\"mode\":2}"}, {"ping", "{}"}}));

    // Disconnect's own poll delivers the closing status; a message queued behind it is not
    // routed any more.
    service->Disconnect();
    EXPECT_EQ(client.disconnects, 1);
    EXPECT_EQ(order.back(), "Disconnected");
    EXPECT_EQ(service->GetCurrentSimpleConnectionStatus(),
              SimpleConnectionStatuses::CONNECTION_STATUS_DISCONNECTED);
    // Queued by hand after the close, to show that taking a message off the queue no longer leads
    // to a signal.
    client.QueueMessage("hello", "late");
    service->PollMessages();
    EXPECT_EQ(routed.size(), 1u);

    // The connection signals stay subscribed for the next connection.
    service->Connect("10.1.2.3", "7000", false, 42, "table.7", "sid-b", 3);
    ASSERT_EQ(client.inits.size(), 2u);
    EXPECT_EQ(client.inits[1].locationId, "table.7");
    // A text target fills in the location and leaves the game state id empty.
    EXPECT_FALSE(client.inits[1].gamestateId.has_value());
    EXPECT_EQ(client.disconnects, 1);  // the last connection was closed already
    client.QueueStatus(Status::CONNECTION_STATUS_RECONNECTING, Client::Callback::ReconnectionBegin);
    service->PollMessages();
    // Compared as a whole list: a signal subscribed again by the second Connect would show up here
    // twice.
    EXPECT_EQ(order, (std::vector<std::string>{"Connected", "Disconnected", "ReconnectionBegin"}));
    // The listeners refer to locals of this test, so they are released before the injector is
    // cleared.
    connections.clear();
    root->Clear();
}

}  // namespace
}  // namespace baize::net
