#pragma once

#include <memory>

#include "engine/event/Connection.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "inject/Signal.h"
#include "table/history/HistoryData.h"
#include "table/tutorial/TutorialActions.h"

namespace baize::engine {
class SceneObject;
}

namespace baize::table {

class CueModel;
class GhostBallCollidedSignal;
class GhostBandCollidedSignal;
class PhysicsEngine;
class ShootSignal;
class SimulationStartSignal;
class SimulationStopSignal;
class TapIndicator;

// The tutorial's primary pointer: pressed and released.
class TouchSignal : public inject::Signal<> {};

// Waits for the player to tap the marker: the press and the release must both be on it.
class TapAction : public TimedTutorialAction {
public:
    TapAction(std::shared_ptr<TouchSignal> touchUp, std::shared_ptr<TouchSignal> touchDown,
              engine::Ref<TapIndicator> marker)
        : touchUp_(std::move(touchUp)), touchDown_(std::move(touchDown)), marker_(marker) {}
    void Perform() override;

    // The pointer's world point under the main camera lies in the marker's 2D collider; no main
    // camera, no hit.
    bool PointerOnMarker() const;

private:
    std::shared_ptr<TouchSignal> touchUp_;
    std::shared_ptr<TouchSignal> touchDown_;
    engine::Ref<TapIndicator> marker_;
    engine::ConnectionSet listening_;
    bool began_ = false;
};

// Waits until the aim's predicted contact is the ball and the finger is lifted; a shot first
// fails it when the balls stop.
class AimOnBallAction : public TimedTutorialAction {
public:
    static constexpr float kCheckDelay = 0.1f;
    static constexpr float kFade = 0.3f;

    AimOnBallAction(std::shared_ptr<TouchSignal> touchUp, std::shared_ptr<TouchSignal> touchDown,
                    int ballId, engine::Ref<engine::SceneObject> indicator);
    void Inject(inject::Injector& injector);
    void Perform() override;

    std::shared_ptr<ITableTutorialModel> TableTutorialModel;
    std::shared_ptr<table::SimulationStartSignal> SimulationStartSignal;
    std::shared_ptr<table::SimulationStopSignal> SimulationStopSignal;
    std::shared_ptr<table::GhostBallCollidedSignal> GhostBallCollidedSignal;
    std::shared_ptr<table::GhostBandCollidedSignal> GhostBandCollidedSignal;

    bool CanFinish() const { return canFinishedStep_; }

private:
    void OnBallContact(int ballId);
    void FadeIndicator(float alpha);
    void CleanUp();

    std::shared_ptr<TouchSignal> touchUp_;
    std::shared_ptr<TouchSignal> touchDown_;
    int ballId_;
    engine::Ref<engine::SceneObject> indicator_;
    bool isAiming_ = true;
    bool isSimulationStarted_ = false;
    bool canFinishedStep_ = false;
    engine::Tween check_;
    engine::ConnectionSet listening_;
};

// Waits for the shot and checks the ball went in; otherwise puts the balls back as they were
// before the shot and fails.
class PotBallAction : public TimedTutorialAction {
public:
    static constexpr double kForceThreshold = 0.1;
    static constexpr float kShowTime = 0.5f;

    PotBallAction(int ballId, engine::Ref<engine::SceneObject> indicator);
    void Inject(inject::Injector& injector);
    void Perform() override;

    std::shared_ptr<ITableTutorialModel> TableTutorialModel;
    std::shared_ptr<table::PhysicsEngine> PhysicsEngine;
    std::shared_ptr<table::CueModel> CueModel;
    std::shared_ptr<table::ShootSignal> ShootSignal;
    std::shared_ptr<table::SimulationStopSignal> SimulationStopSignal;

    // The indicator's alpha for a force before the shot.
    static float IndicatorAlpha(double force);

private:
    void OnStop();

    int ballId_;
    engine::Ref<engine::SceneObject> indicator_;
    HistoryData start_;
    bool shot_ = false;
    engine::ConnectionSet listening_;
};

}  // namespace baize::table
