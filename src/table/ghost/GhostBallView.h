#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"
#include "engine/event/Event.h"
#include "engine/physics2d/QueryWorld.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"
#include "engine/template/ReferenceMap.h"
#include "engine/world/Collider2D.h"

namespace baize::table {

class AimingController;
class BallController;
class BandController;
class GhostBallCollidedSignal;
class GhostBandCollidedSignal;
class TableModel;

// The aim prediction: a circle as wide as the cue ball swept along the cue finds the first ball
// or cushion inside the aim area; the ghost ball stands where the cue ball would touch it.
// Recomputed only when the cue turned or moved.
class GhostBallView : public engine::Cloneable<GhostBallView, common::InjectedBehaviour>,
                      public common::IBindable {
public:
    static constexpr float kStartOffset = 0.05f;
    static constexpr float kUnchanged = 1e-10f;
    static constexpr float kShortestDirection = 1e-5f;
    static constexpr float kAreaDepthMargin = 5.0f;
    // A normal component below this counts as none.
    static constexpr float kAxisTolerance = 1e-4f;

    GhostBallView() = default;
    GhostBallView(const GhostBallView& other)
        : Cloneable(other), circleCollider(other.circleCollider), distance(other.distance) {}

    // Raised after every recomputation.
    engine::Event<>& GhostBallUpdated() { return *ghostBallUpdated_; }

    engine::Ref<AimingController> AimArea;
    std::shared_ptr<GhostBallCollidedSignal> GhostBallCollided;
    std::shared_ptr<GhostBandCollidedSignal> GhostBandCollided;
    std::shared_ptr<table::TableModel> TableModel;
    engine::Ref<engine::CircleCollider2D> circleCollider;
    float distance = 50.0f;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(circleCollider); }

    // False when nothing was recomputed (no cue, or the cue is where it was).
    bool RefreshGhostBallPosition();
    // The contact normal is not parallel to an axis.
    bool hitColliderCorner(const engine::PhysicsHit& hit) const;

    BallController* HitBall() const { return hitBall.Get(); }
    BandController* HitBand() const { return hitBand.Get(); }
    bool HasHitBall() const { return HitBall() != nullptr; }
    bool HasHitBand() const { return HitBand() != nullptr; }
    bool IsHidden() const { return !HasHitBall() && !HasHitBand(); }
    engine::CircleCollider2D* Collider() const { return circleCollider.Get(); }
    // The swept radius: the collider's radius times its world x scale.
    float Radius() const;

protected:
    void Update() override;

private:
    engine::Vector3 lastCuePivot{-100.0f, -100.0f, -100.0f};
    engine::Vector3 lastCuePosition{-100.0f, -100.0f, -100.0f};
    engine::Ref<BallController> hitBall;
    engine::Ref<BandController> hitBand;
    engine::NotCloned<engine::Event<>> ghostBallUpdated_;
};

// The cue's world direction (its local x axis) in the table plane.
engine::Vector2 CueDirection2D(const engine::SceneObject& cue);
// The vector normalised when longer than 1e-5, else zero.
engine::Vector2 NormalisedOrZero(engine::Vector2 v);

}  // namespace baize::table
