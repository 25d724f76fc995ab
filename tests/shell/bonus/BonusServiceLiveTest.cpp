#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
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
        in.BindSingleton<inject::Keys<net::IMessageHandler, net::GamestateService>,
                         net::GamestateService>();
    }
};

// A reply file of the reference server, compact, with its "$now" values at a fixed time.
std::string Reply(const std::string& name) {
    std::ifstream file(std::string(BAIZE_SOURCE_DIR) + "/tests/peer/fixtures/" + name + ".json");
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json reply = nlohmann::json::parse(text.str());
    std::function<void(nlohmann::json&)> stamp = [&](nlohmann::json& value) {
        if (value == "$now") {
            value = 1700000000;
        } else if (value.is_structured()) {
            for (auto& item : value) {
                stamp(item);
            }
        }
    };
    stamp(reply);
    return reply.dump();
}

// The reference server answers each request with its reply file (and the retention bonus's
// claim with a status, which no one registers).
std::string Scenario() {
    nlohmann::json onLogic;
    for (const char* name : {"collect_coins_bounus", "reward_mobile_migration",
                             "collect_warmup_bonus", "get_retention_bonus"}) {
        onLogic[name] = {{{"logic", {name, Reply(name)}}}};
    }
    onLogic["claim_retention_bonus"] = {
        {{"logic", {"claim_retention_bonus", R"({"status":"Ok"})"}}}};
    return nlohmann::json{{"default", {{"on_logic", onLogic}}}}.dump();
}

class BonusServiceLiveTest : public ::testing::Test {
protected:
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
    ~BonusServiceLiveTest() override {
        engine.GetScene().DestroyAll();
        connections.clear();
    }

    template <class Signal>
    void Record(const std::string& what) {
        connections.push_back(context.GetInjector().Get<Signal>()->AddListener(
            [this, what](const std::string& text) { replies.push_back(what + " " + text); }));
    }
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
    baize::testing::PeerProcess peer(Scenario());
    ASSERT_TRUE(Connect(peer));
    bonus->ClaimCoins();
    bonus->ClaimMobileMigrationReward();
    bonus->ClaimWarmupBonus();
    bonus->ClaimRetentionBonus();
    ASSERT_TRUE(RunUntil([&] { return replies.size() == 4; }));
    driver.RunFrames(10);  // the claim's own answer is dropped, nothing else arrives
    // The transcript comes on its own pipe: wait for its last line.
    ASSERT_TRUE(peer.WaitForLine("LOGIC 0 get_retention_bonus"));

    // Each request as the server saw it: its name and its parameter text, which is empty.
    std::vector<std::string> arrived;
    for (const std::string& line : peer.LinesStartingWith("LOGIC 0 ")) {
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
    EXPECT_EQ(replies, (std::vector<std::string>{"coins " + Reply("collect_coins_bounus"),
                                                 "migration " + Reply("reward_mobile_migration"),
                                                 "warmup " + Reply("collect_warmup_bonus"),
                                                 "retention " + Reply("get_retention_bonus")}));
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
    EXPECT_FALSE(service->HasMessageHandler("claim_retention_bonus"));

    // Someone else takes a name over and another is dropped; the next connect restores both.
    auto stranger = std::make_shared<net::MessageSignal>();
    std::vector<std::string> strangerHeard;
    auto strangerConnection =
        stranger->AddListener([&](const std::string& text) { strangerHeard.push_back(text); });
    service->AddMessageHandler("get_retention_bonus", stranger);
    service->RemoveMessageHandler("collect_warmup_bonus");
    service->Disconnect();
    ASSERT_TRUE(RunUntil(
        [&] { return service->GetCurrentSimpleConnectionStatus() != S::CONNECTION_STATUS_READY; }));
    ASSERT_TRUE(Connect(peer));
    EXPECT_TRUE(service->HasMessageHandler("collect_warmup_bonus"));

    bonus->GetRetentionBonus();
    ASSERT_TRUE(RunUntil([&] { return replies.size() == 1; }));
    EXPECT_EQ(replies.front().rfind("retention ", 0), 0u);
    EXPECT_TRUE(strangerHeard.empty());
}

TEST(BonusService, ARequestBeforeAnyConnectionIsDroppedWithAWarning) {
    baize::testing::LogCapture log;
    BonusService bonus;
    bonus.ClaimCoins();
    EXPECT_TRUE(log.Contains("collect_coins_bounus dropped"));
}

}  // namespace
}  // namespace baize::shell
