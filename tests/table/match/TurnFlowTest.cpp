/*
 * Follows a turn from the server's status to its end: the mover's clock, the input lock, open
 * windows, power-ups, the table phase and the messages sent out. The fixture opens a table and
 * delivers the first layout while it is constructed, because turn signals stay silent until a
 * layout has arrived. Its listeners count clock writes and window closings, which lets tests tell
 * a repeated write from none at all. The last tests check the clock arithmetic on bare numbers.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/signals/WindowSignals.h"
#include "table/match/CheckIsMyTurnCommand.h"
#include "table/match/MatchFixture.h"
#include "table/models/DragModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/StateInTable.h"
#include "table/signals/TableSignals.h"

namespace baize::table::testing {
namespace {

class TurnFlowTest : public MatchFixture {
protected:
    // The listeners are attached before the layout is delivered, so they miss nothing it causes.
    // Tests on clock writes compare with a count taken beforehand and do not rely on an absolute
    // number.
    TurnFlowTest() {
        Open();
        me = Get<PlayerInformationModel>(PlayerInformationModel::kPlayerAvatarModel);
        opponent = Get<PlayerInformationModel>(PlayerInformationModel::kOpponentAvatarModel);
        input = Get<InputEnabledModel>();
        powerUps = Get<PowerUpModel>();
        state = Get<StateInTable>();
        closes = root.Injector().Get<core::CloseAllWindowsSignal>()->AddListener(
            [this] { ++windowCloses; });
        clocks.Add(me->TurnTimeLeft.ValueChanged.Subscribe([this] { meWrites++; }));
        clocks.Add(opponent->TurnTimeLeft.ValueChanged.Subscribe([this] { opponentWrites++; }));
        FirstLayout();
    }

    std::shared_ptr<PlayerInformationModel> me;
    std::shared_ptr<PlayerInformationModel> opponent;
    std::shared_ptr<InputEnabledModel> input;
    std::shared_ptr<PowerUpModel> powerUps;
    std::shared_ptr<StateInTable> state;
    // Kept as members because the listeners write to this fixture's counters through the captured
    // this.
    engine::Connection closes;
    engine::ConnectionSet clocks;
    int windowCloses = 0;
    int meWrites = 0;
    int opponentWrites = 0;
};

// With a turn of 30000 milliseconds, a move begun at 1000 and a server time of 5000, 30000 - (5000
// - 1000) leaves 26000. The side that is not moving gets 0, and input is open only while the local
// player moves.
TEST_F(TurnFlowTest, TheMoversClockIsTheTurnLessTheServersElapsedTime) {
    Status(kMe, 0, 1000, 5000);
    EXPECT_EQ(me->TurnTimeLeft.Value(), 26000);
    EXPECT_EQ(opponent->TurnTimeLeft.Value(), 0);
    EXPECT_TRUE(input->IsEnabled());

    Status(kOpponent, 1, 1000, 5000);
    EXPECT_EQ(opponent->TurnTimeLeft.Value(), 26000);
    EXPECT_EQ(me->TurnTimeLeft.Value(), 0);
    EXPECT_FALSE(input->IsEnabled());

    // Not clamped: a move older than the turn gives a clock already run out.
    Status(kOpponent, 1, 1000, 40000);
    EXPECT_EQ(opponent->TurnTimeLeft.Value(), -9000);
}

TEST_F(TurnFlowTest, TheSamePlayerAgainReRunsEveryStep) {
    Status(kMe, 0, 1000, 5000);
    Frames(0.3);
    // The frames before this let the first turn's delayed move start pass, so it cannot be
    // mistaken for the one the repeated status causes.
    const int writes = meWrites;
    const int closed = windowCloses;
    powerUps->LaserSightActive.SetValue(true);
    powerUps->PowerShotActive.SetValue(true);
    state->TableState = TableStates::Simulation;
    int moveStarts = 0;
    auto c = Get<MoveStartSignal>()->AddListener([&] { ++moveStarts; });

    Status(kMe, 1, 1000, 5000);
    // The same clock value is written again, and heard.
    EXPECT_EQ(meWrites, writes + 1);
    EXPECT_EQ(me->TurnTimeLeft.Value(), 26000);
    EXPECT_FALSE(powerUps->LaserSightActive.Value());
    EXPECT_FALSE(powerUps->PowerShotActive.Value());
    EXPECT_EQ(windowCloses, closed + 1);
    EXPECT_EQ(state->TableState, TableStates::Move);
    // The pause begins anew with the repeated status: no move start after 0.16, and exactly one
    // after 0.24.
    Frames(0.16);
    EXPECT_EQ(moveStarts, 0);
    Frames(0.08);
    EXPECT_EQ(moveStarts, 1);
}

TEST_F(TurnFlowTest, WindowsCloseOnlyOnTheOwnTurnAndNotBetweenGames) {
    Status(kOpponent, 0);
    EXPECT_EQ(windowCloses, 0);
    Status(kMe, 1);
    EXPECT_EQ(windowCloses, 1);
    table->IsBetweenGames.SetValue(true);
    Status(kMe, 1);
    EXPECT_EQ(windowCloses, 1);
}

// A plain write is announced only if the value changes, in contrast to a new turn, which announces
// even an equal clock value.
TEST_F(TurnFlowTest, AShotStopsBothClocksWithPlainWrites) {
    Status(kMe, 0, 1000, 5000);
    const int opponentBefore = opponentWrites;
    Get<AfterShootSignal>()->Dispatch();
    EXPECT_EQ(me->TurnTimeLeft.Value(), 0);
    EXPECT_EQ(opponent->TurnTimeLeft.Value(), 0);
    // The opponent's clock was 0 already: nothing announced.
    EXPECT_EQ(opponentWrites, opponentBefore);
    EXPECT_EQ(state->TableState, TableStates::Simulation);
}

TEST_F(TurnFlowTest, TimeoutAndTheEndOfATurnReachTheServerAndTheDrag) {
    Get<TimeoutSignal>()->Dispatch();
    EXPECT_EQ(scripted->sent.back(), (std::pair<std::string, std::string>{"timeout", "{}"}));
    auto drag = Get<DragModel>();
    // A drag still open when the turn changes must not carry over to the next mover, so the end of
    // the turn clears the flag.
    drag->IsBallBeingDragged.SetValue(true);
    Status(kOpponent, 1);
    EXPECT_FALSE(drag->IsBallBeingDragged.Value());
}

// The shot is the opponent's, replayed here, and this side still reports the ball logic once its
// own simulation comes to rest.
TEST_F(TurnFlowTest, ARestingSimulationReportsItsBallLogic) {
    Status(kOpponent, 0);
    Receive("cue_position", R"({"game_move_id":0,"hit":1})");
    Get<SimulationStopSignal>()->Dispatch();
    ASSERT_FALSE(scripted->sent.empty());
    EXPECT_EQ(scripted->sent.back().first, "ball_logic");
    EXPECT_EQ(scripted->sent.back().second, R"({"first_hit":-1})");
}

// Built on the plain fixture, because the constructor of TurnFlowTest would already have opened a
// table of the default game.
TEST_F(MatchFixture, NineBallHidesTheNextBallAtEveryShot) {
    Open(core::RealGameTypes::Billiard9, core::GameTypes::Billiard9);
    FirstLayout();
    auto me = Get<PlayerInformationModel>(PlayerInformationModel::kPlayerAvatarModel);
    // The opponent's replayed shot, then the own one.
    Status(kOpponent, 0);
    table->TargetedBall.SetValue(4);
    Receive("cue_position", R"({"game_move_id":0,"hit":1})");
    EXPECT_EQ(table->TargetedBall.Value(), -1);
    Status(kMe, 1);
    EXPECT_GT(me->TurnTimeLeft.Value(), 0);
    // Set again so that the second -1 has to come from the own shot and cannot be left over from
    // the opponent's.
    table->TargetedBall.SetValue(6);
    Get<AfterShootSignal>()->Dispatch();
    EXPECT_EQ(table->TargetedBall.Value(), -1);
    EXPECT_EQ(me->TurnTimeLeft.Value(), 0);
}

TEST(TurnClock, SumsSaturateInsteadOfOverflowing) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t turn, start, now, left;
    };
    // A result that fits stays exact, even 30000 - kMax. One that does not is held at the nearer
    // limit: with the start at kMax and now at 0, the true value of kMax + 30000 becomes kMax, and
    // -30000 + kMin becomes kMin.
    const std::vector<Case> cases = {
        {30000, 1000, 5000, 26000}, {0, 0, 0, 0},
        {30000, kMax, 0, kMax},     {30000, 0, kMin, kMax},
        {-30000, kMin, 0, kMin},    {30000, 0, kMax, 30000 - kMax},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckIsMyTurnCommand::TurnTimeLeft(c.turn, c.start, c.now), c.left)
            << c.turn << " " << c.start << " " << c.now;
    }
}

// Seconds are multiplied by 1000, so 30 gives 30000. A tenth of the maximum would come out a
// hundred times too large and is held at the maximum.
TEST(TurnClock, TurnMilisecondsSaturates) {
    core::TableConfigData config;
    config.Turn = 30;
    EXPECT_EQ(config.TurnMiliseconds(), 30000);
    config.Turn = std::numeric_limits<std::int64_t>::max() / 10;
    EXPECT_EQ(config.TurnMiliseconds(), std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace baize::table::testing
