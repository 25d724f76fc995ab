#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/http/HttpClient.h"
#include "net/NetHarness.h"
#include "net/client/SocialClientWrapper.h"
#include "support/PeerProcess.h"
#include "table/match/MatchFixture.h"
#include "table/models/CueModel.h"
#include "table/models/DragModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table::testing {
namespace {

using baize::testing::PeerProcess;
using nlohmann::json;

constexpr int kA = 77;
constexpr int kB = 88;

// Two clients' table links seated in one room of the reference server. The tests play the
// physics library's part themselves: they send the strike and ball-logic texts a shot produces.
class TableRoomTest : public ::testing::Test {
protected:
    static std::string Scenario(const std::string& extra = "") {
        return R"({"rooms":{"T1":{"game":"pool8","seats":[77,88],"first":0,"move_cap":3,)"
               R"("logic_wait":1)" +
               extra + R"(}},"issued":{"77":"s77","88":"s88"}})";
    }

    void Start(const std::string& scenario) {
        peer = std::make_unique<PeerProcess>(scenario);
        // The root made last is the process's current one: each table is composed right after
        // its own root.
        a_ = std::make_unique<OnlineTable>(false, kA);
        a_->OpenTable(core::RealGameTypes::Billiard8, core::GameTypes::Billiard8);
        b_ = std::make_unique<OnlineTable>(false, kB);
        b_->OpenTable(core::RealGameTypes::Billiard8, core::GameTypes::Billiard8);
        auto& a = *a_;
        auto& b = *b_;
        a.service->Connect("127.0.0.1", peer->PortList(), false, kA, "T1", "s77", 1);
        b.service->Connect("127.0.0.1", peer->PortList(), false, kB, "T1", "s88", 1);
        ASSERT_TRUE(Pump([&] {
            return a.service->IsPhysicsInitialized() && b.service->IsPhysicsInitialized() &&
                   Started();
        }));
    }

    OnlineTable& A() { return *a_; }
    OnlineTable& B() { return *b_; }

    bool Started() const { return peer->LinesStartingWith("START T1").size() == 2; }

    // Frames of both clients until pred holds (real time bounds it: the server is a process).
    bool Pump(const std::function<bool()>& pred, double seconds = 8.0) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (std::chrono::steady_clock::now() < end) {
            if (pred()) {
                return true;
            }
            if (a_) {
                a_->Frame();
            }
            b_->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return pred();
    }

    bool Line(const std::string& prefix) {
        return Pump([&] { return peer->HasLine(prefix); });
    }

    // The ball logic of a shot on the room's rack: the given balls potted, in that order.
    std::string Logic(int move, int firstHit, std::vector<int> potted, int extra = 0) {
        json balls = *b_->table->StartingBalls;
        json pots = json::array();
        for (int id : potted) {
            balls[static_cast<size_t>(id)] = {{"under_table", 1}};
            pots.push_back({{"ball_id", id}, {"pocket", 0}});
        }
        const bool cue = std::find(potted.begin(), potted.end(), 0) != potted.end();
        return json{{"first_hit", firstHit}, {"potted", pots}, {"cue_ball_potted", cue ? 1 : 0},
                    {"balls", balls},        {"extra", extra}, {"game_move_id", move}}
            .dump();
    }

    // The engine made last is the current one: the tables end in the order they were made.
    ~TableRoomTest() override {
        a_.reset();
        b_.reset();
    }

    std::unique_ptr<OnlineTable> a_;
    std::unique_ptr<OnlineTable> b_;
    std::unique_ptr<PeerProcess> peer;
};

TEST_F(TableRoomTest, SeatsStartWithTheRoomsRackAndTurn) {
    Start(Scenario());
    auto& a = A();
    auto& b = B();
    EXPECT_TRUE(peer->HasLine("SEAT T1 0 77"));
    EXPECT_TRUE(peer->HasLine("SEAT T1 1 88"));
    for (auto* t : {&a, &b}) {
        EXPECT_EQ(t->table->PlayerTurnID.Value(), kA);
        EXPECT_EQ(t->table->GameMoveId, 0);
        ASSERT_TRUE(t->table->StartingBalls);
        ASSERT_EQ(t->table->StartingBalls->size(), 16u);
        EXPECT_DOUBLE_EQ((*t->table->StartingBalls)[0]["x"].get<double>(), -0.635);
    }
    EXPECT_EQ(a.table->PlayerSide, 0);
    EXPECT_EQ(b.table->PlayerSide, 1);
    // In the room's order on each side.
    for (int side : {0, 1}) {
        std::vector<std::string> sent;
        for (const auto& line : peer->LinesStartingWith("SENT T1 " + std::to_string(side))) {
            sent.push_back(line.substr(10));
        }
        EXPECT_EQ(sent, (std::vector<std::string>{"game_start", "status", "ball_positions",
                                                  "logic_status"}));
    }
}

TEST_F(TableRoomTest, ATicketWithoutItsSeatIsRejected) {
    Start(Scenario());
    auto& a = A();
    auto& b = B();
    (void)a;
    (void)b;
    a_.reset();
    OnlineTable c{false, kB};
    c.OpenTable(core::RealGameTypes::Billiard8, core::GameTypes::Billiard8);
    c.service->Connect("127.0.0.1", peer->PortList(), false, kB, "T1", "stolen", 1);
    for (int i = 0; i < 2000 && peer->LinesStartingWith("ACCESS").size() < 3; ++i) {
        c.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(peer->LinesStartingWith("ACCESS").size(), 3u);
    EXPECT_EQ(peer->LinesStartingWith("SEAT").size(), 2u);
}

TEST_F(TableRoomTest, AimShotsAndVerdictsFlowBetweenTheSeats) {
    Start(Scenario());
    auto& a = A();
    auto& b = B();
    auto bCue = b.Get<CueModel>();
    a.Get<CueModel>()->SetAlpha(0.7123456789);
    a.service->SendCueAlpha();
    ASSERT_TRUE(Pump([&] { return bCue->Alpha() != 0.0; }));
    // Negated twice on the way, and exact.
    EXPECT_EQ(bCue->Alpha(), 0.7123456789);

    // The seat not to move is recorded, not relayed.
    b.service->SendCueAlpha();
    ASSERT_TRUE(Line("OFFTURN T1 1 table_cue_move"));

    // The library stamps the move id; these texts carry it already.
    auto strike = [](int move) {
        return R"({"alpha":0.7,"hit":1,"game_move_id":)" + std::to_string(move) + "}";
    };
    a.service->SendShoot(strike(0));
    ASSERT_TRUE(Pump([&] { return b.root.physics->lastRawStrike.has_value(); }));
    EXPECT_EQ(*b.root.physics->lastRawStrike, strike(0));

    // Move 1: ball 3 potted on the open table closes it; the shooter keeps the turn.
    a.service->SendBallLogic(Logic(0, 3, {3}));
    b.service->SendBallLogic(Logic(0, 3, {3}));
    ASSERT_TRUE(Line("VERDICT T1 1 17 77 1 3 1 0"));
    ASSERT_TRUE(Pump([&] { return a.table->GameMoveId == 1 && b.table->GameMoveId == 1; }));
    ASSERT_TRUE(Pump([&] { return b.table->OpponentPoints.Value() == 1; }));
    EXPECT_EQ(a.table->PlayerBalls(), EBallType::BALL_TYPE_FULL);
    EXPECT_EQ(b.table->PlayerBalls(), EBallType::BALL_TYPE_HALF);
    EXPECT_EQ(a.table->UserPoints.Value(), 1);

    // Move 2: the two accounts differ (reported), the shooter's decides: the cue ball is potted,
    // a foul: re-spotted, ball in hand for the other seat.
    int layouts = 0;
    auto c = b.Get<BallsPositionSignal>()->AddListener([&](std::string) { ++layouts; });
    a.service->SendShoot(strike(1));
    a.service->SendBallLogic(Logic(1, 5, {0}));
    b.service->SendBallLogic(Logic(1, 5, {0}, 1));
    ASSERT_TRUE(Line("VERDICT T1 2 9 88 1 3 1 0"));
    EXPECT_TRUE(peer->HasLine("MISMATCH T1 1"));
    ASSERT_TRUE(Pump([&] { return b.table->GameMoveId == 2 && b.Get<DragModel>()->CanDrag; }));
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(b.table->PlayerTurnID.Value(), kB);

    // Move 3: one account is missing; the move cap ends the game.
    b.service->SendShoot(strike(2));
    a.service->SendBallLogic(Logic(2, 9, {}));
    ASSERT_TRUE(Line("NO_LOGIC T1 2 1"));
    ASSERT_TRUE(Line("VERDICT T1 3 1 77 1 3 1 0"));
    EXPECT_TRUE(Line("END T1 -"));
}

// One client against the seat the room plays itself: three moves each way.
TEST(TableRoomPeerSeat, TheRoomPlaysItsSeatAndJudgesByTheClientsLogic) {
    PeerProcess peer(R"({"rooms":{"T1":{"game":"pool8","seats":[77,88],"first":1,"move_cap":6,)"
                     R"("peer_seat":1,"logic_wait":2}},"issued":{"77":"s77"}})");
    OnlineTable a(false, kA);
    a.OpenTable(core::RealGameTypes::Billiard8, core::GameTypes::Billiard8);
    a.service->Connect("127.0.0.1", peer.PortList(), false, kA, "T1", "s77", 1);
    auto pump = [&](const std::function<bool()>& pred) {
        for (int i = 0; i < 4000 && !pred(); ++i) {
            a.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return pred();
    };
    int shots = 0;
    auto c = a.Get<AfterShootSignal>()->AddListener([&] { ++shots; });
    for (int move = 0; move < 6; ++move) {
        const bool peerMoves = move % 2 == 0;
        if (peerMoves) {
            // The room's aim and shot arrive; the client replays the shot on its table.
            ASSERT_TRUE(pump([&] { return shots == move / 2 + 1; })) << move;
            const json strike = json::parse(*a.root.physics->lastRawStrike);
            EXPECT_EQ(strike["hit"], 1);
            EXPECT_EQ(strike["game_move_id"], move);
            EXPECT_EQ(strike["balls"].size(), 16u);
        } else {
            ASSERT_TRUE(pump([&] { return a.table->IsMyTurn(); })) << move;
            a.service->SendShoot(R"({"hit":1,"game_move_id":)" + std::to_string(move) + "}");
        }
        // No first hit: a foul on the open table, the turn passes with the ball in hand.
        a.service->SendBallLogic(R"({"first_hit":-1,"potted":[],"cue_ball_potted":0,)"
                                 R"("game_move_id":)" +
                                 std::to_string(move) + "}");
        const std::string next = peerMoves ? "77" : "88";
        ASSERT_TRUE(pump([&] {
            return peer.HasLine("VERDICT T1 " + std::to_string(move + 1) + " 2 " + next);
        })) << move;
        ASSERT_TRUE(pump([&] { return a.table->GameMoveId == move + 1; }));
    }
    EXPECT_TRUE(pump([&] { return peer.HasLine("END T1 -"); }));
    EXPECT_EQ(peer.LinesStartingWith("PEER_SHOT").size(), 3u);
    EXPECT_FALSE(peer.HasLine("NO_LOGIC"));
}

TEST_F(TableRoomTest, FaultsOfTheServerAreScriptable) {
    Start(Scenario(R"(,"faults":["offturn_shot","repeat_move","logic_before_status"])"));
    auto& a = A();
    auto& b = B();
    int shots = 0;
    auto c = a.Get<AfterShootSignal>()->AddListener([&] { ++shots; });
    ASSERT_TRUE(a.table->IsMyTurn()) << a.table->PlayerTurnID.Value();
    // A shot from the seat not to move is relayed, and twice; the client plays it once.
    b.service->SendShoot(R"({"hit":1,"game_move_id":0})");
    ASSERT_TRUE(Line("RELAY T1 1 table_cue_hit"));
    Pump([] { return false; }, 0.3);
    EXPECT_EQ(peer->LinesStartingWith("SENT T1 0 cue_position").size(), 2u);
    EXPECT_EQ(shots, 0);  // not its turn: the opponent's shot during the local turn is dropped
    a.service->SendBallLogic(Logic(0, 3, {}));
    b.service->SendBallLogic(Logic(0, 3, {}));
    ASSERT_TRUE(Line("VERDICT T1 1"));
    std::vector<std::string> sent;
    for (const auto& line : peer->LinesStartingWith("SENT T1 0")) {
        sent.push_back(line.substr(10));
    }
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2], "logic_status");
    EXPECT_EQ(sent.back(), "status");
}

TEST_F(TableRoomTest, ATurnRunsOutOnlyAfterItsSecondsAndPassesWithBallInHand) {
    Start(Scenario(R"(,"turn_seconds":1)"));
    auto& a = A();
    auto& b = B();
    a.service->SendTimeout();
    ASSERT_TRUE(Line("MOVE_TIMEOUT T1 0 0 ignored"));
    EXPECT_EQ(a.table->PlayerTurnID.Value(), kA);

    // Both clients report the run-out clock; the first to arrive passes the turn, the other is
    // early for the next.
    Pump([] { return false; }, 1.0);
    a.service->SendTimeout();
    b.service->SendTimeout();
    // Either seat's report may arrive first: the line names the sender.
    const auto takenAtFirstMove = [&] {
        size_t taken = 0;
        for (const auto& line : peer->LinesStartingWith("MOVE_TIMEOUT T1 0 ")) {
            taken += line.ends_with(" taken") ? 1 : 0;
        }
        return taken;
    };
    ASSERT_TRUE(Pump([&] { return takenAtFirstMove() > 0; }));
    ASSERT_TRUE(Line("VERDICT T1 1 22 88 0 0 0 0"));
    ASSERT_TRUE(Line("MOVE_TIMEOUT T1 1 "));
    EXPECT_EQ(takenAtFirstMove(), 1u);
    ASSERT_TRUE(Pump([&] {
        return a.table->PlayerTurnID.Value() == kB && b.table->IsMyTurn() &&
               b.Get<DragModel>()->CanDrag;
    }));
    EXPECT_EQ(b.table->GameMoveId, 1);
}

TEST_F(TableRoomTest, TheWebLoginsSessionSeatsItsUserBesideTheScenariosOne) {
    peer = std::make_unique<PeerProcess>(
        R"({"http":{"login":{"sid":{"patch":{"sid":"s-web","user_id":"88"}}}},)"
        R"("rooms":{"T1":{"game":"pool8","seats":[77,88],"first":0}},"issued":{"77":"s77"}})");
    {
        engine::HttpClient http;
        std::optional<engine::HttpResponse> reply;
        engine::HttpRequest request;
        request.url = peer->WebLoginUrl() +
                      "/android-qdx-sid/?session_id=x&user_id=88&new_api=1&use_new_fb_app=1";
        http.Send(request, [&](const engine::HttpResponse& r) { reply = r; });
        for (int i = 0; i < 2500 && !reply; ++i) {
            http.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->status, 200) << reply->body;
    }
    a_ = std::make_unique<OnlineTable>(false, kA);
    a_->OpenTable(core::RealGameTypes::Billiard8, core::GameTypes::Billiard8);
    b_ = std::make_unique<OnlineTable>(false, kB);
    b_->OpenTable(core::RealGameTypes::Billiard8, core::GameTypes::Billiard8);
    // The last sid issued is the web login's; the scenario's still seats its own user.
    a_->service->Connect("127.0.0.1", peer->PortList(), false, kA, "T1", "s77", 1);
    b_->service->Connect("127.0.0.1", peer->PortList(), false, kB, "T1", "s-web", 1);
    ASSERT_TRUE(Pump([&] { return Started(); }));
    EXPECT_TRUE(peer->HasLine("SEAT T1 0 77"));
    EXPECT_TRUE(peer->HasLine("SEAT T1 1 88"));
}

// The table's requests on the game-state connection, as the reference server answers them.
TEST(TableRoomGameState, TheOpponentsProfileAndThePowerUpsAreAnswered) {
    PeerProcess peer(R"({"rooms":{"T1":{"seats":[77,88]}},"tricks":1,)"
                     R"("use_trick":["ok","ok","error","ok"],)"
                     R"("profiles":{"88":{"social":{"social":{"nick":"Opp"}}}}})");
    net::testing::NetHarness h;
    net::SocialClientWrapper client;
    std::vector<std::pair<std::string, std::string>> replies;
    client.OnLogicMessageRecived.Add([&](net::SocialClientWrapper&, const net::LogicMsgArgs& m) {
        replies.emplace_back(m.MessageId.value_or("?"), m.Data.value_or("?"));
    });
    h.onFrame = [&] { client.ProcessMessageQueue(); };
    client.Init(h.runner, "127.0.0.1", peer.PortList(), false, 77, 77, "s77", 3, false, 10000);
    ASSERT_TRUE(h.PumpUntil([&] { return peer.HasLine("READY"); }));

    client.SendLogicMessage("get_player_profile", R"({"user_id":88})");
    // Not a seated user: left to the scenario, which says nothing.
    client.SendLogicMessage("get_player_profile", R"({"user_id":5})");
    for (int i = 0; i < 4; ++i) {
        client.SendLogicMessage("use_trick", "{}");
    }
    ASSERT_TRUE(h.PumpUntil([&] { return replies.size() >= 5; }));
    h.Pump(0.3);
    ASSERT_EQ(replies.size(), 5u);
    EXPECT_EQ(replies[0].first, "get_player_profile");
    const json profile = json::parse(replies[0].second);
    EXPECT_EQ(profile["user_id"], 88);
    EXPECT_EQ(profile["social"]["social"]["nick"], "Opp");
    EXPECT_EQ(profile["social"]["social"]["country"], "SE");
    // One trick left: the first use takes it, the second finds none, the third is scripted
    // to fail, and the fourth still finds none.
    std::vector<std::string> tricks;
    for (size_t i = 1; i < replies.size(); ++i) {
        EXPECT_EQ(replies[i].first, "use_trick");
        const json body = json::parse(replies[i].second);
        tricks.push_back(body.contains("Error")
                             ? "error"
                             : std::to_string(body["player_info"]["tricks"].get<int>()));
    }
    EXPECT_EQ(tricks, (std::vector<std::string>{"0", "error", "error", "error"}));
    EXPECT_EQ(peer.LinesStartingWith("PROFILE").size(), 1u);
    client.Disconnect();
    h.Pump(0.2);
    h.onFrame = nullptr;
}

}  // namespace
}  // namespace baize::table::testing
