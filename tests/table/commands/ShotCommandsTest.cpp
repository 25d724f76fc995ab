/*
 * Drives the commands around a shot by dispatching table signals against a scripted physics
 * library and reading back what the library, the models and the listeners saw. MakeShootSignal
 * turns the cue model into a strike and announces its text through ShootSignal; AfterShootSignal
 * then clears the shot and starts the simulation. Further tests cover a library that lacks its
 * functions, the rule for opening table input and the extra step of nine-ball. The fixture opens
 * one table in SetUp and keeps its models at hand, so a test that needs another game must open
 * again.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/HeadlessDriver.h"
#include "support/LogCapture.h"
#include "table/TableTestSupport.h"
#include "table/commands/MakeShootCommand.h"
#include "table/models/CueModel.h"
#include "table/models/DragModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/StateInTable.h"
#include "table/models/TableModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/physics/SimulationUpdater.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using core::RealGameTypes;

// A practice table of the game on the scripted library, the shot models at hand.
class ShotCommandsTest : public ::testing::Test {
protected:
    // Sets the ball count before the table opens, then fetches the models from that table's own
    // injector. A second call replaces the view and the models together, so that none of them is
    // left pointing at the earlier table.
    void Open(RealGameTypes game) {
        root.physics->SetBallCount(16);
        view = &root.OpenTable(game);
        auto& injector = support::TableRoot::TableInjector(*view);
        cue = injector.Get<CueModel>();
        table = injector.Get<TableModel>();
        state = injector.Get<StateInTable>();
        input = injector.Get<InputEnabledModel>();
        drag = injector.Get<DragModel>();
        powerUps = injector.Get<PowerUpModel>();
        physics = injector.Get<PhysicsEngine>();
        // The physics reads the fixture's clock, which stays at 0 in these tests, so no time
        // passes unless a test installs another clock.
        physics->SetClock([this] { return now; });
        physics->InitializeTable();
    }

    template <class S>
    std::shared_ptr<S> Signal() {
        // Looks the signal up through the current view, so after a second Open it belongs to the
        // new table.
        return support::TableRoot::TableInjector(*view).Get<S>();
    }

    void SetUp() override { Open(RealGameTypes::Billiard8); }

    support::TableRoot root;
    TableContextView* view = nullptr;
    std::shared_ptr<CueModel> cue;
    std::shared_ptr<TableModel> table;
    std::shared_ptr<StateInTable> state;
    std::shared_ptr<InputEnabledModel> input;
    std::shared_ptr<DragModel> drag;
    std::shared_ptr<PowerUpModel> powerUps;
    std::shared_ptr<PhysicsEngine> physics;
    double now = 0.0;
    // Declared last and therefore destroyed first, before the table and the models that the
    // listeners read.
    engine::ConnectionSet listeners;
};

// One shot: where the cue hits the ball, the force set on the cue, and the force the library
// should receive.
struct ShotCase {
    double hitX;
    double hitY;
    double force;
    double expectedForce;
};

TEST_F(ShotCommandsTest, StrikeCarriesTheCueModelsShotWithItsSignsReversed) {
    // An off-centre hit at distance r from the middle scales the force by sqrt(1 - r * r): (0.3,
    // 0.4) gives r = 0.5 and a factor of 0.8660254, and (0.8, 0) gives 0.6. The factor is rounded
    // to float before the multiplication, and the exact comparison below needs the same rounding
    // here.
    const ShotCase cases[] = {
        {0.0, 0.0, 0.3, 0.3},
        {0.3, 0.4, 0.3, 0.3 * static_cast<double>(static_cast<float>(0.8660254037844386))},
        {0.8, 0.0, 0.45, 0.45 * static_cast<double>(0.6f)},
        {-0.3, -0.4, 0.25, 0.25 * static_cast<double>(static_cast<float>(0.8660254037844386))},
    };
    std::vector<std::optional<std::string>> shots;
    listeners += Signal<ShootSignal>()->AddListener(
        [&](const std::optional<std::string>& text) { shots.push_back(text); });
    table->GameId = 5;
    table->GameMoveId = 41;
    // With the limit at -1 the hit of -0.4 in the last case reaches the strike uncut.
    cue->MinHitY.SetValue(-1.0);  // nothing behind the cue ball
    for (const auto& c : cases) {
        cue->DesiredX.SetValue(c.hitX);
        cue->DesiredY.SetValue(c.hitY);
        cue->Force.SetValue(c.force);
        cue->SetAlpha(1.25);
        cue->SetAngle(0.2);
        // The previous round left the state at CueAnimation, so each round starts again from Move.
        state->TableState = TableStates::Move;
        Signal<MakeShootSignal>()->Dispatch();

        const auto& strike = root.physics->lastStrike;
        ASSERT_TRUE(strike);
        // Only the force is reduced by the off-centre hit; the spin force keeps the value set on
        // the cue.
        EXPECT_EQ(strike->force, c.expectedForce) << c.hitX << ", " << c.hitY;
        EXPECT_EQ(strike->spinForce, c.force);
        // Alpha and both hit offsets change sign on their way to the library, while the angle goes
        // through as it is.
        EXPECT_EQ(strike->alpha, -1.25);
        EXPECT_EQ(strike->angle, 0.2);
        EXPECT_EQ(strike->x, -c.hitX);
        EXPECT_EQ(strike->y, -c.hitY);
        EXPECT_EQ(strike->ballId, 0);
        EXPECT_EQ(strike->gameId, 5);
        EXPECT_EQ(strike->gameMoveId, 41);
        EXPECT_EQ(state->TableState, TableStates::CueAnimation);
    }
    // The static helper must agree with the whole command for the same force and hit point.
    EXPECT_EQ(MakeShootCommand::StrikeForce(0.3, 0.3, 0.4), cases[1].expectedForce);
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(shots[0], root.physics->strikeText) << "the library's text, unchanged";

    // With the text reset, the library answers the next strike with no text at all, which
    // listeners must be able to tell from an empty one.
    root.physics->strikeText.reset();
    Signal<MakeShootSignal>()->Dispatch();
    EXPECT_EQ(shots.back(), std::nullopt) << "an absent text is passed on as absent";
}

TEST_F(ShotCommandsTest, AfterShootClearsTheShotAndStartsTheSimulation) {
    // Everything the command clears is first given a value other than its cleared one, so that
    // each check at the end can fail.
    cue->DesiredX.SetValue(0.4);
    cue->DesiredY.SetValue(-0.2);
    cue->Force.SetValue(0.3);
    cue->SetAngle(0.5);
    powerUps->LaserSightActive.SetValue(true);
    powerUps->MegaspinActive.SetValue(true);
    powerUps->PowerShotActive.SetValue(true);
    drag->CanDrag.SetValue(true);
    drag->DisplayIndicator.SetValue(true);
    input->SetIsEnabled(true);
    state->TableState = TableStates::CueAnimation;

    // Records the order of events, which the final values alone could not show.
    std::vector<std::string> trace;
    listeners += cue->AngleChanged.Subscribe([&] { trace.push_back("angle"); });
    listeners += Signal<SimulationStartSignal>()->AddListener([&] {
        trace.push_back(state->TableState == TableStates::Simulation ? "start in simulation"
                                                                     : "start");
    });
    listeners += Signal<MoveEndSignal>()->AddListener([&] { trace.push_back("move end"); });
    // A listener of the signal still sees the shot's force (the table sounds rely on it).
    listeners += Signal<AfterShootSignal>()->AddListener(
        [&] { trace.push_back("force " + std::to_string(cue->Force.Value())); });
    Signal<AfterShootSignal>()->Dispatch();

    // The force is still 0.3 for a listener of the signal, so the clearing runs after it. The
    // state is already Simulation when the start is announced, and the move ends last.
    EXPECT_EQ(trace, (std::vector<std::string>{"force 0.300000", "angle", "start in simulation",
                                               "move end"}));
    EXPECT_EQ(cue->Force.Value(), 0.0);
    EXPECT_EQ(cue->Angle(), 0.0);
    EXPECT_EQ(cue->DesiredX.Value(), 0.0);
    EXPECT_EQ(cue->DesiredY.Value(), 0.0);
    // HitX is not written in this test; it has to be zero together with the desired hit.
    EXPECT_EQ(cue->HitX.Value(), 0.0);
    EXPECT_FALSE(powerUps->LaserSightActive.Value());
    EXPECT_FALSE(powerUps->MegaspinActive.Value());
    EXPECT_FALSE(powerUps->PowerShotActive.Value());
    EXPECT_FALSE(drag->CanDrag.Value());
    EXPECT_FALSE(drag->DisplayIndicator.Value());
    EXPECT_FALSE(input->IsEnabled());
    EXPECT_EQ(state->TableState, TableStates::Simulation);
    // No frame has run yet, so the simulation is started but still waiting for its steps.
    EXPECT_TRUE(physics->HasPendingSimulation());
}

TEST_F(ShotCommandsTest, AMissingLibraryEndsTheShotAndTheFrameAndLeavesTheTableAsItWas) {
    std::vector<std::optional<std::string>> shots;
    listeners += Signal<ShootSignal>()->AddListener(
        [&](const std::optional<std::string>& text) { shots.push_back(text); });
    // From here on the scripted library behaves as if its functions could not be found.
    root.physics->missingEntryPoints = true;
    baize::testing::LogCapture log;
    Signal<MakeShootSignal>()->Dispatch();
    EXPECT_TRUE(log.Contains("no entry point named strike")) << log.Text();
    EXPECT_EQ(state->TableState, TableStates::Move);
    // A strike that failed has no text to report, so ShootSignal must stay silent.
    EXPECT_TRUE(shots.empty());

    // The stepping of a frame likewise.
    auto& updater = view->Object().AddComponent<SimulationUpdater>();
    // The fixture's clock stands still at 0, and the stepping needs time that passes between the
    // frames.
    physics->SetClock({});  // the engine's real time
    physics->StartSimulation();
    state->TableState = TableStates::Simulation;
    // Drops the message about the strike, so that the next check sees only what the stepping logs.
    log.Clear();
    engine::HeadlessDriver driver(root.engine);
    driver.RunFrames(2);
    EXPECT_TRUE(log.Contains("no entry point named simulate_step")) << log.Text();
    EXPECT_EQ(state->TableState, TableStates::Simulation);
    // The failed step ends that frame's work only; the updater stays registered for the next one.
    EXPECT_TRUE(updater.Registered());
}

// Whose turn it is, the state of the table, and whether the enable signal may then open the input.
struct InputCase {
    bool myTurn;
    TableStates state;
    bool expected;
};

TEST_F(ShotCommandsTest, TableInputOpensOnlyOnTheOwnTurnOutsideTheSimulation) {
    // The own turn is needed in each case, and the simulation blocks the input even then. The cue
    // animation and a drag do not block it.
    const InputCase cases[] = {
        {true, TableStates::Move, true},   {true, TableStates::CueAnimation, true},
        {true, TableStates::Drag, true},   {true, TableStates::Simulation, false},
        {false, TableStates::Move, false}, {false, TableStates::Simulation, false},
    };
    // Both signals come from the root's injector and not the table's, so this also shows that the
    // table listens to the root.
    auto enable = root.Injector().Get<core::EnableTableInputSignal>();
    auto disable = root.Injector().Get<core::DisableTableInputSignal>();
    for (const auto& c : cases) {
        input->SetIsEnabled(false);
        // The 5 stands for any player other than the local one.
        table->PlayerTurnID.SetValue(c.myTurn ? support::TableRoot::kLocalPlayerId : 5);
        state->TableState = c.state;
        enable->Dispatch();
        EXPECT_EQ(input->IsEnabled(), c.expected)
            << "my turn " << c.myTurn << ", state " << static_cast<int>(c.state);
        // Closing has no condition: it works in each of the listed states and turns.
        disable->Dispatch();
        EXPECT_FALSE(input->IsEnabled());
    }
}

TEST_F(ShotCommandsTest, NineBallHidesTheNextBallOnceTheShotRuns) {
    // The eight-ball table from SetUp has to go before another opens. Open then refreshes the view
    // and the models, which would otherwise still belong to the destroyed table.
    view->Object().GetScene().DestroyImmediate(view->Object());
    Open(RealGameTypes::Billiard9);
    table->TargetedBall.SetValue(3);
    int simulationStarts = 0;
    listeners += Signal<SimulationStartSignal>()->AddListener([&] { ++simulationStarts; });
    Signal<AfterShootSignal>()->Dispatch();
    EXPECT_EQ(table->TargetedBall.Value(), -1);
    // One start shows that the nine-ball step runs in addition to the shared command, neither
    // replacing it nor running it twice.
    EXPECT_EQ(simulationStarts, 1) << "after the shared after-shot command";
}

}  // namespace
}  // namespace baize::table
