/*
 * Drives SocialClientWrapper against a scripted peer process and checks how the peer's reply
 * files, patched documents and batched writes look on arrival. SetUp subscribes two handlers that
 * fill ready and messages; Connect starts the connection, and pumping the harness carries it on,
 * with one poll of the client's queue per frame unless the test polls by hand. The tests describe
 * the peer in a JSON scenario, wait for what they need, then read messages by index, so arrival
 * order is part of what they check.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "NetHarness.h"
#include "net/client/SocialClientWrapper.h"

namespace baize::net {
namespace {

// The reference server's reply files, patches and batched writes, seen from a plain client.
struct PeerRepliesFixture : ::testing::Test {
    testing::NetHarness h;
    std::unique_ptr<SocialClientWrapper> client = std::make_unique<SocialClientWrapper>();
    // Pairs of message id and data in arrival order; a missing part shows as "?", so a comparison
    // fails instead of throwing.
    std::vector<std::pair<std::string, std::string>> messages;
    bool ready = false;

    void SetUp() override {
        client->OnConnect.Add(
            [this](SocialClientWrapper&, const ConnectionStatusArgs&) { ready = true; });
        client->OnLogicMessageRecived.Add([this](SocialClientWrapper&, const LogicMsgArgs& a) {
            messages.emplace_back(a.MessageId.value_or("?"), a.Data.value_or("?"));
        });
    }
    void TearDown() override {
        // Polling has to stop first: the last Frame below runs after the client pointer is reset,
        // and the poll would go through it.
        h.onFrame = nullptr;
        client->Disconnect();
        h.Pump(0.2);
        client.reset();
        h.Frame();
    }
    void Connect(const testing::PeerProcess& peer, bool poll = true) {
        if (poll) {
            h.onFrame = [this] { client->ProcessMessageQueue(); };
        }
        client->Init(h.runner, "127.0.0.1", peer.PortList(), false, 7, 7, "sid-peer", 1, false,
                     10000);
    }
    // Throws if message i has not arrived or is not JSON; gtest reports either as a failure of the
    // test.
    nlohmann::json Body(std::size_t i) const {
        return nlohmann::json::parse(messages.at(i).second);
    }
};

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST_F(PeerRepliesFixture, TheFixturesFlagAnswersTheFiveNamesWithTheirFiles) {
    testing::PeerProcess peer(R"({"default": {"fixtures": true}})");
    Connect(peer);
    ASSERT_TRUE(h.PumpUntil([&] { return ready; }, 2.5));
    for (const char* name : {"load_config", "game_state_load", "get_current_games_info",
                             "get_progressive_bonus", "set_choose_aim", "session_started"}) {
        client->SendLogicMessage(name, "");
    }
    ASSERT_TRUE(h.PumpUntil([&] { return messages.size() == 5; }, 2.5));
    // The wait above ends with the fifth message; these frames give an unwanted sixth the time to
    // show up.
    h.Pump(0.3);
    ASSERT_EQ(messages.size(), 5u);  // nothing for a name without a reply file
    EXPECT_EQ(messages[0].first, "load_config");
    EXPECT_TRUE(Body(0).contains("xp_level_config"));
    // Compared as text, so key order counts: a parse and dump through nlohmann::json would sort
    // "pool9" before "snooker".
    EXPECT_EQ(messages[2].second,
              R"({"pool8":{"0":5},"pool8uk":{},"snooker":{},"pool9":{},)"
              R"("tournaments":{"cup":{"pool8":{},"pool8uk":{},"snooker":{}}}})");
    // "$now" became the current time, a number.
    const auto bonus = Body(3);
    // Asserted first because get below throws if the value is still a string.
    ASSERT_TRUE(bonus["last_progressive_bonus_awarded_timestamp"].is_number_integer());
    EXPECT_NEAR(bonus["last_progressive_bonus_awarded_timestamp"].get<std::int64_t>(), NowSeconds(),
                5);
    EXPECT_EQ(bonus["error"], "not_ready");
    // The aim choice is answered with the game state, under its own name.
    EXPECT_EQ(messages[4].first, "set_choose_aim");
    EXPECT_EQ(Body(4)["player_info"], Body(1)["player_info"]);
    EXPECT_TRUE(Body(1)["server_timestamp"].is_number_integer());
    // The arriving messages are printed with their parameter text quoted.
    EXPECT_TRUE(peer.HasLine(R"(LOGIC 0 session_started "")"));
}

TEST_F(PeerRepliesFixture, AReplyFileGoesOutPatchedWithKeysRemoved) {
    // The unset entries are dotted paths; "no.such.key" matches nothing and must not stop the
    // message from going out.
    testing::PeerProcess peer(R"({"default": {"after_ready": [
        {"logic_file": ["game_state_load", "game_state_load"],
         "patch": {"player_info": {"coins": 7}, "current_table": {"id": "$now"},
                   "games": {"games": []}},
         "unset": ["player_info.tricks", "settings", "no.such.key"]},
        {"logic_file": ["odd", "no_such_file"]}]}})");
    Connect(peer);
    ASSERT_TRUE(h.PumpUntil([&] { return ready && !messages.empty(); }, 2.5));
    const auto doc = Body(0);
    EXPECT_EQ(doc["player_info"]["coins"], 7);
    EXPECT_EQ(doc["player_info"]["active_cue"], "cue_oak");  // merged, not replaced
    EXPECT_FALSE(doc["player_info"].contains("tricks"));
    EXPECT_FALSE(doc.contains("settings"));
    EXPECT_TRUE(doc["current_table"]["id"].is_number_integer());
    EXPECT_EQ(doc["games"], nlohmann::json::parse(R"({"games": []})"));
    // A missing reply file is the scenario's fault, reported on its own line.
    ASSERT_TRUE(h.PumpUntil([&] { return peer.HasLine("ERROR 0 "); }, 2.0));
}

TEST_F(PeerRepliesFixture, ABatchArrivesInOneWrite) {
    std::string batch;
    for (int i = 0; i < 10; ++i) {
        // For i = 0 this adds {"logic": ["n", "0"]}; later entries get a comma in front.
        batch += std::string(i ? "," : "") + R"({"logic": ["n", ")" + std::to_string(i) + R"("]})";
    }
    testing::PeerProcess peer(R"({"default": {"after_ready": [{"batch": [)" + batch + "]}]}}");
    Connect(peer, false);
    // Filled by the socket thread while no one polls: all ten land together after READY.
    ASSERT_TRUE(h.PumpUntil([&] { return client->GetRemainingMessagesCount() >= 12; }, 2.5));
    // Two status changes, CONNECTING and READY, plus the ten messages.
    EXPECT_EQ(client->GetRemainingMessagesCount(), 12u);
    // A call delivers one event, so draining the queue takes a loop.
    while (client->GetRemainingMessagesCount() > 0) {
        client->ProcessMessageQueue();
    }
    ASSERT_EQ(messages.size(), 10u);
    EXPECT_EQ(messages[9].second, "9");
    EXPECT_TRUE(peer.HasLine("ACTION 0 batch"));
}

}  // namespace
}  // namespace baize::net
