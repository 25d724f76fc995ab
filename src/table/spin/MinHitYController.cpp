/*
 * Works out how low the cue ball may be struck, given what lies behind it. Each update casts a ray
 * backwards along the cue and turns the distance to the first blocking ball or band into
 * CueModel's MinHitY. With nothing in the way it writes kFree, which lifts an earlier limit. While
 * input is off or there is no cue, the last value stays.
 */
#include "table/spin/MinHitYController.h"

#include "engine/scene/SceneObject.h"
#include "engine/world/Collider2D.h"
#include "inject/Injector.h"
#include "table/balls/BallController.h"
#include "table/cloth/TableDecorations.h"
#include "table/models/CueModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/TableModel.h"
#include "table/physics/BallModel.h"

namespace baize::table {

void MinHitYController::Inject(inject::Injector& injector) {
    CueModel = injector.Get<table::CueModel>();
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    TableModel = injector.Get<table::TableModel>();
}

void MinHitYController::Update() {
    if (!InputEnabledModel || !InputEnabledModel->IsEnabled() || !CueModel || !TableModel) {
        return;
    }
    engine::SceneObject* cue = TableModel->ActuallCue.Get();
    if (!cue) {
        return;
    }
    const engine::Vector3 origin = Object().Position();
    const engine::Vector3 back = -(cue->Rotation() * engine::Vector3::Right());
    for (const engine::PhysicsHit& hit :
         engine::Physics2D::RayCastAll({origin.x, origin.y}, {back.x, back.y}, kRayLength)) {
        engine::Collider2D* collider = engine::Physics2D::ColliderOf(hit.collider);
        if (!collider) {
            continue;
        }
        const BallController* ball = collider->Object().GetComponent<BallController>();
        // The ball with Id 0 does not count as an obstacle; the ray starts at this object's
        // position, so the cue ball's own collider could otherwise end the search.
        const bool objectBall = ball && ball->Model() && ball->Model()->Id != 0;
        if (objectBall || collider->Object().GetComponent<BandController>()) {
            // The nearer the obstacle, the higher the limit: distance 0 gives 0.5, distance 1
            // gives 0, and the full ray length of 4 gives -1.5.
            CueModel->MinHitY.SetValue(static_cast<double>(0.5f - 0.5f * hit.distance));
            return;
        }
    }
    CueModel->MinHitY.SetValue(kFree);
}

}  // namespace baize::table
