/*
 * Declares an overlay that marks one ball with repeated waves. The ball arrives through SetBall
 * and the services through Inject; both must come before OnStart for the first pulse to draw and
 * the simulation signals to be heard.
 */
#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "table/balls/IPrepareBall.h"

namespace baize::table {

class BallModel;
class IGhostBallWrong;
class SimulationStartSignal;
class SimulationStopSignal;

// The tutorial's pulse on the ball the lesson wants potted: a wave every second while the balls
// rest.
class PulsingBallHighlightController
    : public engine::Cloneable<PulsingBallHighlightController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour,
      public IBallOverlay {
public:
    // Must equal SelectionTemplates::kRadialWave, the path the wave is registered under; when no
    // template is found, PulseStep draws nothing.
    static constexpr const char* kWavePath = "Prefabs/Table/Tutorial/RadialWave";
    static constexpr float kInterval = 1.0f;
    static constexpr float kWaveEndScale = 0.3f;
    static constexpr float kWaveZ = -1.0f;

    PulsingBallHighlightController() = default;
    // Copies none of the fields below, so a clone has no ball or services until its own SetBall
    // and Inject run.
    PulsingBallHighlightController(const PulsingBallHighlightController& other)
        : Cloneable(other) {}

    std::shared_ptr<IGhostBallWrong> GhostBallWrongModel;
    std::shared_ptr<table::SimulationStartSignal> SimulationStartSignal;
    std::shared_ptr<SimulationStopSignal> SimulationEndedSignal;
    engine::Ref<engine::SceneObject> BallObject;
    std::shared_ptr<table::BallModel> BallModel;

    void Inject(inject::Injector& injector) override;
    void SetBall(engine::SceneObject& ballObject,
                 const std::shared_ptr<table::BallModel>& ballModel) override;
    void StartAfterPool() override {}
    void OnReturnToPool() override;

    bool SimulationStarted() const { return simulationStarted; }
    void PulseStep();

protected:
    void OnStart() override;

private:
    // Set by the start signal and cleared by the stop signal.
    bool simulationStarted = false;
};

}  // namespace baize::table
