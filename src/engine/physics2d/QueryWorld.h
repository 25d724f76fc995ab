#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Geometry.h"

class b2World;
class b2Body;

namespace baize::engine {

using ColliderId = std::uint32_t;
// One bit per layer 0..31.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr LayerMask LayerBit(int layer) {
    return LayerMask{1} << layer;
}

enum class ColliderKind { Circle, Box, EdgeChain, Polygon };

struct PhysicsHit {
    ColliderId collider = 0;
    int layer = 0;
    // For circle casts the contact point on the collider; the circle's centre at contact is
    // point + radius * normal.
    Vec2 point;
    Vec2 normal;
    // Distance travelled along the cast; 0 when the cast starts inside or touching the collider.
    float distance = 0.0f;
    // distance / maxDistance.
    float fraction = 0.0f;
};

struct Bounds2D {
    Vec2 min;
    Vec2 max;
};

// Static colliders for queries only: nothing moves by itself and no step is needed. A collider's
// shape is given in its own frame, placed by a position and an angle (radians).
//
// Casts report every collider once, at its nearest contact, nearest first (ties by collider id).
// A cast that starts inside or touching a collider reports it at distance 0 with the normal
// facing back along the cast; edge chains have no inside. Casts are computed exactly (swept
// circle against the rounded shape) rather than with the library's iterative cast, which stops a
// few slop lengths short.
class QueryWorld {
public:
    QueryWorld();
    ~QueryWorld();
    QueryWorld(const QueryWorld&) = delete;
    QueryWorld& operator=(const QueryWorld&) = delete;

    // Shapes are validated: non-positive sizes, too few or coincident points throw
    // std::invalid_argument. Layers are 0..31.
    ColliderId AddCircle(Vec2 position, float radius, int layer);
    ColliderId AddBox(Vec2 position, Vec2 halfExtents, float angle, int layer);
    ColliderId AddEdgeChain(Vec2 position, const std::vector<Vec2>& points, bool loop, int layer);
    // Any simple polygon (convex or not, either winding, any number of points).
    ColliderId AddPolygon(Vec2 position, const std::vector<Vec2>& points, int layer);

    void SetPolygonPoints(ColliderId id, const std::vector<Vec2>& points);
    void SetTransform(ColliderId id, Vec2 position, float angle);
    void SetLayer(ColliderId id, int layer);
    void Remove(ColliderId id);

    bool Contains(ColliderId id) const;
    std::size_t Count() const { return colliders_.size(); }
    ColliderKind Kind(ColliderId id) const;
    int Layer(ColliderId id) const;
    Vec2 Position(ColliderId id) const;
    // World bounds of the collider's shape.
    Bounds2D Bounds(ColliderId id) const;
    // Radius of a circle collider; 0 for other kinds.
    float CircleRadius(ColliderId id) const;

    std::vector<PhysicsHit> RayCastAll(Vec2 origin, Vec2 direction, float maxDistance,
                                       LayerMask mask = kAllLayers) const;
    std::optional<PhysicsHit> RayCast(Vec2 origin, Vec2 direction, float maxDistance,
                                      LayerMask mask = kAllLayers) const;
    std::vector<PhysicsHit> LineCastAll(Vec2 from, Vec2 to, LayerMask mask = kAllLayers) const;
    std::optional<PhysicsHit> LineCast(Vec2 from, Vec2 to, LayerMask mask = kAllLayers) const;
    std::vector<PhysicsHit> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                          float maxDistance, LayerMask mask = kAllLayers) const;
    std::optional<PhysicsHit> CircleCast(Vec2 origin, float radius, Vec2 direction,
                                         float maxDistance, LayerMask mask = kAllLayers) const;

    // Colliders with area containing the point (edge chains never do), by id.
    std::vector<ColliderId> OverlapPointAll(Vec2 point, LayerMask mask = kAllLayers) const;
    std::optional<ColliderId> OverlapPoint(Vec2 point, LayerMask mask = kAllLayers) const;
    // Colliders touching or overlapping the circle, by id.
    std::vector<ColliderId> OverlapCircleAll(Vec2 center, float radius,
                                             LayerMask mask = kAllLayers) const;
    std::optional<ColliderId> OverlapCircle(Vec2 center, float radius,
                                            LayerMask mask = kAllLayers) const;

private:
    struct Collider {
        ColliderKind kind;
        int layer;
        b2Body* body;
        float radius;
    };

    ColliderId Create(ColliderKind kind, Vec2 position, float angle, int layer, float radius);
    const Collider& Get(ColliderId id) const;
    std::vector<PhysicsHit> Sweep(Vec2 origin, float radius, Vec2 direction, float maxDistance,
                                  LayerMask mask) const;
    std::vector<ColliderId> Candidates(Vec2 lower, Vec2 upper, LayerMask mask) const;

    std::unique_ptr<b2World> world_;
    std::map<ColliderId, Collider> colliders_;
    ColliderId nextId_ = 1;
};

}  // namespace baize::engine
