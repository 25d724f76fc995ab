/*
 * Predicts what the cue ball would touch by sweeping a circle from the cue's position along its
 * direction. Update calls RefreshGhostBallPosition, which compares the cue with its last pose,
 * walks the hits, moves this object to the contact and records either a ball or a band, or
 * neither. The matching collision signal goes out from inside the refresh, and GhostBallUpdated
 * follows once it returns true, even when nothing was hit. Listeners of both therefore find the
 * position and the recorded contact already up to date.
 */
#include "table/ghost/GhostBallView.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/world/Collider2D.h"
#include "inject/Injector.h"
#include "table/aiming/AimingController.h"
#include "table/balls/BallController.h"
#include "table/balls/WhiteBallController.h"
#include "table/cloth/TableDecorations.h"
#include "table/models/TableModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

namespace {

// Left squared to spare the root, so limits compared with it are squared too: kUnchanged of 1e-10
// means a distance of 1e-5.
float SquaredDistance(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

engine::Vector2 NormalisedOrZero(engine::Vector2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length > GhostBallView::kShortestDirection) {
        return {v.x / length, v.y / length};
    }
    return {};
}

// Dropping z can leave the result shorter than 1, so callers that need a unit direction normalise
// it.
engine::Vector2 CueDirection2D(const engine::SceneObject& cue) {
    const engine::Vector3 right = cue.Rotation() * engine::Vector3::Right();
    return {right.x, right.y};
}

void GhostBallView::Inject(inject::Injector& injector) {
    AimArea = engine::Ref<AimingController>(injector.TryGet<AimingController>().get());
    GhostBallCollided = injector.Get<GhostBallCollidedSignal>();
    GhostBandCollided = injector.Get<GhostBandCollidedSignal>();
    TableModel = injector.Get<table::TableModel>();
}

// Without a collider the radius is 0 and the sweep still runs, as a point.
float GhostBallView::Radius() const {
    const engine::CircleCollider2D* collider = circleCollider.Get();
    return collider ? collider->Radius() * collider->Object().LossyScale().x : 0.0f;
}

// A normal of (0.6, 0.8) is a corner, while (1, 0.00001) is a straight face.
bool GhostBallView::hitColliderCorner(const engine::PhysicsHit& hit) const {
    // The ghost's centre differs from the contact in both x and y exactly when the normal has
    // both components; read off the normal, so that rounding on a straight face is no corner.
    return std::fabs(hit.normal.x) > kAxisTolerance && std::fabs(hit.normal.y) > kAxisTolerance;
}

void GhostBallView::Update() {
    if (RefreshGhostBallPosition()) {
        ghostBallUpdated_->Invoke();
    }
}

bool GhostBallView::RefreshGhostBallPosition() {
    engine::SceneObject* cue = TableModel ? TableModel->ActuallCue.Get() : nullptr;
    if (!cue) {
        return false;
    }
    const engine::Vector3 pivot = cue->Rotation() * engine::Vector3::Right();
    const engine::Vector3 position = cue->Position();
    // Both must be unchanged to skip the work. The fields start at -100 on each axis, far from any
    // unit direction, so the first call with a cue always computes. Balls that move while the cue
    // rests do not trigger a new sweep.
    if (SquaredDistance(pivot, lastCuePivot) < kUnchanged &&
        SquaredDistance(position, lastCuePosition) < kUnchanged) {
        return false;
    }
    lastCuePivot = pivot;
    lastCuePosition = position;

    const float r = Radius();
    const engine::Vector2 d = NormalisedOrZero({pivot.x, pivot.y});
    const engine::Vec2 origin{position.x + kStartOffset * d.x, position.y + kStartOffset * d.y};
    std::optional<engine::Bounds2D> area;
    if (AimingController* aim = AimArea.Get()) {
        if (auto* box = aim->Object().GetComponent<engine::BoxCollider2D>()) {
            area = engine::Physics2D::BoundsOf(*box);
        }
    }
    const std::vector<engine::PhysicsHit> hits =
        r >= 0.0f ? engine::Physics2D::CircleCastAll(origin, r, {d.x, d.y}, distance)
                  : std::vector<engine::PhysicsHit>{};
    for (const engine::PhysicsHit& hit : hits) {
        engine::Collider2D* collider = engine::Physics2D::ColliderOf(hit.collider);
        if (!collider) {
            continue;
        }
        engine::SceneObject& hitObject = collider->Object();
        auto* band = hitObject.GetComponent<BandController>();
        auto* ball = hitObject.GetComponent<BallController>();
        // The cue ball is skipped because the sweep would otherwise report it as its own target.
        if ((!band && !ball) || hitObject.GetComponent<WhiteBallController>()) {
            continue;
        }
        const engine::Vector3 current = Object().Position();
        // The circle's centre lies one radius from the contact along the normal: with r 0.5, point
        // (3, 1) and normal (-1, 0) it is (2.5, 1). z is kept.
        const engine::Vector3 ghost{hit.point.x + r * hit.normal.x, hit.point.y + r * hit.normal.y,
                                    current.z};
        // Set before the area test, so a rejected hit moves the object too; the position is a
        // prediction only while IsHidden is false.
        Object().SetPosition(ghost);
        // The area shrunk by a radius on each side.
        const bool inside = area && ghost.x >= area->min.x + r && ghost.x <= area->max.x - r &&
                            ghost.y >= area->min.y + r && ghost.y <= area->max.y - r;
        if (!inside) {
            continue;
        }
        // The first accepted hit ends the walk, so the result follows the order in which the cast
        // returns its hits. Setting one reference clears the other, which keeps at most one
        // contact recorded.
        if (ball) {
            hitBall = engine::Ref<BallController>(ball);
            hitBand = nullptr;
            if (GhostBallCollided) {
                GhostBallCollided->Dispatch(engine::Ref<GhostBallView>(this), hit);
            }
            return true;
        }
        // A corner ends the search instead of skipping the hit, so nothing behind it is taken as
        // the target.
        if (hitColliderCorner(hit)) {
            break;
        }
        hitBall = nullptr;
        hitBand = engine::Ref<BandController>(band);
        if (GhostBandCollided) {
            GhostBandCollided->Dispatch(engine::Ref<GhostBallView>(this), hit);
        }
        return true;
    }
    // Reached with no accepted hit or at a corner. It still returns true, so that followers learn
    // the contact is gone.
    hitBall = nullptr;
    hitBand = nullptr;
    return true;
}

}  // namespace baize::table
