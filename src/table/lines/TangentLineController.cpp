/*
 * Stretches and turns a bar on each update so that it points from its own position to the cue
 * ball, and hides it when the two balls do not touch or the simulation runs. OnStart looks up both
 * balls once, so Inject has to come first and the cue ball has to be in the collection by then;
 * Update reads the models and drives the bar from there.
 */
#include "table/lines/TangentLineController.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Quaternion.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "inject/Injector.h"
#include "table/balls/BallController.h"
#include "table/balls/BallsCollection.h"
#include "table/models/StateInTable.h"
#include "table/models/TableModel.h"
#include "table/physics/BallModel.h"
#include "table/scene/Scale3Component.h"

namespace baize::table {

void TangentLineController::Inject(inject::Injector& injector) {
    OnTableBalls = injector.Get<BallsCollection>(BallsCollection::kName);
    TableModel = injector.Get<table::TableModel>();
    StateInTable = injector.Get<table::StateInTable>();
}

void TangentLineController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(scale3Component);
}

void TangentLineController::OnStart() {
    currentBall = engine::Ref<BallController>(Object().GetComponentInParent<BallController>(true));
    if (OnTableBalls) {
        for (BallController* view : OnTableBalls->Balls()) {
            // The cue ball is the one with Id 0.
            if (view->Model() && view->Model()->Id == 0) {
                WhiteBall = engine::Ref<BallController>(view);
                break;
            }
        }
    }
}

void TangentLineController::Update() {
    Scale3Component* bar = scale3Component.Get();
    if (!bar) {
        return;
    }
    const BallController* ball = currentBall.Get();
    const BallController* white = WhiteBall.Get();
    const float ownScale = Object().LossyScale().x;
    const bool touching =
        ball && ball->Model() && TableModel && TableModel->IsBallTouchingWhite(ball->Model()->Id);
    const bool simulating = StateInTable && StateInTable->TableState == TableStates::Simulation;
    // A zero scale is caught here because the width below is divided by it.
    if (simulating || !touching || !white || ownScale == 0.0f) {
        bar->Hide();
        return;
    }
    bar->Show();
    const engine::Vector3 own = Object().Position();
    const engine::Vector3 cue = white->Object().Position();
    const float dx = cue.x - own.x;
    const float dy = cue.y - own.y;
    // The width is in local units: with offsets 0.3 and 0.4 and a scale of 0.5 it is (0.5 + 0.18)
    // / 0.5 = 1.36.
    bar->SetWidth((std::hypot(dx, dy) + kExtraLength) / ownScale);
    // A cue ball straight above gives 90 degrees, one straight to the left 180.
    const float degrees = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
    Object().SetRotation(engine::Quaternion::Euler({0.0f, 0.0f, degrees}));
}

void TangentLineController::OnReturnToPool() {
    GetScene().Destroy(Object());
}

}  // namespace baize::table
