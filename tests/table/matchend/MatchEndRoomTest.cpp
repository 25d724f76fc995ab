/*
 * Plays match endings against the reference server, which runs as a peer process: surrender,
 * rematch, move timeout, a closed link and granted achievements. Start launches the server,
 * connects the table link and then both game-state links, and takes the client into play. Tests
 * then send messages and compare the server's logged lines with the client's models. The client
 * advances only while Pump runs, so waiting for a reply has to go through Pump or Line and not
 * through a bare sleep.
 */
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/state/AppStateModel.h"
#include "support/PeerProcess.h"
#include "table/match/MatchFixture.h"
#include "table/models/GameResultsModel.h"
#include "table/models/PlayerGameResultsModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table::testing {
namespace {

using baize::testing::PeerProcess;

// Both ids are also written out as 77 and 88 in the room description in Start and in the expected
// log lines, so they must be changed together.
constexpr int kA = 77;
constexpr int kB = 88;

// One client at side 0 of a room whose side 1 the reference server plays, with both players'
// game-state connections (plain links without a location) beside it. One client only: a
// command resolves root bindings in the process's current root, so two clients in one process
// would share one.
class MatchEndRoomTest : public ::testing::Test {
protected:
    using T = core::AppTransitions;
    using S = core::AppStates;

    // The text in extra is placed inside the room's object after logic_wait, so it must start with
    // a comma, as in ,"turn_seconds":1.
    void Start(const std::string& extra = "") {
        peer = std::make_unique<PeerProcess>(
            R"({"rooms":{"T1":{"game":"pool8","seats":[77,88],"first":0,"peer_seat":1,)"
            R"("logic_wait":0.2)" +
            extra + R"(}},"issued":{"77":"s77","88":"s88"}})");
        a_ = std::make_unique<OnlineTable>(false, kA);
        a_->OpenTable(core::RealGameTypes::Billiard8, core::GameTypes::Billiard8);
        a_->service->Connect("127.0.0.1", peer->PortList(), false, kA, "T1", "s77", 1);
        gsA_ = Gamestate(kA, "s77");
        gsB_ = Gamestate(kB, "s88");
        ASSERT_TRUE(Line("START T1 0"));
        // Three links were opened above, one for the table and two for the game state, so play
        // begins only after three READY lines.
        ASSERT_TRUE(Pump([&] { return peer->LinesStartingWith("READY").size() == 3; }));
        a_->Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE, T::BEGIN_PLAY});
    }

    // The link borrows its injections and its coroutine runner from a_, so a_ must be built first
    // and must outlive the link.
    std::shared_ptr<TableService> Gamestate(int user, const std::string& sid) {
        auto link = std::make_shared<TableService>();
        a_->Injector().Inject(*link);
        link->SetCorutineLauncher(&a_->runner);
        link->Connect("127.0.0.1", peer->PortList(), false, user, sid, 1);
        return link;
    }

    // Steps the table and polls both game-state links until the condition holds or the time is up.
    // The last check after the loop lets a change made by the final step count. A condition that
    // is always false turns this into a plain timed run.
    bool Pump(const std::function<bool()>& pred, double seconds = 8.0) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (std::chrono::steady_clock::now() < end) {
            if (pred()) {
                return true;
            }
            a_->Frame();
            for (auto* g : {gsA_.get(), gsB_.get()}) {
                if (g) {
                    g->PollMessages();
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return pred();
    }
    // Waits up to 8 s while the client keeps running, whereas peer->HasLine looks at the log just
    // once.
    bool Line(const std::string& prefix) {
        return Pump([&] { return peer->HasLine(prefix); });
    }
    core::AppStates State() {
        return a_->root.Injector().Get<core::AppStateModel>()->FSM().CurrentState();
    }
    PlayerGameResultsModel& Mine() { return *a_->Get<GameResultsModel>()->PlayerResultsModel; }
    PlayerGameResultsModel& Theirs() { return *a_->Get<GameResultsModel>()->OpponentResultsModel; }

    // The links are closed first, and a short run lets the table work through the closing. They
    // are then released before a_, whose runner they point to.
    ~MatchEndRoomTest() override {
        for (auto* g : {gsA_.get(), gsB_.get()}) {
            if (g) {
                g->Disconnect();
            }
        }
        if (a_) {
            Pump([] { return false; }, 0.05);
        }
        gsA_.reset();
        gsB_.reset();
        a_.reset();
    }

    std::unique_ptr<PeerProcess> peer;
    std::unique_ptr<OnlineTable> a_;
    std::shared_ptr<TableService> gsA_;
    std::shared_ptr<TableService> gsB_;
};

TEST_F(MatchEndRoomTest, ASurrenderEndsTheGameAndBothRematchIntoTheNextGame) {
    Start();
    a_->service->SendPlayerConcede(0);
    ASSERT_TRUE(Line("RESULTS T1 88"));
    ASSERT_TRUE(Pump([&] { return State() == S::GAME_RESULTS; }));
    EXPECT_TRUE(peer->HasLine("SURRENDER T1 0"));
    EXPECT_FALSE(Mine().IsWinner);
    EXPECT_TRUE(Mine().PlayerConceded);
    EXPECT_TRUE(Theirs().IsWinner);
    EXPECT_FALSE(Theirs().PlayerConceded);
    EXPECT_TRUE(a_->table->IsBetweenGames.Value());
    EXPECT_TRUE(Line("GS_SENT 77 gs_game_results"));
    EXPECT_TRUE(Line("GS_SENT 88 gs_game_results"));

    int asked = 0;
    auto c = a_->Get<OpponentRequestedRematchSignal>()->AddListener([&] { ++asked; });
    gsB_->SendMessage("rematch", "{}");
    ASSERT_TRUE(Pump([&] { return asked == 1; }));
    EXPECT_TRUE(peer->HasLine("REMATCH T1 1 {}"));
    // The client's request carries an empty document.
    gsA_->SendMessage("rematch", "null");
    ASSERT_TRUE(Line("NEXT_GAME T1 2 88"));
    // State and turn are awaited together, as they need not change in the same frame.
    ASSERT_TRUE(
        Pump([&] { return State() == S::PLAYING_GAME && a_->table->PlayerTurnID.Value() == kB; }));
    EXPECT_TRUE(peer->HasLine("REMATCH T1 0 null"));
    EXPECT_FALSE(a_->table->IsBetweenGames.Value());
}

TEST_F(MatchEndRoomTest, ARematchBeforeTheResultsOrTwiceFromOneSideStartsNothing) {
    Start();
    // Sent while the game is still on. If it counted, side 0's request after the results would
    // complete the pair and start a game.
    gsB_->SendMessage("rematch", "{}");
    ASSERT_TRUE(Line("REMATCH T1 1"));
    a_->service->SendPlayerConcede(0);
    ASSERT_TRUE(Line("RESULTS T1 88"));
    gsA_->SendMessage("rematch", "{}");
    gsA_->SendMessage("rematch", "{}");
    ASSERT_TRUE(Pump([&] { return peer->LinesStartingWith("REMATCH T1 0").size() == 2; }));
    // Something that must not happen cannot be waited for, so the room gets another 0.2 s in which
    // a wrongly started game would show.
    Pump([] { return false; }, 0.2);
    EXPECT_FALSE(peer->HasLine("NEXT_GAME"));
}

TEST_F(MatchEndRoomTest, OneTimeOutPerMoveOnceTheTurnHasRunOut) {
    Start(R"(,"turn_seconds":1)");
    a_->service->SendTimeout();
    ASSERT_TRUE(Line("MOVE_TIMEOUT T1 0 0 ignored"));
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    a_->service->SendTimeout();
    ASSERT_TRUE(Line("MOVE_TIMEOUT T1 0 0 taken"));
    // The other seat's late report of the same run-out meets a fresh turn.
    a_->service->SendTimeout();
    // The line names side 1 where the earlier ones named side 0, because the accepted timeout has
    // already passed the turn on.
    ASSERT_TRUE(Line("MOVE_TIMEOUT T1 1 0 ignored"));
    ASSERT_TRUE(Pump([&] { return a_->table->PlayerTurnID.Value() == kB; }));
    EXPECT_EQ(peer->LinesStartingWith("MOVE_TIMEOUT T1 0 0 taken").size(), 1u);
}

TEST_F(MatchEndRoomTest, ATableLinkClosingDuringPlayLosesTheGame) {
    Start();
    // Only the table link closes. The game-state links stay up, which is how the results can still
    // reach user 77.
    a_->service->Disconnect();
    ASSERT_TRUE(Line("RESULTS T1 88"));
    EXPECT_TRUE(peer->HasLine("SURRENDER T1 0"));
    EXPECT_TRUE(Line("GS_SENT 77 gs_game_results"));
}

}  // namespace
}  // namespace baize::table::testing

namespace baize::table::testing {
namespace {

TEST_F(MatchEndRoomTest, GrantedAchievementsReachTheirSeatBeforeTheResults) {
    // The outer list has one entry per side: two achievements for side 0 and an empty list for
    // side 1.
    Start(R"(,"achievements":[[{"id":3,"level":2},{"id":5,"level":1}],[]])");
    a_->service->SendPlayerConcede(0);
    ASSERT_TRUE(Line("RESULTS T1 88"));
    ASSERT_TRUE(Line("GS_SENT 77 gs_game_results"));
    const auto lines = peer->Lines();
    // Gives the index of the first line that starts with the prefix, or -1. Since -1 is below any
    // index, a line must be shown to exist before its place is compared.
    auto at = [&](const std::string& prefix) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind(prefix, 0) == 0) {
                return static_cast<long>(i);
            }
        }
        return -1L;
    };
    EXPECT_GE(at("ACHIEVEMENTS T1 0 2"), 0);
    ASSERT_GE(at("GS_SENT 77 achievements_granted"), 0);
    EXPECT_LT(at("GS_SENT 77 achievements_granted"), at("RESULTS T1 88"));
    EXPECT_EQ(at("GS_SENT 88 achievements_granted"), -1) << "nothing was granted to side 1";
}

}  // namespace
}  // namespace baize::table::testing
