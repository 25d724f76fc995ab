/*
 * Drops a growing wave at a ball's position at a fixed interval while that ball is a valid move
 * and no simulation runs. OnStart begins a chain in which each PulseStep books the next one. The
 * simulation signals only flip a flag that PulseStep reads, so the chain keeps ticking through a
 * shot and draws nothing meanwhile.
 */
#include "table/select/PulsingBallHighlightController.h"

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "table/physics/BallModel.h"
#include "table/rules/IGhostBallWrong.h"
#include "table/select/RadialWave.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void PulsingBallHighlightController::Inject(inject::Injector& injector) {
    GhostBallWrongModel = injector.TryGet<IGhostBallWrong>();
    SimulationStartSignal = injector.Get<table::SimulationStartSignal>();
    SimulationEndedSignal = injector.Get<SimulationStopSignal>();
}

void PulsingBallHighlightController::SetBall(engine::SceneObject& ballObject,
                                             const std::shared_ptr<table::BallModel>& ballModel) {
    BallObject = engine::Ref<engine::SceneObject>(ballObject);
    BallModel = ballModel;
}

void PulsingBallHighlightController::OnStart() {
    PulseStep();
    simulationStarted = false;
    // Both end with this component.
    if (SimulationStartSignal) {
        Connections() += SimulationStartSignal->AddListener([this] { simulationStarted = true; });
    }
    if (SimulationEndedSignal) {
        Connections() += SimulationEndedSignal->AddListener([this] { simulationStarted = false; });
    }
}

// Books the next step before any check, so a step that returns early does not end the pulse.
void PulsingBallHighlightController::PulseStep() {
    // The next step dies with this component.
    GetEngine()
        .Tweens()
        .DelayedCall(
            kInterval, [this] { PulseStep(); }, true)
        .SetOwner(Watch());
    engine::SceneObject* ball = BallObject.Get();
    if (!ball || !BallModel || !GhostBallWrongModel || simulationStarted ||
        !GhostBallWrongModel->IsMoveValid(BallModel->Id)) {
        return;
    }
    const engine::ObjectTemplate* wave = GetEngine().Templates().Find(kWavePath);
    if (!wave) {
        return;
    }
    // The wave becomes a sibling of the ball, so the ball's local position can be copied as it is:
    // a ball at (2, 1, 0) gets its wave at (2, 1, -1).
    engine::SceneObject& instance = GetScene().Instantiate(*wave, ball->Parent());
    const engine::Vector3 at = ball->LocalPosition();
    instance.SetLocalPosition({at.x, at.y, kWaveZ});
    // RadialWave reads endScale in its Start, so the value has to be set by then.
    if (auto* radial = instance.GetComponent<RadialWave>()) {
        radial->endScale = kWaveEndScale;
    }
}

void PulsingBallHighlightController::OnReturnToPool() {
    GetScene().Destroy(Object());
}

}  // namespace baize::table
