/*
 * Computes where three aim lines lie, how they turn and how long they are, from the cue's
 * direction and the predicted contact. Each calculateAimPosition works out a heading and a length
 * and hands them to the shared Place. Lengths start from the full length and, with angleScale on,
 * shrink with the angle. Placing and visibility are independent: hide and show touch only the
 * sprites, so a hidden line can still be moved.
 */
#include "table/ghost/AimAsistLines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/format/Vector3Helper.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/Collider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "inject/Injector.h"
#include "table/ghost/GhostBallView.h"
#include "table/models/CueModel.h"
#include "table/models/TableModel.h"
#include "table/scene/Scale3Component.h"

namespace baize::table {

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

float Heading(engine::Vector2 v) {
    // Measured from the +x axis in the range -180 to 180, positive towards +y.
    return std::atan2(v.y, v.x) * kDegrees;
}

}  // namespace

float UnsignedAngle(engine::Vector2 a, engine::Vector2 b) {
    const float lengths = std::sqrt((a.x * a.x + a.y * a.y) * (b.x * b.x + b.y * b.y));
    if (lengths < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient slightly past 1 for parallel vectors, and acos would then
    // give NaN.
    const float cosine = std::clamp((a.x * b.x + a.y * b.y) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * kDegrees;
}

void AimAsistLine::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
    CueModel = injector.Get<table::CueModel>();
}

void AimAsistLine::SetRenderers(bool enabled) {
    if (Scale3Component* bar = line.Get()) {
        for (engine::SpriteRenderer* r :
             bar->Object().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            r->SetEnabled(enabled);
        }
    }
}

void AimAsistLine::hide() {
    // The flag saves walking the sprites again when the state does not change.
    if (!isHide) {
        SetRenderers(false);
        isHide = true;
    }
}

void AimAsistLine::show() {
    if (isHide) {
        SetRenderers(true);
        isHide = false;
    }
}

float AimAsistLine::FullLength() const {
    // Without a cue model the ruler length counts as 1, leaving maxLineWidth alone.
    return maxLineWidth * (CueModel ? CueModel->RulerLenght() : 1.0f);
}

engine::Vector2 AimAsistLine::CueDirection() const {
    engine::SceneObject* cue = TableModel ? TableModel->ActuallCue.Get() : nullptr;
    return cue ? CueDirection2D(*cue) : engine::Vector2{};
}

bool AimAsistLine::Place(float x, float y, float degrees, float length) {
    Scale3Component* bar = line.Get();
    if (!bar) {
        return false;
    }
    engine::SceneObject& object = bar->Object();
    object.SetPosition({x, y, object.Position().z});
    object.SetRotation(engine::Quaternion::Euler({0.0f, 0.0f, degrees}));
    bar->SetExtensionWidth(length);
    return true;
}

void GhostBallAimAsist::calculateAimPosition(GhostBallView& ghostBallView,
                                             const engine::PhysicsHit& hit) {
    const engine::Vector3 ghost = ghostBallView.Object().Position();
    const engine::Vector2 a = CueDirection();
    // Points from the contact back to the ghost ball's centre, so away from the ball that is hit.
    const engine::Vector2 b{ghost.x - hit.point.x, ghost.y - hit.point.y};
    const float s =
        common::Vector3Helper::SignedAngleBetween({a.x, a.y, 0.0f}, {b.x, b.y, 0.0f}, {0, 0, 1});
    // The sign of s picks which perpendicular to b the cue ball follows. With the cue along +x and
    // s = -150, b heads at -150 and the offset is 90, so the line heads at -60. Its length is (90
    // - 60) / 90, a third of the full length. At s = 180, a full hit, the length is 0.
    const float offset = s > 0.0f ? -90.0f : 90.0f;
    const float full = FullLength();
    const float length =
        angleScale ? (kFullLengthAngle - std::fabs(s + offset)) * full / kFullLengthAngle : full;
    Place(ghost.x, ghost.y, Heading(b) + offset, length);
}

void HitBallAimAsist::calculateAimPosition(GhostBallView& /*ghostBallView*/,
                                           const engine::PhysicsHit& hit) {
    engine::Collider2D* collider = engine::Physics2D::ColliderOf(hit.collider);
    if (!collider) {
        return;
    }
    const engine::Vector3 centre = collider->Object().Position();
    // Points from the contact to the struck ball's centre, the direction in which that ball is
    // pushed.
    const engine::Vector2 v{centre.x - hit.point.x, centre.y - hit.point.y};
    const float full = FullLength();
    // An angle of 30 degrees to the cue leaves 60 / 90, two thirds of the full length; together
    // with the ghost ball's third for the same cut, this makes one full length.
    const float length =
        angleScale ? full * (kFullLengthAngle - UnsignedAngle(CueDirection(), v)) / kFullLengthAngle
                   : full;
    Place(centre.x, centre.y, Heading(v), length);
}

void HitBandAimAsist::calculateAimPosition(GhostBallView& ghostBallView,
                                           const engine::PhysicsHit& hit) {
    const engine::Vector3 ghost = ghostBallView.Object().Position();
    const engine::Vector2 d = CueDirection();
    const engine::Vector2 n{hit.normal.x, hit.normal.y};
    const float dn = d.x * n.x + d.y * n.y;
    // Subtracting the normal part twice reverses it and keeps the part along the cushion; this
    // needs a normal of unit length. With d = (0.8, 0.6) and n = (0, -1), dn is -0.6 and r is
    // (0.8, -0.6).
    const engine::Vector2 r{d.x - 2.0f * dn * n.x, d.y - 2.0f * dn * n.y};
    const float full = FullLength();
    // Scaled like the sister lines: by the angle between the cue and its own direction.
    const float length =
        angleScale ? full * (kFullLengthAngle - UnsignedAngle(d, r)) / kFullLengthAngle : full;
    Place(ghost.x, ghost.y, Heading(r), length);
}

}  // namespace baize::table
