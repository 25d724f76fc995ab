#pragma once

#include <map>
#include <memory>
#include <vector>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/Lifetime.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"
#include "engine/tween/Tween.h"

namespace baize::core {
class AppStateModel;
}
namespace baize::engine {
class SceneObject;
}

namespace baize::table {

class BallController;
class BallModel;
class BallPocketedSignal;
class BallsCollection;
class InputController;
class InputEnabledModel;
class MoveBallToRailSignal;
class MoveBallToTableSignal;
class PhysicsEngine;
class ResetSignal;
class ReturnBallToTableSignal;

// The rail beside the table: potted balls roll along it to the next free place at its end, at
// least 0.4 s apart, and queue there in potting order. On the practice table a tap on a rail ball
// puts it back on the table.
class RailController : public engine::Cloneable<RailController, common::InjectedBehaviour>,
                       public common::IPoolableBehaviour {
public:
    static constexpr float kEntrySpacing = 0.4f;
    static constexpr float kSecondsPerUnit = 0.5f;
    static constexpr float kSpacingFactor = 0.9f;
    static constexpr float kSpinSeconds = 1.0f;

    RailController() = default;
    RailController(const RailController& other)
        : Cloneable(other), pathPoints(other.pathPoints), railEndPosition(other.railEndPosition) {}

    std::shared_ptr<table::PhysicsEngine> PhysicsEngine;
    std::shared_ptr<table::BallsCollection> BallsCollection;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<BallPocketedSignal> BallPocketed;
    std::shared_ptr<MoveBallToTableSignal> MoveBallToTable;
    std::shared_ptr<MoveBallToRailSignal> MoveBallToRail;
    std::shared_ptr<table::ResetSignal> ResetSignal;
    std::shared_ptr<ReturnBallToTableSignal> ReturnBallToTable;

    // The rail's path, the first point being the entry.
    std::vector<engine::Ref<engine::SceneObject>> pathPoints;
    // Where the first ball on the rail rests.
    engine::Ref<engine::SceneObject> railEndPosition;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override;
    void OnReturnToPool() override;

    // Rail order, the first resting at the end.
    std::vector<BallController*> BallsOnRail() const;
    bool IsBallInRail(int id) const;
    float LastPocketedTime() const { return lastPocketedTime; }
    engine::Vector3 CalculateBallEndPosition(const BallController& view) const;
    // The path a ball entering now follows: every point but the last, then its rest position.
    std::vector<engine::Vector3> getPath(const BallController& view) const;
    static float getPathLength(const std::vector<engine::Vector3>& path);

private:
    void onBallPocketed(BallController& view);
    void onMoveBallToTable(const BallModel& model);
    void OnMoveBallToRail(const BallModel& model);
    void OnReset();
    void onBallPressed(InputController& input);

    void addBallToRail(BallController& view);
    void removeBallFromRail(BallController& view);
    void ReturnBallToRail(BallController& view);
    void AnimateEnterBall(BallController& view);
    void animateBallsMoving();
    void EnableBallInput(BallController& view);
    void DisableBallInput(const BallController& view);
    void Spin(BallController& view, engine::Tween move);
    bool IsTraining() const;
    float Now() const;

    std::vector<engine::Ref<BallController>> ballsOnRail;
    float lastPocketedTime = 0.0f;
    engine::NotCloned<std::map<const BallController*, engine::ConnectionSet>> taps_;
    engine::NotCloned<engine::ConnectionSet> signals_;
    // Ends the scheduled entries when the rail goes back to its pool.
    engine::NotCloned<std::shared_ptr<engine::Lifetime>> pooled_;
};

}  // namespace baize::table
