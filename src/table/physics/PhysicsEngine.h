#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/types/GameTypes.h"
#include "table/physics/CollisionTypes.h"
#include "table/physics/GameSubTypes.h"

namespace baize::core {
class IAssetsRepository;
}
namespace baize::engine {
class Engine;
}
namespace baize::inject {
class Injector;
}

namespace baize::table {

class BallColidedSignal;
class BallEliminatedSignal;
class BallModel;
class IPhysicsLibrary;
class SimulationStartSignal;
class SimulationStopSignal;
class TableInitializedSignal;

// The table's bridge to the physics library: sets up the library's table, creates the ball
// models, strikes, steps the simulation at SimRate steps per second of real time and turns the
// balls' changes into signals. One per table context. Library errors (PhysicsLibraryError) and a
// missing start layout reach the caller: they end the command or frame update that asked.
class PhysicsEngine : public std::enable_shared_from_this<PhysicsEngine> {
public:
    // Milliseconds of real time, read at each stepping call.
    using Clock = std::function<double()>;

    PhysicsEngine();
    ~PhysicsEngine();
    PhysicsEngine(const PhysicsEngine&) = delete;
    PhysicsEngine& operator=(const PhysicsEngine&) = delete;

    // The signals, the assets, and the library and engine clock where bound (the native library
    // and the current engine otherwise).
    void Inject(inject::Injector& injector);

    std::shared_ptr<table::SimulationStartSignal> SimulationStartSignal;
    std::shared_ptr<table::SimulationStopSignal> SimulationStopSignal;
    std::shared_ptr<table::BallEliminatedSignal> BallEliminatedSignal;
    std::shared_ptr<table::TableInitializedSignal> TableInitializedSignal;
    std::shared_ptr<table::BallColidedSignal> BallColidedSignal;
    std::shared_ptr<core::IAssetsRepository> Assets;

    // Index = ball id.
    std::vector<std::shared_ptr<BallModel>> Balls;
    const std::uint32_t SimRate = 1020;

    static GameSubTypes GetSubType(core::RealGameTypes type);
    static std::string GetNameDescriptionStartBallPosition(core::RealGameTypes type);

    // Online table: the game family's table with the server's layout.
    void InitGameMode(core::RealGameTypes type, std::optional<std::string_view> tableDescription);
    // Practice table: the packaged start layout of the variant.
    void InitTrainingMode(core::RealGameTypes type);
    void InitializeTable();
    // The start layout's text; an error naming the resource when it is missing.
    std::string StartPosition(core::RealGameTypes type);
    void Reset(core::RealGameTypes type);

    std::optional<std::string> Strike(double alpha, double angle, double x, double y, double force,
                                      double spinForce, int ballId, int game_id, int game_move_id);
    // Replays a received shot text.
    void Strike(std::optional<std::string_view> strikeData);

    void StartSimulation();
    // steps <= 0: as many as the real time since the previous call demands.
    void SimulateStep(int steps);
    void StopSimulation();
    void BallHit(std::shared_ptr<BallModel> ball, CollisionTypes collisionType);
    void BallEliminated(int ballId);

    void SetBallPositions(std::optional<std::string_view> data);
    std::optional<std::string> GetBallPositions();
    std::optional<std::string> GetBallLogic();
    double GetWorldScale();
    std::optional<std::string> AddExternalParams(std::optional<std::string_view> data, int game_id,
                                                 int game_move_id);

    // The step count one stepping call derives from elapsed milliseconds: elapsed x rate / 1000,
    // rounded half to even; INT32_MIN (no step) when that is not a finite 32-bit value.
    static int StepsForElapsed(double elapsedMilliseconds, std::uint32_t rate);

    bool HasPendingSimulation() const { return hasPendingSimulation; }
    // Real time of the previous stepping call (ms); none before the first.
    std::optional<double> LastSimTimestamp() const { return lastSimTimestamp; }
    int CurrentSimulationStep() const { return currentSimulationStep; }

    const std::shared_ptr<IPhysicsLibrary>& Library() const { return library_; }
    void SetLibrary(std::shared_ptr<IPhysicsLibrary> library);
    void SetClock(Clock clock) { clock_ = std::move(clock); }

private:
    double Now() const;
    void CheckpointBalls();

    bool hasPendingSimulation = false;
    std::optional<double> lastSimTimestamp;
    int currentSimulationStep = 0;

    std::shared_ptr<IPhysicsLibrary> library_;
    std::shared_ptr<engine::Engine> engine_;
    Clock clock_;
};

}  // namespace baize::table
