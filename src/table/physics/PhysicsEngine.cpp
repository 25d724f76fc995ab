/*
 * Drives the physics library for one table and reports what happens as signals. An Init method
 * sets up the library's table and layout, then creates the ball models; a strike follows,
 * StartSimulation resets the clock and step counter, and repeated SimulateStep calls advance the
 * run until the library says it has finished. Around each batch of steps the balls are
 * checkpointed and then checked, and their findings come back through BallHit and BallEliminated.
 * The engine must be owned by a shared_ptr before balls are created, since they keep a weak
 * reference to it.
 */
#include "table/physics/PhysicsEngine.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/assets/IAssetsRepository.h"
#include "core/types/GameTypesHelper.h"
#include "engine/loop/Engine.h"
#include "inject/Injector.h"
#include "table/physics/BallModel.h"
#include "table/physics/NativePhysicsLibrary.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

using core::RealGameTypes;

namespace {

// Training game mode and online game mode, as the library is told them.
constexpr int kOnlineMode = 1;
constexpr int kTrainingMode = 2;

}  // namespace

PhysicsEngine::PhysicsEngine() : library_(std::make_shared<NativePhysicsLibrary>()) {}

PhysicsEngine::~PhysicsEngine() = default;

void PhysicsEngine::Inject(inject::Injector& injector) {
    // The table:: prefix is needed because inside the class the bare name means the member, not
    // the signal type.
    SimulationStartSignal = injector.Get<table::SimulationStartSignal>();
    SimulationStopSignal = injector.Get<table::SimulationStopSignal>();
    BallEliminatedSignal = injector.Get<table::BallEliminatedSignal>();
    TableInitializedSignal = injector.Get<table::TableInitializedSignal>();
    BallColidedSignal = injector.Get<table::BallColidedSignal>();
    Assets = injector.TryGet<core::IAssetsRepository>();
    // Without a binding the present library stays, be it the native one or one given to
    // SetLibrary.
    if (auto library = injector.TryGet<IPhysicsLibrary>()) {
        library_ = std::move(library);
    }
    engine_ = injector.TryGet<engine::Engine>();
}

void PhysicsEngine::SetLibrary(std::shared_ptr<IPhysicsLibrary> library) {
    // Null switches back to the native library, so library_ is never left empty here.
    library_ = library ? std::move(library) : std::make_shared<NativePhysicsLibrary>();
}

GameSubTypes PhysicsEngine::GetSubType(RealGameTypes type) {
    switch (type) {
    case RealGameTypes::Snooker:
    case RealGameTypes::SnookerSix:
        return GameSubTypes::Table9;
    case RealGameTypes::SnookerExpert:
        return GameSubTypes::Table9Snooker;
    default:
        return GameSubTypes::Table7;
    }
}

std::string PhysicsEngine::GetNameDescriptionStartBallPosition(RealGameTypes type) {
    switch (type) {
    case RealGameTypes::Billiard8UK:
        return "TableDescription/blackball_training";
    case RealGameTypes::Billiard9:
        return "TableDescription/pool9_training";
    case RealGameTypes::Snooker:
        return "TableDescription/snooker_training";
    default:
        return "TableDescription/pool8_training";
    }
}

void PhysicsEngine::InitGameMode(RealGameTypes type,
                                 std::optional<std::string_view> tableDescription) {
    // Both enums reach the library as plain numbers, for example 3 for Table9Snooker, so their
    // values must not be renumbered.
    library_->init_table(static_cast<int>(core::GameTypesHelper::ConvertToGameType(type)),
                         static_cast<int>(GetSubType(type)), kOnlineMode);
    library_->set_ball_positions(tableDescription);
    InitializeTable();
}

void PhysicsEngine::InitTrainingMode(RealGameTypes type) {
    // Read first: a missing layout must leave the library's table as it was.
    const std::string layout = StartPosition(type);
    library_->init_table(static_cast<int>(type), static_cast<int>(GetSubType(type)), kTrainingMode);
    library_->set_ball_positions(layout);
    InitializeTable();
}

void PhysicsEngine::InitializeTable() {
    // The count is read after the layout was set, and ids run from 0 to count - 1.
    for (int id = 0; id < library_->GetBallsCount(); ++id) {
        Balls.push_back(BallModel::GetFromId(id, *this));
    }
    // Dispatched last, so that listeners find the ball models in place.
    TableInitializedSignal->Dispatch();
}

std::string PhysicsEngine::StartPosition(RealGameTypes type) {
    const std::string name = GetNameDescriptionStartBallPosition(type);
    std::shared_ptr<core::TextAsset> asset;
    // Having no asset repository ends in the same error as a missing layout.
    if (Assets) {
        asset = Assets->GetByName<core::TextAsset>(name);
    }
    if (!asset) {
        throw std::runtime_error("The start layout '" + name + "' is missing");
    }
    return asset->text;
}

void PhysicsEngine::Reset(RealGameTypes type) {
    // The layout is read before the library is called, so an error leaves the table untouched. The
    // ball models are kept and no signal is sent.
    library_->set_ball_positions(StartPosition(type));
}

std::optional<std::string> PhysicsEngine::Strike(double alpha, double angle, double x, double y,
                                                 double force, double spinForce, int ballId,
                                                 int game_id, int game_move_id) {
    auto text =
        library_->strike(alpha, angle, x, y, force, spinForce, ballId, game_id, game_move_id);
    // Taken after the strike, so the baseline is the state in which the strike left the balls.
    CheckpointBalls();
    return text;
}

void PhysicsEngine::Strike(std::optional<std::string_view> strikeData) {
    library_->strike_raw(strikeData);
    CheckpointBalls();
}

void PhysicsEngine::StartSimulation() {
    SimulationStartSignal->Dispatch();
    hasPendingSimulation = true;
    // Counts time from here; otherwise the first SimulateStep would also make up for the idle time
    // before the shot.
    lastSimTimestamp = Now();
    currentSimulationStep = 0;
}

// At a rate of 1020, 16 ms give 16.32 and so 16 steps; 25 ms give 25.5, rounded to 26, while 75 ms
// give 76.5, rounded to 76.
int PhysicsEngine::StepsForElapsed(double elapsedMilliseconds, std::uint32_t rate) {
    // The default rounding mode rounds half to even.
    const double steps = std::nearbyint(elapsedMilliseconds * rate / 1000.0);
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    // Checked before the cast, because converting an out-of-range double to int is undefined
    // behaviour. The negative result makes the stepping loop run zero times.
    if (!std::isfinite(steps) || steps < kMin || steps > kMax) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(steps);
}

void PhysicsEngine::SimulateStep(int steps) {
    if (steps <= 0) {
        const double now = Now();
        // With no earlier timestamp the elapsed time is 0, which yields no steps.
        const double elapsed = lastSimTimestamp ? now - *lastSimTimestamp : 0.0;
        steps = StepsForElapsed(elapsed, SimRate);
    }
    lastSimTimestamp = Now();
    // The baseline for the checks below. They run once per call, not per step, so several cushion
    // hits of one ball within a batch give one Band event.
    CheckpointBalls();
    for (int i = 0; i < steps && hasPendingSimulation; ++i) {
        const int n = currentSimulationStep++;
        const bool finished = library_->simulate_step(n);
        // Cleared before StopSimulation, so stop listeners already see that nothing is pending.
        hasPendingSimulation = !finished;
        if (finished) {
            StopSimulation();
            // Leaves the loop even if a stop listener has started a new simulation. The checks
            // below still run, so events of the last batch arrive after the stop signal.
            break;
        }
    }
    // A copy: a listener may set a new table up meanwhile.
    const auto balls = Balls;
    for (const auto& ball : balls) {
        ball->CheckIsHoleArea();
        ball->CheckEliminated();
        ball->CheckForHitBallEvent();
        ball->CheckForBandHitEvent();
    }
}

void PhysicsEngine::StopSimulation() {
    library_->stop_simulation();
    SimulationStopSignal->Dispatch();
}

void PhysicsEngine::BallHit(std::shared_ptr<BallModel> ball, CollisionTypes collisionType) {
    // Carries the model itself, so a listener can read the impulse from the ball during the
    // dispatch.
    BallColidedSignal->Dispatch(BallCollisionSignalData{std::move(ball), collisionType});
}

void PhysicsEngine::BallEliminated(int ballId) {
    BallEliminatedSignal->Dispatch(ballId);
}

void PhysicsEngine::SetBallPositions(std::optional<std::string_view> data) {
    library_->set_ball_positions(data);
}

std::optional<std::string> PhysicsEngine::GetBallPositions() {
    return library_->get_ball_positions();
}

std::optional<std::string> PhysicsEngine::GetBallLogic() {
    return library_->get_ball_logic();
}

double PhysicsEngine::GetWorldScale() {
    return library_->get_world_scale();
}

std::optional<std::string> PhysicsEngine::AddExternalParams(std::optional<std::string_view> data,
                                                            int game_id, int game_move_id) {
    return library_->add_external_params(data, game_id, game_move_id);
}

// Sources are tried in order: the set clock, the injected or current engine, then the steady
// clock. Their zero points may differ, so only differences between readings of one source mean
// anything.
double PhysicsEngine::Now() const {
    if (clock_) {
        return clock_();
    }
    if (engine::Engine* engine = engine_ ? engine_.get() : engine::Engine::Current()) {
        return engine->GetTime().UnscaledTimeSeconds() * 1000.0;
    }
    using Ms = std::chrono::duration<double, std::milli>;
    return Ms(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void PhysicsEngine::CheckpointBalls() {
    // Checkpointing sends no signals, so Balls is walked directly, without the copy SimulateStep
    // makes for its checks.
    for (const auto& ball : Balls) {
        ball->SetCheckpoint();
    }
}

}  // namespace baize::table
