/*
 * Dispatches rules verdicts on LogicStatusSignal and checks what the online table does with them.
 * OpenGame builds a table and attaches recorders that turn the decision signals into lines of
 * text, Status says whose turn it is, and Verdict sends the data. The tests then compare the
 * table, pocket, meter and drag models with the expected values, and the recorded lines with the
 * expected list, so both content and order count. OpenGame has to come first, because the models
 * and signals belong to the table it opens. TargetedBall is checked apart from this, as a static
 * function that needs no table.
 */
#include <string>
#include <vector>

#include "core/state/AppTransitions.h"
#include "table/match/HandleLogicStatusCommand.h"
#include "table/match/MatchFixture.h"
#include "table/models/DragModel.h"
#include "table/models/PocketDeclarationModel.h"
#include "table/models/StateInTable.h"
#include "table/models/StrengthMetterModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table::testing {
namespace {

using core::GameTypes;

class LogicStatusTest : public MatchFixture {
protected:
    // The first layout runs before the models are fetched and the recorders attached, so a test
    // starts from a table that is already set up. When a test calls this again, the three model
    // pointers move to the new table, but the recorded lines stay until the test clears them.
    void OpenGame(core::RealGameTypes game, GameTypes family) {
        Open(game, family);
        FirstLayout();
        pocket = Get<PocketDeclarationModel>();
        meter = Get<StrengthMetterModel>();
        drag = Get<DragModel>();
        // Each listener gets its own copy of this lambda, but the copies hold just the fixture
        // pointer, so they all append to one vector and the order across different signals is
        // kept.
        auto log = [this](std::string s) { signals.push_back(std::move(s)); };
        connections.Add(
            Get<NotificationSignal>()->AddListener([log](NotificationTypes e, int side, bool hand) {
                // An event 9 for side 0 with the cue ball in hand reads "notice 9 0 hand"; without
                // the flag the suffix is left out.
                log("notice " + std::to_string(static_cast<int>(e)) + " " + std::to_string(side) +
                    (hand ? " hand" : ""));
            }));
        connections.Add(Get<PushoutSignal>()->AddListener([log] { log("pushout"); }));
        connections.Add(Get<AfterPushoutSignal>()->AddListener([log] { log("after pushout"); }));
        connections.Add(Get<BlackBallPickColorSignal>()->AddListener([log] { log("pick"); }));
        connections.Add(Get<SnookerFaulSignal>()->AddListener(
            [log](std::shared_ptr<const SnookerFaulSignalData> d, int side) {
                // For event 30, a locked repeat shot and side 0 this gives "snooker 30 locked 0".
                log("snooker " + std::to_string(d->EventID) +
                    (d->RepeatShotLocked ? " locked" : "") + " " + std::to_string(side));
            }));
    }

    // Skips the JSON message and hands the handler a const copy, so a caller can send the same
    // data again or change it afterwards.
    void Verdict(const LogicStatusSignalData& data) {
        Get<LogicStatusSignal>()->Dispatch(std::make_shared<const LogicStatusSignalData>(data));
    }

    std::shared_ptr<PocketDeclarationModel> pocket;
    std::shared_ptr<StrengthMetterModel> meter;
    std::shared_ptr<DragModel> drag;
    engine::ConnectionSet connections;
    std::vector<std::string> signals;
};

// With PlayerSide 1 the local player owns the fields ending in 1: Player1Points 4 becomes
// UserPoints and Player0Points 3 becomes OpponentPoints. Ball types and breaks cross over in the
// same way.
TEST_F(LogicStatusTest, SideOneTakesTheKeysEndingInOne) {
    OpenGame(core::RealGameTypes::Billiard8, GameTypes::Billiard8);
    table->PlayerSide = 1;
    Status(kMe, 0);
    LogicStatusSignalData d;
    d.GameId = 5;
    d.GameMoveId = 8;
    // The two halves of each pair differ, so a mapping that ignored PlayerSide would show up in
    // every pair.
    d.PlayerBalls0 = EBallType::BALL_TYPE_FULL;
    d.PlayerBalls1 = EBallType::BALL_TYPE_HALF;
    d.Player0Points = 3;
    d.Player1Points = 4;
    d.Player0PointsBreak = 30;
    d.Player1PointsBreak = 40;
    d.TouchingBallMap = 6;
    d.IsWhiteInHand = true;
    d.EventID = 9;
    d.EventSide = 0;
    Verdict(d);
    EXPECT_EQ(table->GameId, 5);
    EXPECT_EQ(table->GameMoveId, 8);
    EXPECT_EQ(table->PlayerBalls(), EBallType::BALL_TYPE_HALF);
    EXPECT_EQ(table->OpponentBalls(), EBallType::BALL_TYPE_FULL);
    EXPECT_EQ(table->UserPoints.Value(), 4);
    EXPECT_EQ(table->OpponentPoints.Value(), 3);
    EXPECT_EQ(table->UserPointsBreak, 40);
    EXPECT_EQ(table->OpponentPointsBreak, 30);
    EXPECT_EQ(table->BallsThatAreTouching, 6);
    // The cue ball in hand opens dragging here because it is the local player's turn; the same
    // flag on the opponent's turn leaves CanDrag false.
    EXPECT_TRUE(drag->CanDrag.Value());
    EXPECT_TRUE(drag->DisplayIndicator.Value());
    // The event side is passed on as received: it stays 0 although the local side is 1.
    EXPECT_EQ(signals, std::vector<std::string>{"notice 9 0 hand"});
}

// The handler writes the model field by field, and a listener on SelectBall runs in the middle of
// that. It must still find the old LowerBall 2 and the old points 0; the new 5 is there once the
// dispatch has returned. Moving those writes above SelectBall breaks this test.
TEST_F(LogicStatusTest, ListenersSeeTheRowsAboveTheirsWritten) {
    OpenGame(core::RealGameTypes::Snooker, GameTypes::Snooker);
    table->LowerBall = 2;
    // Neither the old nor the new value is -1, so a listener that was not called fails the checks
    // as well.
    int lowerSeen = -1;
    int pointsSeenBySelect = -1;
    auto a = table->SelectBall.ValueChanged.Subscribe([&] {
        lowerSeen = table->LowerBall;
        pointsSeenBySelect = table->UserPoints.Value();
    });
    LogicStatusSignalData d;
    d.SelectBall = true;
    d.LowerBall = 5;
    d.Player0Points = 12;
    Verdict(d);
    EXPECT_EQ(lowerSeen, 2);
    EXPECT_EQ(pointsSeenBySelect, 0);
    EXPECT_EQ(table->LowerBall, 5);
}

// The ids differ within a row, so the result tells which one was picked: 6 is the selected ball, 3
// the nominated one, 2 the last selected and, in most rows, 4 the lower ball.
TEST(TargetedBall, FirstMatchingRowWins) {
    struct Case {
        const char* what;
        GameTypes family;
        bool pushOut, selectBall, playColor, lastWasSelect, freeBall, myTurn;
        int lower, nominated, selected, lastSelected, expected;
    };
    // The order of the checks shows in rows where several conditions hold. A 9-ball push-out gives
    // -1 even with SelectBall set, and 9-ball without it gives 6 where snooker gives 0. For a
    // snooker colour, lower 4 is itself the target, while 7 and 0 fall back to the selected 6. A
    // nomination of -5 comes out as -1. A free ball gives 2 on the own turn and 3 on the other's.
    const std::vector<Case> cases = {
        {"9-ball push-out", GameTypes::Billiard9, true, true, true, false, false, true, 4, 3, 6, 2,
         -1},
        {"9-ball", GameTypes::Billiard9, false, true, false, false, false, true, 4, 3, 6, 2, 6},
        {"select ball", GameTypes::Snooker, false, true, true, false, false, true, 4, 3, 6, 2, 0},
        {"red on", GameTypes::Snooker, false, false, false, false, false, true, 4, 3, 6, 2, 3},
        {"red on, no nomination", GameTypes::Snooker, false, false, false, false, false, true, 4,
         -5, 6, 2, -1},
        {"colour, lower 4", GameTypes::Snooker, false, false, true, false, false, true, 4, 3, 6, 2,
         4},
        {"colour, lower 7", GameTypes::Snooker, false, false, true, false, false, true, 7, 3, 6, 2,
         6},
        {"colour, lower 0", GameTypes::Snooker, false, false, true, false, false, true, 0, 3, 6, 2,
         6},
        {"free ball, mine", GameTypes::Snooker, false, false, true, true, true, true, 4, 3, 6, 2,
         2},
        {"free ball, theirs", GameTypes::Snooker, false, false, true, true, true, false, 4, 3, 6, 2,
         3},
        {"nominated, no free ball", GameTypes::Snooker, false, false, true, true, false, true, 4, 3,
         6, 2, 6},
        {"8-ball", GameTypes::Billiard8, false, false, true, false, false, true, 0, 3, 6, 2, 6},
    };
    for (const auto& c : cases) {
        LogicStatusSignalData d;
        d.PushOut = c.pushOut;
        d.SelectBall = c.selectBall;
        d.PlayColorBall = c.playColor;
        d.LastMoveWasSelectBall = c.lastWasSelect;
        d.LowerBall = c.lower;
        d.NominatedBall = c.nominated;
        d.SelectedBallId = c.selected;
        // A failed row does not stop the loop, so the row's text is added to tell which one it
        // was.
        EXPECT_EQ(HandleLogicStatusCommand::TargetedBall(c.family, d, c.freeBall, c.myTurn,
                                                         c.lastSelected),
                  c.expected)
            << c.what;
    }
}

// When a pocket must be called, notice 108 takes the place of event 1. The side is kept, but the "
// hand" suffix is gone although the cue ball is in hand. The strength meter is off while the
// pocket is being chosen.
TEST_F(LogicStatusTest, APocketCallReplacesTheEventNotice) {
    OpenGame(core::RealGameTypes::Billiard8, GameTypes::Billiard8);
    Status(kMe, 0);
    LogicStatusSignalData d;
    d.SelectHole = 1;
    d.SelectedHoleId = 3;
    d.EventID = 1;
    d.EventSide = 1;
    d.IsWhiteInHand = true;
    Verdict(d);
    EXPECT_TRUE(pocket->SelectHole.Value());
    EXPECT_EQ(pocket->SelectedHoleID.Value(), 3);
    EXPECT_FALSE(meter->IsActive.Value());
    EXPECT_EQ(signals, std::vector<std::string>{"notice 108 1"});
}

TEST_F(LogicStatusTest, TheOpponentsTurnGetsTheNoticeButNoDecision) {
    struct Case {
        core::RealGameTypes game;
        GameTypes family;
    };
    const std::vector<Case> cases = {{core::RealGameTypes::Snooker, GameTypes::Snooker},
                                     {core::RealGameTypes::Billiard9, GameTypes::Billiard9},
                                     {core::RealGameTypes::Billiard8UK, GameTypes::Billiard8UK}};
    // One verdict with every decision flag raised serves all three families, so a decision leaking
    // through in one of them adds a second line.
    LogicStatusSignalData d;
    d.SelectHole = 1;
    d.SelectBall = true;
    d.Question = true;
    d.CanPushOut = true;
    d.IsWhiteInHand = true;
    d.EventID = 59;
    for (const auto& c : cases) {
        OpenGame(c.game, c.family);
        Status(kOpponent, 0);
        // Drops whatever was recorded while the table opened and the turn was set.
        signals.clear();
        Verdict(d);
        EXPECT_EQ(signals, std::vector<std::string>{"notice 59 0 hand"});
        EXPECT_TRUE(meter->IsActive.Value());
        EXPECT_FALSE(pocket->SelectHole.Value());
        EXPECT_FALSE(drag->CanDrag.Value());
        // The next case opens another table in the same scene, so this one has to be gone before
        // then.
        root.engine.GetScene().DestroyImmediate(view->Object());
    }
}

// The notice comes first and at most one decision follows. In 9-ball CanPushOut wins over Question
// when both are set, and plain 8-ball raises nothing even with all three flags.
TEST_F(LogicStatusTest, DecisionsByGameFamilyOnTheOwnTurn) {
    struct Case {
        core::RealGameTypes game;
        GameTypes family;
        bool canPushOut, question, selectBall;
        int event;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {core::RealGameTypes::Snooker,
         GameTypes::Snooker,
         false,
         true,
         false,
         30,
         {"notice 30 0", "snooker 30 locked 0"}},
        {core::RealGameTypes::Billiard9,
         GameTypes::Billiard9,
         true,
         true,
         false,
         59,
         {"notice 59 0", "pushout"}},
        {core::RealGameTypes::Billiard9,
         GameTypes::Billiard9,
         false,
         true,
         false,
         59,
         {"notice 59 0", "after pushout"}},
        {core::RealGameTypes::Billiard9,
         GameTypes::Billiard9,
         false,
         false,
         false,
         59,
         {"notice 59 0"}},
        {core::RealGameTypes::Billiard8UK,
         GameTypes::Billiard8UK,
         false,
         false,
         true,
         1,
         {"notice 1 0", "pick"}},
        {core::RealGameTypes::Billiard8, GameTypes::Billiard8, true, true, true, 1, {"notice 1 0"}},
    };
    for (const auto& c : cases) {
        OpenGame(c.game, c.family);
        Status(kMe, 0);
        signals.clear();
        LogicStatusSignalData d;
        d.CanPushOut = c.canPushOut;
        d.Question = c.question;
        d.SelectBall = c.selectBall;
        // Set in every case, yet it shows in the snooker line alone, as " locked".
        d.RepeatShortLocked = true;
        d.EventID = c.event;
        Verdict(d);
        EXPECT_EQ(signals, c.expected) << static_cast<int>(c.family);
        root.engine.GetScene().DestroyImmediate(view->Object());
    }
}

TEST_F(LogicStatusTest, ASnookerQuestionInTheResultsRaisesNoDecision) {
    OpenGame(core::RealGameTypes::Snooker, GameTypes::Snooker);
    Status(kMe, 0);
    using T = core::AppTransitions;
    // Walks the application past the end of play. The verdict matches the snooker row of the test
    // above, so the state is what suppresses the decision.
    Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE, T::BEGIN_PLAY, T::END_PLAY});
    LogicStatusSignalData d;
    d.Question = true;
    d.EventID = 30;
    Verdict(d);
    EXPECT_EQ(signals, std::vector<std::string>{"notice 30 0"});
}

TEST_F(LogicStatusTest, AVerdictDuringTheSimulationIsDropped) {
    OpenGame(core::RealGameTypes::Billiard8, GameTypes::Billiard8);
    Status(kMe, 0);
    // Set directly, so no shot has to be played to reach the simulation state. The verdict must
    // then leave both the points and the signal log untouched.
    Get<StateInTable>()->TableState = TableStates::Simulation;
    LogicStatusSignalData d;
    d.GameMoveId = 1;
    d.Player0Points = 2;
    Verdict(d);
    EXPECT_EQ(table->UserPoints.Value(), 0);
    EXPECT_TRUE(signals.empty());
}

}  // namespace
}  // namespace baize::table::testing
