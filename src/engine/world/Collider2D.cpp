/*
 * Keeps collider components and the shapes of a shared 2D query world in step. Sync is the centre
 * of it: it registers a shape, moves it, or removes and adds it again, depending on what changed
 * since the last call. A registry maps the ids the world hands out back to components, so query
 * results can be turned into colliders. Shapes see a moved object only after a Sync, so code that
 * moves objects and queries at once needs SyncTransforms first.
 */
#include "engine/world/Collider2D.h"

#include <cmath>
#include <exception>
#include <map>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace baize::engine {
namespace {

// The registry shares ownership of the world but holds plain pointers to the colliders, which take
// themselves out when they unregister.
struct Registry {
    std::shared_ptr<QueryWorld> world;
    std::map<ColliderId, Collider2D*> colliders;
};

Registry& State() {
    static Registry registry;
    return registry;
}

std::vector<Vec2> Scaled(const std::vector<Vec2>& points, Vector2 scale) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const Vec2& p : points) {
        out.push_back({p.x * scale.x, p.y * scale.y});
    }
    return out;
}

}  // namespace

std::shared_ptr<QueryWorld> Physics2D::World() {
    return State().world;
}

void Physics2D::SetWorld(std::shared_ptr<QueryWorld> world) {
    State().world = std::move(world);
    // Ids belong to the world that issued them, so the old entries would point to the wrong
    // components in a new one.
    State().colliders.clear();
}

Collider2D* Physics2D::ColliderOf(ColliderId id) {
    auto& colliders = State().colliders;
    auto it = colliders.find(id);
    return it == colliders.end() ? nullptr : it->second;
}

void Physics2D::SyncTransforms() {
    std::vector<Collider2D*> all;
    // Works on a copy, because Sync may erase and insert registry entries, which would upset a
    // loop over the map itself.
    for (auto& [id, c] : State().colliders) {
        all.push_back(c);
    }
    for (Collider2D* c : all) {
        c->Sync();
    }
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask mask) {
    std::vector<Collider2D*> out;
    if (auto world = World()) {
        for (ColliderId id : world->OverlapPointAll(point, mask)) {
            // Shapes put into the world without a component have no entry here and are skipped.
            if (Collider2D* c = ColliderOf(id)) {
                out.push_back(c);
            }
        }
    }
    return out;
}

std::vector<PhysicsHit> Physics2D::RayCastAll(Vec2 origin, Vec2 direction, float maxDistance,
                                              LayerMask mask) {
    auto world = World();
    return world ? world->RayCastAll(origin, direction, maxDistance, mask)
                 : std::vector<PhysicsHit>{};
}

std::vector<PhysicsHit> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                 float maxDistance, LayerMask mask) {
    auto world = World();
    return world ? world->CircleCastAll(origin, radius, direction, maxDistance, mask)
                 : std::vector<PhysicsHit>{};
}

std::optional<Bounds2D> Physics2D::BoundsOf(const Collider2D& collider) {
    auto world = World();
    // Registered may still refer to an earlier world, so the id is also checked against the
    // current one.
    if (!world || !collider.Registered() || !world->Contains(collider.Id())) {
        return std::nullopt;
    }
    return world->Bounds(collider.Id());
}

void Physics2D::Add(ColliderId id, Collider2D* collider) {
    State().colliders[id] = collider;
}

void Physics2D::Remove(ColliderId id) {
    State().colliders.erase(id);
}

Collider2D::~Collider2D() {
    // Without this the registry would keep a pointer to a destroyed collider.
    Unregister();
}

bool Collider2D::OverlapPoint(Vec2 point) {
    // Brings the shape up to date first, so a move made just before the call counts.
    Sync();
    auto world = world_.lock();
    if (!world || id_ == 0) {
        return false;
    }
    // Asking for the collider's own layer narrows the results; its id then has to be among them.
    for (ColliderId id : world->OverlapPointAll(point, LayerBit(layer_))) {
        if (id == id_) {
            return true;
        }
    }
    return false;
}

void Collider2D::Sync() {
    // A template's prototype is never in the world: a shape set while it is built would stand
    // at the origin of every query.
    if (!IsActiveAndEnabled() || !Object().GetScene().IsLive()) {
        return;
    }
    auto world = Physics2D::World();
    // A shape that was refused is left alone until it is marked dirty, which avoids a warning on
    // each update.
    if (!world || (invalid_ && !dirty_)) {
        return;
    }
    const SceneObject& o = Object();
    const Vector3 s = o.LossyScale();
    const Vector2 scale{s.x, s.y};
    const float angle = o.EulerAngles().z * 0.017453292f;
    // The offset is scaled before it is turned: (1, 0) with scale 2 and a quarter turn ends up at
    // (0, 2).
    const Vector3 offset = o.Rotation() * Vector3{offset_.x * s.x, offset_.y * s.y, 0.0f};
    const Vector3 p = o.Position() + offset;
    const Vec2 position{p.x, p.y};
    const int layer = o.Layer() >= 0 && o.Layer() <= 31 ? o.Layer() : 0;
    const bool sameWorld = !world_.expired() && world_.lock() == world && id_ != 0;
    // Position and angle can be changed in place. Scale is built into the shape when it is added,
    // and the layer is also given then, so a change to either needs a new registration.
    if (sameWorld && !dirty_ && scale == scale_ && layer == layer_) {
        if (!(position == position_) || angle != angle_) {
            world->SetTransform(id_, position, angle);
            position_ = position;
            angle_ = angle;
        }
        return;
    }
    // The old shape has to go before the new one is added, or both would answer queries. The id
    // may differ afterwards, so callers should not hold on to it.
    Unregister();
    try {
        id_ = AddTo(*world, position, angle, scale, layer);
    } catch (const std::exception& e) {
        Log::Warning("Collider on ", o.Name(), " not registered: ", e.what());
        id_ = 0;
        dirty_ = false;
        invalid_ = true;  // not retried until the shape changes
        return;
    }
    invalid_ = false;
    world_ = world;
    Physics2D::Add(id_, this);
    dirty_ = false;
    position_ = position;
    angle_ = angle;
    scale_ = scale;
    layer_ = layer;
}

void Collider2D::Unregister() {
    // Makes repeated calls harmless, as when disabling, destroying and the destructor follow one
    // another.
    if (id_ == 0) {
        return;
    }
    if (auto world = world_.lock()) {
        world->Remove(id_);
        // After a switch of worlds the same id may belong to another collider, so the registry is
        // touched only if this world is still the current one.
        if (Physics2D::World() == world) {
            Physics2D::Remove(id_);
        }
    }
    id_ = 0;
    world_.reset();
}

ColliderId CircleCollider2D::AddTo(QueryWorld& world, Vec2 position, float /*angle*/, Vector2 scale,
                                   int layer) const {
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 with scale (2, -3)
    // gives 1.5.
    const float factor = std::max(std::fabs(scale.x), std::fabs(scale.y));
    return world.AddCircle(position, Radius() * factor, layer);
}

ColliderId BoxCollider2D::AddTo(QueryWorld& world, Vec2 position, float angle, Vector2 scale,
                                int layer) const {
    // The world takes half extents: size 1 by 1 with scale (4, -2) becomes 2 by 1.
    return world.AddBox(position,
                        {std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f},
                        angle, layer);
}

ColliderId EdgeCollider2D::AddTo(QueryWorld& world, Vec2 position, float angle, Vector2 scale,
                                 int layer) const {
    const ColliderId id = world.AddEdgeChain(position, Scaled(points_, scale), loop_, layer);
    // Adding a chain takes no angle, so the rotation is set straight afterwards.
    world.SetTransform(id, position, angle);
    return id;
}

ColliderId PolygonCollider2D::AddTo(QueryWorld& world, Vec2 position, float angle, Vector2 scale,
                                    int layer) const {
    // Points are scaled here but stay relative to the position; the turn follows through
    // SetTransform, as for edge chains.
    const ColliderId id = world.AddPolygon(position, Scaled(points_, scale), layer);
    world.SetTransform(id, position, angle);
    return id;
}

}  // namespace baize::engine
