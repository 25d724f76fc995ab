/*
 * Turns force, spin and placement requests into tweens on three objects: the cue itself for
 * travel, one pivot for pull-back and strike, the other for spin. The start position recorded in
 * OnStart gives the depth for play and the resting place off the table. IsNextToWhiteBall becomes
 * true only when the travel to the ball completes, and retracting, striking or leaving the table
 * clears it at once. The movement methods return their tween, so a caller can chain it, as a shot
 * sequence does.
 */
#include "table/cue/CueView.h"

#include <cmath>

#include "common/format/ScreenDataModel.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/world/Collider2D.h"
#include "inject/Injector.h"
#include "table/balls/BallController.h"
#include "table/balls/BallsSpawner.h"
#include "table/models/PowerUpModel.h"

namespace baize::table {

namespace {
constexpr float kRetractBack = 10.0f;
constexpr float kRetractReach = 50.0f;
constexpr float kRetractSeconds = 0.5f;
constexpr float kStrikeSeconds = 0.1f;
}  // namespace

void CueView::Inject(inject::Injector& injector) {
    // The spawner, the hit area and the screen model may be absent. Then, in turn, the cue finds
    // no ball to go to, retracts to where it already is, or skips the narrow-screen shift.
    if (auto spawner = injector.TryGet<BallsSpawner>()) {
        BallsHolder = engine::Ref<BallsSpawner>(*spawner);
    }
    if (auto area = injector.TryGet<engine::SceneObject>("TableHitArea")) {
        TableHitArea = engine::Ref<engine::SceneObject>(*area);
    }
    PowerUpModel = injector.Get<table::PowerUpModel>();
    ScreenDataModel = injector.TryGet<common::ScreenDataModel>();
}

void CueView::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(cuePivot);
    map.Remap(cueYPivot);
}

void CueView::OnStart() {
    engine::SceneObject& cue = Object();
    if (ScreenDataModel && ScreenDataModel->GetScreenWidthClassification() ==
                               common::ScreenWidthClassification::NARROW) {
        engine::Vector3 p = cue.Position();
        // Moves the cue away from the centre on either side: x = 7 becomes 9 and x = -7 becomes
        // -9. This must precede the recording of startPosition, which would otherwise miss the
        // shift.
        p.x += p.x >= 0.0f ? kNarrowShift : -kNarrowShift;
        cue.SetPosition(p);
    }
    startPosition = cue.Position();
    if (PowerUpModel) {
        Connections() += PowerUpModel->PowerShotActive.ValueChanged.Subscribe([this] {
            // Only switching the power shot on moves the cue, to its deeper rest. After it is
            // switched off, the next setForce call picks the normal rest again.
            if (PowerUpModel->PowerShotActive.Value()) {
                setForce(0.0, 0.1f);
            }
        });
    }
}

void CueView::OnEnd() {
    auto& tweens = GetEngine().Tweens();
    if (engine::SceneObject* pivot = cuePivot.Get()) {
        tweens.KillByTarget(pivot);
    }
    tweens.KillByTarget(&Object());
    Connections().Clear();
}

BallController* CueView::WhiteBall() {
    // The reference is searched for again whenever it no longer resolves, so a cue ball that has
    // been replaced is picked up on the next call.
    if (!whiteBall.Get()) {
        if (BallsSpawner* holder = BallsHolder.Get()) {
            if (engine::SceneObject* white =
                    holder->Object().FindChild(BallsSpawner::kCueBallName)) {
                if (auto* view = white->GetComponent<BallController>()) {
                    whiteBall = engine::Ref<BallController>(*view);
                }
            }
        }
    }
    return whiteBall.Get();
}

engine::Tween CueView::setForce(double force, float time) {
    engine::SceneObject* pivot = cuePivot.Get();
    if (!pivot) {
        return {};
    }
    const bool power = PowerUpModel && PowerUpModel->PowerShotActive.Value();
    // kForceReach is negative, so more force pulls further back. Force 0.5 gives -0.3 - 2.0 =
    // -2.3, or -2.5 with the power shot.
    const float x =
        (power ? kPowerShotPullBack : kPullBack) + static_cast<float>(force) * kForceReach;
    return GetEngine().Tweens().MoveLocalX(*pivot, x, time);
}

engine::Tween CueView::setHitPosition(double hitX, float time) {
    engine::SceneObject* pivot = cueYPivot.Get();
    if (!pivot) {
        return {};
    }
    // The factor is negative, so the pivot moves against the sign of hitX: 1.0 gives -0.15.
    return GetEngine().Tweens().MoveLocalY(*pivot, static_cast<float>(hitX) * kSpinReach, time);
}

engine::Tween CueView::PutCueNextToWhiteBall(float time) {
    auto& tweens = GetEngine().Tweens();
    engine::SceneObject& cue = Object();
    // Ends a retract or an earlier approach still under way, which would otherwise pull the cue
    // elsewhere. It also ends a running rotation of the cue.
    tweens.KillByTarget(&cue);
    BallController* white = WhiteBall();
    if (!white) {
        // No cue ball to go to: the cue stays where it is.
        return {};
    }
    const engine::Vector3 ball = white->getViewPosition();
    // The z lies one unit below the start depth, while PutCueOffTheTable uses one unit above it.
    // The watch covers the case where this component is gone before the tween completes.
    return tweens.MoveLocal(cue, {ball.x, ball.y, startPosition.z - 1.0f}, time)
        .OnComplete([watch = Watch(), this] {
            if (watch.Alive()) {
                IsNextToWhiteBall.SetValue(true);
            }
        });
}

engine::Tween CueView::RetractCue() {
    IsNextToWhiteBall.SetValue(false);
    auto& tweens = GetEngine().Tweens();
    engine::SceneObject& cue = Object();
    tweens.KillByTarget(&cue);
    engine::Vector3 axis =
        cuePivot.Get() ? cuePivot->Rotation() * engine::Vector3::Right() : engine::Vector3{};
    engine::Vec2 d{axis.x, axis.y};
    const float length = std::hypot(d.x, d.y);
    // Without a pivot the axis is zero; the check avoids a division by zero.
    d = length > 1e-5f ? engine::Vec2{d.x / length, d.y / length} : engine::Vec2{};
    const engine::Vector3 p = cue.Position();
    engine::Vector3 to = p;
    if (TableHitArea.Get()) {
        engine::Physics2D::SyncTransforms();
        // The ray starts behind the tip and runs forward along the cue, so it meets the table's
        // edge on the player's side. With the tip at (0, 0), direction (1, 0) and an edge at x =
        // -6, it starts at x = -10 and the tip retracts to (-6, 0). With no hit on the area, the
        // target stays the current position.
        const engine::Vec2 origin{p.x - kRetractBack * d.x, p.y - kRetractBack * d.y};
        for (const engine::PhysicsHit& hit :
             engine::Physics2D::RayCastAll(origin, d, kRetractReach)) {
            engine::Collider2D* collider = engine::Physics2D::ColliderOf(hit.collider);
            if (collider && &collider->Object() == TableHitArea.Get()) {
                to = {hit.point.x, hit.point.y, p.z};
                break;
            }
        }
    }
    return tweens.Move(cue, to, kRetractSeconds);
}

engine::Tween CueView::ShootAnimation() {
    IsNextToWhiteBall.SetValue(false);
    engine::SceneObject* pivot = cuePivot.Get();
    if (!pivot) {
        // An empty call of the same length keeps the timing of the shot sequence when there is no
        // pivot to move.
        return GetEngine().Tweens().DelayedCall(kStrikeSeconds, [] {});
    }
    // The strike ends at -0.2, further forward than either rest position, whatever the force was.
    return GetEngine().Tweens().MoveLocalX(*pivot, kStrikeX, kStrikeSeconds);
}

engine::Tween CueView::PutCueOffTheTable(float time) {
    IsNextToWhiteBall.SetValue(false);
    return GetEngine().Tweens().MoveLocal(
        Object(), {startPosition.x, startPosition.y, startPosition.z + 1.0f}, time);
}

}  // namespace baize::table
