#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics2d/QueryWorld.h"
#include "engine/scene/Component.h"
#include "engine/scene/Vector.h"

namespace baize::engine {

class Collider2D;

// The 2D query world the collider components register in, and the way back from a query's
// collider id to its component. One world at a time; the application installs it.
class Physics2D {
public:
    static std::shared_ptr<QueryWorld> World();
    // Colliders registered in the previous world register again in the new one when synced.
    static void SetWorld(std::shared_ptr<QueryWorld> world);

    static Collider2D* ColliderOf(ColliderId id);
    // Brings every registered collider up to date with its object's transform and layer.
    static void SyncTransforms();

    // Collider components containing the point, by collider id.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = kAllLayers);
    static std::vector<PhysicsHit> RayCastAll(Vec2 origin, Vec2 direction, float maxDistance,
                                              LayerMask mask = kAllLayers);
    static std::vector<PhysicsHit> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                 float maxDistance, LayerMask mask = kAllLayers);
    // World bounds of a registered collider; none when it is not in the world.
    static std::optional<Bounds2D> BoundsOf(const Collider2D& collider);

private:
    friend class Collider2D;
    static void Add(ColliderId id, Collider2D* collider);
    static void Remove(ColliderId id);
};

// A static 2D shape on its object's layer, registered in the query world while it is active
// and enabled, and moved with its object (position, rotation about z, scale).
class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other) : Component(other), offset_(other.offset_) {}
    ~Collider2D() override;

    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset) {
        offset_ = offset;
        MarkDirty();
    }

    // Registered id; 0 while not in a world.
    ColliderId Id() const { return id_; }
    bool Registered() const { return id_ != 0 && !world_.expired(); }
    // Whether the shape contains the point (edge chains contain nothing).
    bool OverlapPoint(Vec2 point);
    // Registers or updates the shape now.
    void Sync();

protected:
    void OnEnable() override { Sync(); }
    void OnDisable() override { Unregister(); }
    void OnDestroy() override { Unregister(); }
    void Update() override { Sync(); }

    // Shape changes apply at once.
    void MarkDirty() {
        dirty_ = true;
        Sync();
    }
    // Adds the shape at the placement; scale is the object's world scale in x and y.
    virtual ColliderId AddTo(QueryWorld& world, Vec2 position, float angle, Vector2 scale,
                             int layer) const = 0;

private:
    void Unregister();

    Vector2 offset_;
    ColliderId id_ = 0;
    std::weak_ptr<QueryWorld> world_;
    bool dirty_ = true;
    bool invalid_ = false;
    Vec2 position_;
    float angle_ = 0.0f;
    Vector2 scale_;
    int layer_ = -1;
};

class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        MarkDirty();
    }

protected:
    ColliderId AddTo(QueryWorld& world, Vec2 position, float angle, Vector2 scale,
                     int layer) const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
public:
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size) {
        size_ = size;
        MarkDirty();
    }

protected:
    ColliderId AddTo(QueryWorld& world, Vec2 position, float angle, Vector2 scale,
                     int layer) const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

// An open chain of edges (or a closed loop).
class EdgeCollider2D : public Cloneable<EdgeCollider2D, Collider2D> {
public:
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points, bool loop = false) {
        points_ = std::move(points);
        loop_ = loop;
        MarkDirty();
    }

protected:
    ColliderId AddTo(QueryWorld& world, Vec2 position, float angle, Vector2 scale,
                     int layer) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    bool loop_ = false;
};

class PolygonCollider2D : public Cloneable<PolygonCollider2D, Collider2D> {
public:
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points) {
        points_ = std::move(points);
        MarkDirty();
    }

protected:
    ColliderId AddTo(QueryWorld& world, Vec2 position, float angle, Vector2 scale,
                     int layer) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
};

}  // namespace baize::engine
