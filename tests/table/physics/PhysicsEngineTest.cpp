/*
 * Runs the physics engine against a scripted library and a hand-set clock, so that each library
 * call and each signal can be compared exactly. A test changes ball state or installs a step hook
 * on the fake, moves the clock and calls the engine. SimulateStep first checkpoints the balls,
 * then steps the library while a simulation is pending, and last compares the balls with the
 * checkpoint to fire signals. The fixture's listeners turn those signals into strings in one
 * shared trace, while the fake keeps its own list of calls, so the order on both sides can be
 * checked.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "inject/Context.h"
#include "inject/Injector.h"
#include "table/TableTestSupport.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using core::RealGameTypes;
using support::FakePhysicsLibrary;
using support::MemoryAssets;

// A physics engine on the scripted library, its signals recorded into one trace.
class PhysicsEngineTest : public ::testing::Test {
protected:
    // The bindings are made before the engine is created from the injector, and the listeners are
    // attached last, to the signals the finished engine holds.
    void SetUp() override {
        root.Start();
        auto& injector = root.GetInjector();
        injector.BindSingleton<SimulationStartSignal>();
        injector.BindSingleton<SimulationStopSignal>();
        injector.BindSingleton<BallEliminatedSignal>();
        injector.BindSingleton<TableInitializedSignal>();
        injector.BindSingleton<BallColidedSignal>();
        injector.BindValue<core::IAssetsRepository>(assets);
        injector.BindValue<IPhysicsLibrary>(physics);
        engine = injector.Create<PhysicsEngine>();
        // The clock reads the fixture's field at each call, so a test moves time simply by
        // assigning to it. Times are in milliseconds.
        engine->SetClock([this] { return now; });

        // The pending flag is read inside the listener, which records whether stepping was already
        // armed at the moment the start was announced.
        listeners += engine->SimulationStartSignal->AddListener([this] {
            trace.push_back(std::string("start pending=") +
                            (engine->HasPendingSimulation() ? "1" : "0"));
        });
        listeners += engine->SimulationStopSignal->AddListener([this] { trace.push_back("stop"); });
        listeners += engine->TableInitializedSignal->AddListener(
            [this] { trace.push_back("initialized " + std::to_string(engine->Balls.size())); });
        listeners += engine->BallEliminatedSignal->AddListener(
            [this](int id) { trace.push_back("eliminated " + std::to_string(id)); });
        listeners += engine->BallColidedSignal->AddListener([this](BallCollisionSignalData hit) {
            // Indexed by the numeric value of the collision type, so the order of these names must
            // follow the order of the enum: 0 ball, 1 band, 2 pocket.
            static const char* kinds[] = {"ball", "band", "pocket"};
            trace.push_back(std::string(kinds[static_cast<int>(hit.CollisionType)]) + " " +
                            std::to_string(hit.Ball->Id));
        });
    }

    // A table of `count` balls, set up and with the calls so far forgotten.
    void Table(int count) {
        // InitializeTable appends to the engine's balls instead of replacing them, so a test that
        // called this twice would hold both sets.
        physics->SetBallCount(count);
        engine->InitializeTable();
        physics->ClearCalls();
        trace.clear();
    }

    // Starts a simulation at `now`, with the calls so far forgotten.
    void Start() {
        // The start is taken from the current clock value, so set the time before calling this.
        // Clearing the step list lets a test compare only the step numbers of the new shot.
        engine->StartSimulation();
        physics->ClearCalls();
        physics->steps.clear();
        trace.clear();
    }

    inject::Context root;
    std::shared_ptr<FakePhysicsLibrary> physics = std::make_shared<FakePhysicsLibrary>();
    std::shared_ptr<MemoryAssets> assets = std::make_shared<MemoryAssets>();
    std::shared_ptr<PhysicsEngine> engine;
    double now = 1000.0;
    std::vector<std::string> trace;
    // Declared last and therefore destroyed first, so the connections go before the trace and the
    // engine that the listeners use.
    engine::ConnectionSet listeners;
};

// One row of the step count table. An argument of zero or less asks for a count derived from the
// elapsed time; a positive one is the count itself.
struct StepCase {
    int argument;
    double elapsedMs;
    int expectedSteps;
};

// The derived count is elapsed milliseconds times 1020 / 1000, rounded to the nearest whole number
// with halves going to the even one. For 16.7 ms that is 17.034, so 17 steps. A negative result,
// as from -5 ms, runs no step at all.
TEST_F(PhysicsEngineTest, StepsPerCallFollowTheElapsedRealTime) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const StepCase cases[] = {
        {-1, 25.0, 26},  // 25.5 rounds to the even 26
        {-1, 75.0, 76},  // 76.5 rounds to the even 76
        {-1, 16.7, 17},  // 60 frames per second
        {0, 33.3, 34},   // 30 frames per second; 0 also derives from the clock
        {-1, -5.0, 0},   // a clock that went back
        {-1, nan, 0},    // not a number: the lowest 32-bit value, so no step
        {-1, 3e9, 0},    // beyond 32 bits likewise
        {4, 1000.0, 4},  // a positive count is used as given
    };
    Table(2);
    for (const auto& c : cases) {
        // Each row goes back to the same start time before starting, so that its elapsed time is
        // measured from its own start and not from the row before.
        now = 1000.0;
        Start();
        now = 1000.0 + c.elapsedMs;
        engine->SimulateStep(c.argument);
        EXPECT_EQ(static_cast<int>(physics->steps.size()), c.expectedSteps)
            << "argument " << c.argument << ", elapsed " << c.elapsedMs;
    }
    // The same rounding checked on the function itself, without a table. Infinity gives the lowest
    // int, which as a negative count means no steps.
    EXPECT_EQ(PhysicsEngine::StepsForElapsed(25.0, 1020), 26);
    EXPECT_EQ(PhysicsEngine::StepsForElapsed(75.0, 1020), 76);
    EXPECT_EQ(PhysicsEngine::StepsForElapsed(std::numeric_limits<double>::infinity(), 1020),
              std::numeric_limits<int>::min());
}

// The library is handed a running step number, not one that begins again each frame. Five steps
// and then three give 0 to 7, and only a new start returns the number to 0.
TEST_F(PhysicsEngineTest, StepNumbersCountOnAcrossFramesAndRestartWithTheNextShot) {
    Table(1);
    Start();
    now += 5.0;  // 5.1 steps: 5
    engine->SimulateStep(-1);
    now += 3.0;  // 3.06: 3
    engine->SimulateStep(-1);
    EXPECT_EQ(physics->steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    // The step hook returning true is the library reporting rest. Steps 0 to 7 are already done,
    // so the single step of the next frame is number 8 and ends the simulation.
    physics->onStep = [](int step) { return step == 8; };
    now += 1.0;
    engine->SimulateStep(-1);  // 1.02 steps: the last one
    EXPECT_FALSE(engine->HasPendingSimulation());

    Start();
    // The hook is removed so that no step of the second shot reports rest. 2 ms is 2.04 steps,
    // giving 0 and 1.
    physics->onStep = nullptr;
    now += 2.0;
    engine->SimulateStep(-1);
    EXPECT_EQ(physics->steps, (std::vector<int>{0, 1}));
}

// Without a started simulation even a positive step count is ignored. The ball reads still happen,
// and the timestamp still moves to the current time.
TEST_F(PhysicsEngineTest, IdleCallCheckpointsAndMovesTheTimestampButStepsNothing) {
    Table(2);
    now = 4321.5;
    engine->SimulateStep(5);
    EXPECT_EQ(physics->Count("simulate_step"), 0);
    EXPECT_EQ(engine->LastSimTimestamp(), 4321.5);
    // The two passes read in different orders: the checkpoint asks for elimination first and the
    // hole area last, while the checks begin with the hole area. The order of the checks is also
    // the order in which one ball's signals fire.
    EXPECT_EQ(physics->calls,
              (std::vector<std::string>{
                  // checkpoint of each ball
                  "is_eliminated 0", "ball_get_hit_ball_count 0", "ball_get_hit_band_count 0",
                  "is_in_hole_area 0", "is_eliminated 1", "ball_get_hit_ball_count 1",
                  "ball_get_hit_band_count 1", "is_in_hole_area 1",
                  // the four checks of each ball
                  "is_in_hole_area 0", "is_eliminated 0", "ball_get_hit_ball_count 0",
                  "ball_get_hit_band_count 0", "is_in_hole_area 1", "is_eliminated 1",
                  "ball_get_hit_ball_count 1", "ball_get_hit_band_count 1"}));
    EXPECT_TRUE(trace.empty());
}

// 16.7 ms would allow 17 steps, but the step numbered 2 reports rest, so the loop ends after
// three. The stop signal fires inside the stepping, while ball events wait for the comparison
// after it. That is why "stop" precedes a contact made one step earlier.
TEST_F(PhysicsEngineTest, RestOnTheThirdOfSeventeenStepsStopsOnceBeforeTheFramesBallEvents) {
    Table(2);
    Start();
    physics->onStep = [](int step) { return step == 2; };
    physics->afterStep = [this](int step) {
        if (step == 1) {
            ++physics->At(1).hitBallCount;
        }
    };
    now += 16.7;
    engine->SimulateStep(-1);

    EXPECT_EQ(physics->steps, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(physics->Count("stop_simulation"), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"stop", "ball 1"}));
    EXPECT_FALSE(engine->HasPendingSimulation());

    // Later calls while the table still waits in Simulation step nothing and find nothing.
    physics->ClearCalls();
    // Only the trace and the call list are emptied; the simulation is not started again. The hook
    // is still in place but is not reached, since nothing is pending.
    trace.clear();
    now += 16.7;
    engine->SimulateStep(-1);
    EXPECT_EQ(physics->Count("simulate_step"), 0);
    EXPECT_EQ(physics->Count("stop_simulation"), 0);
    EXPECT_TRUE(trace.empty());
}

// Starting must replace the timestamp left by the idle call. Measured from 500 to 525 the frame is
// 25.5 steps, rounded to 26; measured from 100 it would be 433.5, rounded to 434.
TEST_F(PhysicsEngineTest, FirstStepsAfterTheStartMeasureFromTheStart) {
    Table(1);
    now = 100.0;
    engine->SimulateStep(1);  // an idle call long before the shot
    now = 500.0;
    // Called directly and not through the Start helper, which would clear the trace that the next
    // check reads.
    engine->StartSimulation();
    EXPECT_EQ(trace, (std::vector<std::string>{"start pending=0"}))
        << "the start is announced before the stepping is armed";
    EXPECT_TRUE(engine->HasPendingSimulation());
    now = 525.0;
    engine->SimulateStep(-1);
    EXPECT_EQ(physics->steps.size(), 26u);
}

// The count is the loop condition, asked again before each id: 16 times with a ball to add and
// once more to end, 17 in all. A second call adds another 16 balls to the list, making 32.
TEST_F(PhysicsEngineTest, InitializeTableAsksTheCountBeforeEveryIdAndKeepsEarlierBalls) {
    physics->SetBallCount(16);
    engine->InitializeTable();
    ASSERT_EQ(engine->Balls.size(), 16u);
    for (int id = 0; id < 16; ++id) {
        EXPECT_EQ(engine->Balls[static_cast<size_t>(id)]->Id, id);
    }
    EXPECT_EQ(physics->Count("GetBallsCount"), 17);
    EXPECT_EQ(trace, (std::vector<std::string>{"initialized 16"}));

    engine->InitializeTable();
    EXPECT_EQ(engine->Balls.size(), 32u);
}

// Expected library arguments for one game type. Each vector holds the game type number, the table
// sub-type and the mode, where the mode is 2 for practice and 1 for online.
struct SetUpCase {
    RealGameTypes type;
    const char* layout;
    std::vector<int> training;  // init_table of the practice table
    std::vector<int> online;    // init_table of the online table
};

// The practice and online numbers of a game are not interchangeable: Sinuca is 6 in practice but 5
// online, and SnookerSix is 7 in practice but shares 4 with Snooker online. Several games have no
// layout of their own and start from the pool8 one.
TEST_F(PhysicsEngineTest, SetUpTellsTheLibraryGameSubTypeAndModeAndLoadsTheLayout) {
    const SetUpCase cases[] = {
        {RealGameTypes::Billiard8, "TableDescription/pool8_training", {0, 0, 2}, {0, 0, 1}},
        {RealGameTypes::Billiard8UK, "TableDescription/blackball_training", {1, 0, 2}, {1, 0, 1}},
        {RealGameTypes::Billiard9, "TableDescription/pool9_training", {2, 0, 2}, {2, 0, 1}},
        {RealGameTypes::Billiard14, "TableDescription/pool8_training", {3, 0, 2}, {3, 0, 1}},
        {RealGameTypes::Snooker, "TableDescription/snooker_training", {4, 1, 2}, {4, 1, 1}},
        {RealGameTypes::SnookerExpert, "TableDescription/pool8_training", {5, 3, 2}, {4, 3, 1}},
        {RealGameTypes::Sinuca, "TableDescription/pool8_training", {6, 0, 2}, {5, 0, 1}},
        {RealGameTypes::SnookerSix, "TableDescription/pool8_training", {7, 1, 2}, {4, 1, 1}},
    };
    // Each asset's text contains its own name, so the text that reaches the library shows which
    // layout was loaded.
    for (const char* name :
         {"TableDescription/pool8_training", "TableDescription/blackball_training",
          "TableDescription/pool9_training", "TableDescription/snooker_training"}) {
        assets->texts[name] = std::string("layout of ") + name;
    }
    physics->SetBallCount(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        physics->ClearCalls();
        engine->InitTrainingMode(c.type);
        EXPECT_EQ(physics->initTable, c.training);
        EXPECT_EQ(physics->lastLayout, std::string("layout of ") + c.layout);
        ASSERT_GE(physics->calls.size(), 3u);
        // The table has to exist before balls are placed on it, and the balls are counted only
        // after both calls.
        EXPECT_EQ(physics->calls[0], "init_table");
        EXPECT_EQ(physics->calls[1], "set_ball_positions");
        EXPECT_EQ(physics->calls[2], "GetBallsCount");

        physics->ClearCalls();
        // Online play takes its layout from the caller, so the text must arrive as given and not
        // come from the assets.
        engine->InitGameMode(c.type, std::string(R"({"balls":[]})"));
        EXPECT_EQ(physics->initTable, c.online);
        EXPECT_EQ(physics->lastLayout, R"({"balls":[]})");
        EXPECT_EQ(physics->calls[1], "set_ball_positions");
    }
}

// The layout is read before the first library call. A missing one therefore raises with its name
// while the library, the ball list and the signals are still as they were.
TEST_F(PhysicsEngineTest, MissingStartLayoutIsNamedAndLeavesTheLibraryUntouched) {
    physics->SetBallCount(10);
    try {
        engine->InitTrainingMode(RealGameTypes::Billiard9);
        FAIL() << "a missing layout must raise";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("TableDescription/pool9_training"),
                  std::string::npos);
    }
    EXPECT_TRUE(physics->calls.empty());
    EXPECT_TRUE(engine->Balls.empty());
    EXPECT_TRUE(trace.empty());
}

// Both forms of strike must take the checkpoint after the library call, reading all four values of
// every ball. The returned text is handed on unparsed, and an absent text stays absent.
TEST_F(PhysicsEngineTest, BothStrikesCheckpointEveryBallAndPassTheTextOnAsItCame) {
    Table(2);
    // A counter already up at the strike is not an event of the first frame.
    physics->At(1).hitBandCount = 4;
    auto text = engine->Strike(-0.5, 0.1, -0.2, 0.3, 0.25, 0.3, 0, 7, 9);
    EXPECT_EQ(text, R"({"hit":1})");
    ASSERT_TRUE(physics->lastStrike);
    EXPECT_EQ(physics->lastStrike->alpha, -0.5);
    EXPECT_EQ(physics->lastStrike->gameId, 7);
    EXPECT_EQ(physics->lastStrike->gameMoveId, 9);
    const std::vector<std::string> checkpointed = {"strike",
                                                   "is_eliminated 0",
                                                   "ball_get_hit_ball_count 0",
                                                   "ball_get_hit_band_count 0",
                                                   "is_in_hole_area 0",
                                                   "is_eliminated 1",
                                                   "ball_get_hit_ball_count 1",
                                                   "ball_get_hit_band_count 1",
                                                   "is_in_hole_area 1"};
    EXPECT_EQ(physics->calls, checkpointed);

    physics->strikeText.reset();
    EXPECT_EQ(engine->Strike(0, 0, 0, 0, 0, 0, 0, 0, 0), std::nullopt);

    physics->ClearCalls();
    engine->Strike(std::optional<std::string_view>(R"({"hit":1,"alpha":2})"));
    EXPECT_EQ(physics->lastRawStrike, R"({"hit":1,"alpha":2})");
    // The raw strike differs from the other one only in its first call; the checkpoint that
    // follows is the same.
    auto replayed = checkpointed;
    replayed[0] = "strike_raw";
    EXPECT_EQ(physics->calls, replayed);

    // One step runs and changes nothing. The band count of 4 was there before the frame, so it
    // must not be reported as a new contact.
    Start();
    now += 1.0;
    engine->SimulateStep(-1);
    EXPECT_TRUE(trace.empty());
}

// Signals come ball by ball in id order, and for one ball in the order pocket, eliminated, ball,
// band. Counters are compared for change and not by amount, so three contacts in a frame give one
// event.
TEST_F(PhysicsEngineTest, BallEventsOfOneFrameComeOncePerKindInTheirOrder) {
    Table(4);
    physics->At(2).eliminated = true;  // out before the shot: no second event
    Start();
    physics->afterStep = [this](int step) {
        auto& potted = physics->At(3);
        auto& busy = physics->At(1);
        // Everything happens in the first of the frame's three steps. The later steps leave the
        // values alone, and the comparison after stepping still finds the change.
        if (step == 0) {
            potted.hitBallCount += 1;
            potted.hitBandCount += 1;
            potted.inHoleArea = true;
            potted.eliminated = true;
            busy.hitBallCount += 3;  // three contacts in one frame
        }
    };
    now += 3.0;
    engine->SimulateStep(-1);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"ball 1", "pocket 3", "eliminated 3", "ball 3", "band 3"}));

    // The next frame starts from a new checkpoint: nothing changed, nothing reported.
    trace.clear();
    now += 3.0;
    engine->SimulateStep(-1);
    EXPECT_TRUE(trace.empty());
}

// The engine must not parse, normalise or replace texts on their way to or from the library. An
// absent text has to remain distinguishable from an empty one.
TEST_F(PhysicsEngineTest, LibraryAccessPassesTextsThroughUnchanged) {
    physics->lastLayout = std::nullopt;
    EXPECT_EQ(engine->GetBallPositions(), std::nullopt) << "an absent text stays absent";
    engine->SetBallPositions(std::string(R"({"balls":[{"under_table":1}]})"));
    EXPECT_EQ(engine->GetBallPositions(), R"({"balls":[{"under_table":1}]})");
    EXPECT_EQ(engine->GetBallLogic(), R"({"first_hit":-1})");
    EXPECT_EQ(engine->AddExternalParams(std::nullopt, 1, 2), std::nullopt);
    EXPECT_EQ(engine->GetWorldScale(), 1.0);
}

// Position, impulse and orientation are read from the library on request, so changes made on the
// fake show at once. The raw position text is the exception: the model stores it whenever the ball
// is placed.
TEST_F(PhysicsEngineTest, BallModelReadsTheLibraryAndKeepsOnlyItsRawPosition) {
    Table(3);
    auto ball = engine->Balls[2];
    EXPECT_EQ(ball->RawPosition(), "{}") << "a ball never placed sends the empty object";

    physics->At(2).orientation = 0.1;  // 0.1 is not a float: the read is narrowed
    EXPECT_EQ(ball->GetOrientationComponent(1, 2), 0.1f);
    physics->At(2).x = 0.25;
    physics->At(2).impulse = 0.5;
    EXPECT_EQ(ball->X(), 0.25);
    EXPECT_EQ(ball->CollisionImpulse(), 0.5);

    ball->SetPosition(0.5f, -0.25f);
    // The stored text is the one the library returned for the placement, not one built from the
    // coordinates.
    EXPECT_EQ(ball->RawPosition(), R"({"ball_id":2})");
    EXPECT_EQ(physics->At(2).y, -0.25);

    physics->ClearCalls();
    ball->SetRawPosition(std::string(R"({"ball_id":2,"x":1,"y":0})"));
    EXPECT_EQ(ball->RawPosition(), R"({"ball_id":2,"x":1,"y":0})");
    EXPECT_EQ(physics->lastRawPosition, R"({"ball_id":2,"x":1,"y":0})");
    // An absent text is passed to the library as absent, and does not turn into the empty object.
    ball->SetRawPosition(std::nullopt);
    EXPECT_EQ(physics->lastRawPosition, std::nullopt);
}

}  // namespace
}  // namespace baize::table
