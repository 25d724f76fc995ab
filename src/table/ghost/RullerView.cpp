/*
 * Places and measures the aiming line, and separately decides whether it is drawn. RullerView
 * subscribes to the ghost ball's update event and on each one copies the cue's pose, measures the
 * line in its own local space and passes the width to its bars. RullerController polls the models
 * each frame and switches the renderers below it. Neither calls the other, so the line is measured
 * even while it is not drawn.
 */
#include "table/ghost/RullerView.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/world/Collider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "inject/Injector.h"
#include "table/aiming/AimingController.h"
#include "table/ghost/GhostBallView.h"
#include "table/models/PowerUpModel.h"
#include "table/models/RullerModel.h"
#include "table/models/TableModel.h"

namespace baize::table {

namespace {

float PlanarDistance(engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

void RullerView::Inject(inject::Injector& injector) {
    AimArea = engine::Ref<AimingController>(injector.TryGet<AimingController>().get());
    GhostBall = engine::Ref<GhostBallView>(injector.TryGet<GhostBallView>().get());
    TableModel = injector.Get<table::TableModel>();
}

void RullerView::RemapReferences(const engine::ReferenceMap& map) {
    for (auto& ruler : Rullers) {
        map.Remap(ruler);
    }
}

void RullerView::StartAfterPool() {
    // Dropping the old connection first keeps a repeated start from leaving two subscriptions.
    following_.Disconnect();
    if (GhostBallView* ghost = GhostBall.Get()) {
        following_ = ghost->GhostBallUpdated().Subscribe([this] { RefreshRuller(); });
    }
}

void RullerView::RefreshRuller() {
    engine::SceneObject* cue = TableModel ? TableModel->ActuallCue.Get() : nullptr;
    GhostBallView* ghost = GhostBall.Get();
    if (!cue || !ghost) {
        return;
    }
    engine::SceneObject& self = Object();
    const engine::Vector3 cuePosition = cue->Position();
    // The pose is set before any InverseTransformPoint call, because start and end must both be
    // measured in the new local space.
    self.SetPosition(cuePosition);
    self.SetRotation(cue->Rotation());
    const engine::Vector3 start = self.InverseTransformPoint(cuePosition);
    // Stays 0 when the backward ray does not meet the area, which gives the bars no width.
    float length = 0.0f;
    if (ghost->IsHidden()) {
        const engine::Vector2 d = NormalisedOrZero(CueDirection2D(*cue));
        // The ray starts 20 units ahead and runs back towards the cue, to meet the area's far edge
        // from outside. For a cue at x = 0 pointing along +x and an edge at x = 6, it starts at 20
        // and stops at 6, a length of 6 at scale 1.
        const engine::Vec2 from{cuePosition.x + kRayStartAhead * d.x,
                                cuePosition.y + kRayStartAhead * d.y};
        AimingController* area = AimArea.Get();
        for (const engine::PhysicsHit& hit :
             engine::Physics2D::RayCastAll(from, {-d.x, -d.y}, kRayLength)) {
            engine::Collider2D* collider = engine::Physics2D::ColliderOf(hit.collider);
            // Objects are compared, not colliders, so a ball or band in the way is ignored.
            if (area && collider && &collider->Object() == &area->Object()) {
                const engine::Vector3 end =
                    self.InverseTransformPoint({hit.point.x, hit.point.y, 0});
                length = PlanarDistance(start, end);
            }
        }
    } else {
        const engine::Vector3 end = self.InverseTransformPoint(ghost->Object().Position());
        length = PlanarDistance(start, end) - kGhostEndOffset * ghost->Radius();
    }
    for (const auto& ruler : Rullers) {
        if (Scale3Component* bar = ruler.Get()) {
            bar->SetWidth(length);
        }
    }
}

void RullerController::Inject(inject::Injector& injector) {
    PowersModel = injector.Get<PowerUpModel>();
    RullerModel = injector.Get<table::RullerModel>();
}

// The laser state must equal needsPowerUp, so the plain and the laser-sight ruler do not show
// together.
bool RullerController::ShouldShow() const {
    return RullerModel && RullerModel->IsEnabled() && PowersModel &&
           PowersModel->LaserSightActive.Value() == needsPowerUp;
}

void RullerController::Update() {
    const bool show = ShouldShow();
    // Written every frame, so an enabled flag set elsewhere on these renderers does not last.
    for (engine::SpriteRenderer* r :
         Object().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        r->SetEnabled(show);
    }
}

}  // namespace baize::table
