/*
 * Runs a table client against a reference server process to check how a player gets back into a
 * pool8 game that is already in move 9. Start hands the server a JSON scenario and connects the
 * client; Pump then advances client frames until an expected line or model value turns up. The
 * server's lines tell what the room sent and played, while the client's table model tells what
 * arrived. Start must come before Pump, which drives the client that Start creates.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/PeerProcess.h"
#include "table/match/MatchFixture.h"
#include "table/models/TableModel.h"

namespace baize::lobby {
namespace {

using baize::testing::PeerProcess;
using table::testing::OnlineTable;

constexpr int kMe = 77;

// The client comes back to side 1 of a game the reference server has been running, its side 0
// played by the server.
class RejoinRoomTest : public ::testing::Test {
protected:
    // The turn is an index into seats: 1 gives the move to kMe, 0 to seat 88, which the server
    // plays.
    void Start(int turn) {
        // Kept in a member because a test later compares the client's starting balls with this
        // same JSON. The second ball is under the table and so has no position.
        running = {{"move", 9},
                   {"turn", turn},
                   {"balls",
                    {{{"x", -0.3}, {"y", 0.1}, {"on_table", 1}},
                     {{"under_table", 1}},
                     {{"x", 0.4}, {"y", -0.2}, {"on_table", 1}}}}};
        const nlohmann::json scenario = {{"rooms",
                                          {{"T1",
                                            {{"game", "pool8"},
                                             {"seats", {88, kMe}},
                                             {"peer_seat", 0},
                                             {"logic_wait", 0.2},
                                             {"running", running}}}}},
                                         {"issued", {{"77", "s77"}}}};
        peer = std::make_unique<PeerProcess>(scenario.dump());
        // The server process has to exist first, as the connection below takes its port list.
        client = std::make_unique<OnlineTable>(false, kMe);
        client->OpenTable(core::RealGameTypes::Billiard8, core::GameTypes::Billiard8);
        client->service->Connect("127.0.0.1", peer->PortList(), false, kMe, "T1", "s77", 1);
    }
    // Tests the condition before each frame and once more after the deadline, so a result from the
    // last frame still counts. A condition that stays false turns it into a plain wait.
    bool Pump(const std::function<bool()>& done, double seconds = 8.0) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (std::chrono::steady_clock::now() < end) {
            if (done()) {
                return true;
            }
            client->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // The names the room sent to side 1, in order.
    std::vector<std::string> SentToMe() {
        std::vector<std::string> names;
        for (const std::string& line : peer->LinesStartingWith("SENT T1 1 ")) {
            // Cuts the prefix off, so "SENT T1 1 status" becomes "status".
            names.push_back(line.substr(std::string("SENT T1 1 ").size()));
        }
        return names;
    }
    ~RejoinRoomTest() override {
        // The client is null if a test ends before Start has made it.
        if (client) {
            Pump([] { return false; }, 0.05);
        }
        client.reset();
    }

    nlohmann::json running;
    std::unique_ptr<PeerProcess> peer;
    std::unique_ptr<OnlineTable> client;
};

TEST_F(RejoinRoomTest, AReturningSeatGetsTheRunningLayoutAndSideInsteadOfANewRack) {
    Start(1);
    ASSERT_TRUE(Pump([&] { return peer->HasLine("REJOIN T1 1 9"); }));
    ASSERT_TRUE(Pump([&] { return client->table->GameMoveId == 9; }));
    // Comparing the whole list also fails on an extra, missing or reordered message.
    EXPECT_EQ(SentToMe(), (std::vector<std::string>{"table_to_player_after_reconnect_data",
                                                    "status", "ball_positions", "logic_status"}));
    EXPECT_FALSE(peer->HasLine("START T1"));
    EXPECT_EQ(client->table->PlayerSide, 1);
    ASSERT_NE(client->table->StartingBalls, nullptr);
    EXPECT_EQ(*client->table->StartingBalls, running["balls"]);
    EXPECT_EQ(client->table->PlayerTurnID.Value(), kMe);
    // Nothing else follows while it is the returning player's turn.
    Pump([] { return false; }, 0.3);
    // The 0.3 seconds just pumped are longer than the scenario's logic_wait of 0.2.
    EXPECT_FALSE(peer->HasLine("PEER_SHOT"));
}

TEST_F(RejoinRoomTest, TheRoomPlaysOnFromTheRunningMove) {
    Start(0);
    ASSERT_TRUE(Pump([&] { return peer->HasLine("REJOIN T1 1 9"); }));
    // The server's side is to move: it shoots in move 9, not in a new game's first move.
    ASSERT_TRUE(Pump([&] { return peer->HasLine("PEER_SHOT T1 "); }));
    // The wait above names no move, so a shot in a wrong move fails here with a clear message
    // rather than by running out of time.
    EXPECT_TRUE(peer->HasLine("PEER_SHOT T1 9 0"));
}

}  // namespace
}  // namespace baize::lobby
