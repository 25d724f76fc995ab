/*
 * Runs the bonus client over a real connection to a peer process and checks both directions: the
 * requests the server saw, and the signal on which each reply came out. BonusContext binds the
 * connection and the client, and the fixture adds a NetUpdater to a headless engine so that
 * network traffic is handled as frames run. The peer answers according to a scripted scenario
 * built from reply files. Because the peer works in real time, the tests wait by polling between
 * frames instead of expecting answers at once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "core/models/LogicConnectionStatusModel.h"
#include "core/net/NetUpdater.h"
#include "core/signals/ServerReplySignals.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "inject/Context.h"
#include "net/vosk/GamestateService.h"
#include "shell/bonus/BonusService.h"
#include "support/LogCapture.h"
#include "support/PeerProcess.h"

namespace baize::shell {
namespace {

using S = net::SimpleConnectionStatuses;

// The game-state connection with the bonus client, as the root binds them.
class BonusContext final : public inject::Context {
public:
    // Start is called here and not left to the base constructor, since a virtual call made there
    // would not reach the MapBindings of this class.
    BonusContext() { Start(); }

protected:
    void MapBindings() override {
        auto& in = GetInjector();
        in.BindSingleton<net::VoskConnectedSignal>();
        in.BindSingleton<net::VoskDisonnectedSignal>();
        in.BindSingleton<net::VoskReconnectionBeginSignal>();
        in.BindSingleton<net::VoskReconnectionSuccessSignal>();
        in.BindSingleton<net::VoskReconnectionTimeoutSignal>();
        in.BindSingleton<core::LogicConnectionStatusModel>();
        in.BindSingleton<core::BonusCoinsClaimResponseSignal>();
        in.BindSingleton<core::RewardMobileMigrationSignal>();
        in.BindSingleton<core::WarmupBonusCollectedSignal>();
        in.BindSingleton<core::GetRetentionBonusSignal>();
        in.BindSingleton<BonusService>();
        // Binds the connection under its interface and under its own class; the fixture asks for
        // it by class.
        in.BindSingleton<inject::Keys<net::IMessageHandler, net::GamestateService>,
                         net::GamestateService>();
    }
};

// These are the names sent over the connection, so their spelling has to match exactly. The order
// matters too: the first test pairs entry i with the i-th reply it received.
const char* const kReplies[] = {"collect_coins_bounus", "reward_mobile_migration",
                                "collect_warmup_bonus", "get_retention_bonus"};

// The reference server answers each request with its reply file (and the retention bonus's
// claim with a status, which no one registers).
std::string Scenario() {
    // Maps each request name to a list of actions. For get_retention_bonus the entry becomes a
    // list with one object, whose logic_file holds the name twice: the message to send and the
    // file to take it from.
    nlohmann::json onLogic;
    for (const char* name : kReplies) {
        onLogic[name] = {{{"logic_file", {name, name}}}};
    }
    onLogic["claim_retention_bonus"] = {
        {{"logic", {"claim_retention_bonus", R"({"status":"Ok"})"}}}};
    return nlohmann::json{{"default", {{"on_logic", onLogic}}}}.dump();
}

// Whether a reply is the reply file, its "$now" values a time from `from` on.
bool IsReplyFile(const std::string& name, const std::string& text, std::int64_t from) {
    std::ifstream file(std::string(BAIZE_SOURCE_DIR) + "/tests/peer/fixtures/" + name + ".json");
    // Parsing without exceptions gives a discarded value on bad or missing text. That is not an
    // object, so a reply file that cannot be read makes the result false instead of matching
    // anything.
    const nlohmann::json expected = nlohmann::json::parse(file, nullptr, false);
    const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
    // Held in a std::function so that the lambda can call itself on nested values.
    std::function<bool(const nlohmann::json&, const nlohmann::json&)> same =
        [&](const nlohmann::json& want, const nlohmann::json& got) {
            // The placeholder accepts an integer from the start time up to 60 seconds later: with
            // from at 1000, 1000 to 1060 pass.
            if (want == "$now") {
                return got.is_number_integer() && got.get<std::int64_t>() >= from &&
                       got.get<std::int64_t>() <= from + 60;
            }
            if (!want.is_structured()) {
                return want == got;
            }
            // Equal sizes mean that an extra key fails as surely as a missing one, although the
            // loop only walks the expected side.
            if (got.type() != want.type() || got.size() != want.size()) {
                return false;
            }
            for (auto it = want.begin(); it != want.end(); ++it) {
                // Objects are matched by key, arrays by position.
                auto other =
                    want.is_object() ? got.find(it.key()) : got.begin() + (it - want.begin());
                if (other == got.end() || !same(*it, *other)) {
                    return false;
                }
            }
            return true;
        };
    return expected.is_object() && same(expected, reply);
}

class BonusServiceLiveTest : public ::testing::Test {
protected:
    // Listeners are attached and the bonus client is created before any test connects, so both are
    // in place when the connection comes up and its replies arrive.
    BonusServiceLiveTest() {
        auto& in = context.GetInjector();
        Record<core::BonusCoinsClaimResponseSignal>("coins");
        Record<core::RewardMobileMigrationSignal>("migration");
        Record<core::WarmupBonusCollectedSignal>("warmup");
        Record<core::GetRetentionBonusSignal>("retention");
        service = in.Get<net::GamestateService>();
        bonus = in.Get<BonusService>();
        engine.GetScene().CreateObject("Net").AddComponent<core::NetUpdater>();
        driver.RunFrame();
    }
    // Members are destroyed in reverse order, which would leave the scene's NetUpdater alive after
    // the context it was made alongside. Clearing the scene first avoids that.
    ~BonusServiceLiveTest() override {
        engine.GetScene().DestroyAll();
        connections.clear();
    }

    // Stores each reply as the label, a space and the text, so one list shows both the order and
    // the signal. The label is captured by value because the listener outlives this call.
    template <class Signal>
    void Record(const std::string& what) {
        connections.push_back(context.GetInjector().Get<Signal>()->AddListener(
            [this, what](const std::string& text) { replies.push_back(what + " " + text); }));
    }
    // The sleep gives the peer process real time to answer, since frames alone would run through
    // too quickly. With the default of 400 frames it waits at least 1.2 seconds before giving up,
    // and the condition is tested once more after the last frame.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 400) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            driver.RunFrame();
        }
        return pred();
    }
    // Returns true only once the connection is ready, so callers can send requests straight away.
    bool Connect(baize::testing::PeerProcess& peer) {
        service->Connect("127.0.0.1", peer.PortList(), false, 7, "sid-bonus", 1);
        return RunUntil([&] {
            return service->GetCurrentSimpleConnectionStatus() == S::CONNECTION_STATUS_READY;
        });
    }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine, 0.05};
    BonusContext context;
    std::shared_ptr<net::GamestateService> service;
    std::shared_ptr<BonusService> bonus;
    std::vector<std::string> replies;
    std::vector<engine::Connection> connections;
};

TEST_F(BonusServiceLiveTest, ClaimsGoOutWithTheEmptyTextAndEachReplyReachesItsSignal) {
    // Taken before the peer starts, so the times it fills into its replies cannot be earlier.
    const auto start = static_cast<std::int64_t>(std::time(nullptr));
    baize::testing::PeerProcess peer(Scenario());
    ASSERT_TRUE(Connect(peer));
    bonus->ClaimCoins();
    bonus->ClaimMobileMigrationReward();
    bonus->ClaimWarmupBonus();
    // This one call leads to two requests: the claim, then get_retention_bonus, whose reply is the
    // fourth one awaited.
    bonus->ClaimRetentionBonus();
    ASSERT_TRUE(RunUntil([&] { return replies.size() == 4; }));
    driver.RunFrames(10);  // the claim's own answer is dropped, nothing else arrives
    // The transcript comes on its own pipe: wait for its last line.
    ASSERT_TRUE(peer.WaitForLine("LOGIC 0 get_retention_bonus"));

    // Each request as the server saw it: its name and its parameter text, which is empty.
    std::vector<std::string> arrived;
    for (const std::string& line : peer.LinesStartingWith("LOGIC 0 ")) {
        // Splits the rest of the line at its first space: collect_coins_bounus followed by a pair
        // of quotes becomes collect_coins_bounus().
        const std::string rest = line.substr(std::string("LOGIC 0 ").size());
        const size_t space = rest.find(' ');
        std::string params = rest.substr(space + 1);
        if (params == R"("")") {
            params.clear();  // the transcript may quote the text
        }
        arrived.push_back(rest.substr(0, space) + "(" + params + ")");
    }
    EXPECT_EQ(arrived,
              (std::vector<std::string>{"collect_coins_bounus()", "reward_mobile_migration()",
                                        "collect_warmup_bonus()", "claim_retention_bonus()",
                                        "get_retention_bonus()"}));
    const char* const heard[] = {"coins", "migration", "warmup", "retention"};
    for (size_t i = 0; i < replies.size(); ++i) {
        const std::string prefix = std::string(heard[i]) + " ";
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // the prefix.
        ASSERT_EQ(replies[i].rfind(prefix, 0), 0u) << replies[i];
        EXPECT_TRUE(IsReplyFile(kReplies[i], replies[i].substr(prefix.size()), start))
            << replies[i];
    }
    EXPECT_NE(replies.front().find(R"("coins":500)"), std::string::npos);
    EXPECT_NE(replies.back().find(R"("remainingTime":3600)"), std::string::npos);
}

TEST_F(BonusServiceLiveTest, EveryConnectRegistersTheFourRepliesAgain) {
    baize::testing::PeerProcess peer(Scenario());
    ASSERT_TRUE(Connect(peer));
    for (const char* name : {"collect_coins_bounus", "reward_mobile_migration",
                             "collect_warmup_bonus", "get_retention_bonus"}) {
        EXPECT_TRUE(service->HasMessageHandler(name)) << name;
    }
    // The claim has no handler of its own, so the status sent in answer to it reaches no signal.
    EXPECT_FALSE(service->HasMessageHandler("claim_retention_bonus"));

    // Someone else takes a name over and another is dropped; the next connect restores both.
    auto stranger = std::make_shared<net::MessageSignal>();
    // Declared before the connection, so it outlives the listener that writes to it.
    std::vector<std::string> strangerHeard;
    auto strangerConnection =
        stranger->AddListener([&](const std::string& text) { strangerHeard.push_back(text); });
    service->AddMessageHandler("get_retention_bonus", stranger);
    service->RemoveMessageHandler("collect_warmup_bonus");
    service->Disconnect();
    // The old status has to be gone first, or the wait in Connect could be satisfied by the
    // previous connection.
    ASSERT_TRUE(RunUntil(
        [&] { return service->GetCurrentSimpleConnectionStatus() != S::CONNECTION_STATUS_READY; }));
    ASSERT_TRUE(Connect(peer));
    EXPECT_TRUE(service->HasMessageHandler("collect_warmup_bonus"));

    bonus->GetRetentionBonus();
    ASSERT_TRUE(RunUntil([&] { return replies.size() == 1; }));
    // The reply comes out on the bonus client's signal and the other listener hears nothing, so
    // reconnecting replaces the foreign handler and does not merely add to it.
    EXPECT_EQ(replies.front().rfind("retention ", 0), 0u);
    EXPECT_TRUE(strangerHeard.empty());
}

TEST(BonusService, ARequestBeforeAnyConnectionIsDroppedWithAWarning) {
    baize::testing::LogCapture log;
    // Built by hand without the injector, so it has no connection to send on. The request must
    // then return normally and name what it dropped in the log.
    BonusService bonus;
    bonus.ClaimCoins();
    EXPECT_TRUE(log.Contains("collect_coins_bounus dropped"));
}

}  // namespace
}  // namespace baize::shell
