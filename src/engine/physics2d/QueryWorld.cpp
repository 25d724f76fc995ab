/*
 * Keeps static colliders in a Box2D world and answers ray, line, circle-cast and overlap queries
 * about them, using the library for shape storage and box lookup but doing the cast arithmetic
 * itself. Each Add method validates its input, makes a body through Create and hangs sensor
 * fixtures on it whose user data is the collider id. Casts run through Sweep, which gets nearby
 * ids from Candidates, moves the path into each collider's frame, tests the start with
 * StartOverlap, then the travel with SweepShape, and sorts the hits. The id map and the bodies
 * must change together, because queries turn fixture ids back into map entries.
 */
#include "engine/physics2d/QueryWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/physics2d/Triangulate.h"

namespace baize::engine {
namespace {

// Longest cast accepted; longer (or infinite) casts are cut to it.
constexpr float kMaxCastDistance = 1.0e6f;

// Double-precision vector for the cast arithmetic. The sweeps subtract squared lengths of similar
// size, where float would lose digits; results go back to float only when a PhysicsHit is filled.
struct D2 {
    double x = 0.0;
    double y = 0.0;
};
D2 operator+(D2 a, D2 b) {
    return {a.x + b.x, a.y + b.y};
}
D2 operator-(D2 a, D2 b) {
    return {a.x - b.x, a.y - b.y};
}
D2 operator*(D2 a, double s) {
    return {a.x * s, a.y * s};
}
double Dot(D2 a, D2 b) {
    return a.x * b.x + a.y * b.y;
}
double Length(D2 a) {
    return std::sqrt(Dot(a, a));
}
D2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// A contact of the swept circle with one shape, in the shape's frame.
struct Contact {
    // Infinity stands for a miss. RayDisc and RayFace replace a contact only with a smaller t, so
    // one Contact passed through several calls ends up holding the nearest.
    double t = std::numeric_limits<double>::infinity();
    D2 normal;
    D2 point;
};

// Projects p on the line through a and b and clamps the parameter to the segment. A zero-length
// segment gives u = 0 and so returns a.
D2 ClosestOnSegment(D2 p, D2 a, D2 b) {
    const D2 e = b - a;
    const double ee = Dot(e, e);
    double u = ee > 0.0 ? Dot(p - a, e) / ee : 0.0;
    u = std::clamp(u, 0.0, 1.0);
    return a + e * u;
}

// First t >= 0 at which p + t d enters the disc (c, radius); d is a unit vector.
void RayDisc(D2 p, D2 d, double maxT, D2 c, double radius, double shapeRadius, Contact& best) {
    // Solves |m + t d|^2 = radius^2, which for a unit d reduces to t = -b - sqrt(b^2 - cc), the
    // smaller root being the entry. The disc is the target grown by the moving circle: with p
    // (0,0), d (1,0), c (5,0), radius 1.5 and shapeRadius 1, b is -5, cc is 22.75, the root is 1.5
    // and t is 3.5. The normal is then (-1,0) and the contact point (4,0), on the target's own
    // rim.
    const D2 m = p - c;
    const double b = Dot(m, d);
    const double cc = Dot(m, m) - radius * radius;
    if (b > 0.0) {
        return;  // moving away
    }
    const double disc = b * b - cc;
    if (disc < 0.0) {
        return;
    }
    const double t = -b - std::sqrt(disc);
    // A start already inside the disc gives a negative t and no contact here, which is why Sweep
    // calls StartOverlap first.
    if (t < 0.0 || t > maxT || t >= best.t) {
        return;
    }
    const D2 centre = p + d * t;
    const D2 n = (centre - c) * (1.0 / radius);
    best.t = t;
    best.normal = n;
    best.point = c + n * shapeRadius;
}

// Entry of p + t d through the face of edge a->b pushed out by r along outward normal n.
void RayFace(D2 p, D2 d, double maxT, D2 a, D2 b, D2 n, double r, Contact& best) {
    const double dn = Dot(d, n);
    // Only a path heading against the outward normal can enter through this face; the test also
    // keeps the division below away from zero.
    if (dn >= 0.0) {
        return;
    }
    // Time until the distance from the face's line has shrunk to r. With p (0,0), d (1,0), a face
    // at x = 2 with normal (-1,0) and r = 0.5, this is (0.5 - 2) / -1 = 1.5; stepping back by r
    // along the normal puts the contact at x = 2.
    const double t = (r - Dot(n, p - a)) / dn;
    if (t < 0.0 || t > maxT || t >= best.t) {
        return;
    }
    const D2 centre = p + d * t;
    const D2 e = b - a;
    const double ee = Dot(e, e);
    const double u = ee > 0.0 ? Dot(centre - a, e) / ee : 0.0;
    // Past the ends of the edge the rounded outline is an arc, not a straight face, so those
    // crossings are left to the RayDisc calls at the corners.
    if (u < 0.0 || u > 1.0) {
        return;
    }
    best.t = t;
    best.normal = n;
    best.point = centre - n * r;
}

// Unit normal on the right of a->b: for (0,0) to (1,0) it is (0,-1). The division needs distinct
// endpoints, which CheckPoints ensures for chain edges, including the closing edge of a loop.
D2 EdgeNormal(D2 a, D2 b) {
    const D2 e = b - a;
    const double len = Length(e);
    return {e.y / len, -e.x / len};
}

// Signed distance from p to a convex counter-clockwise polygon (negative inside) and the closest
// boundary point.
double PolygonDistance(const b2PolygonShape& poly, D2 p, D2& closest) {
    double outside = -std::numeric_limits<double>::infinity();
    double nearest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < poly.m_count; ++i) {
        const D2 a = FromB2(poly.m_vertices[i]);
        const D2 b = FromB2(poly.m_vertices[(i + 1) % poly.m_count]);
        // The largest plane distance decides only inside or outside. Beyond a corner it is shorter
        // than the true distance: for the unit square and p (4,5) it is 4, while the corner (1,1)
        // is 5 away, so the size comes from the nearest edge point instead.
        outside = std::max(outside, Dot(FromB2(poly.m_normals[i]), p - a));
        const D2 q = ClosestOnSegment(p, a, b);
        const double dist = Length(p - q);
        if (dist < nearest) {
            nearest = dist;
            closest = q;
        }
    }
    return outside <= 0.0 ? -nearest : nearest;
}

// Applies the inverse rotation, taking world vectors into the collider's frame; Rotate goes the
// other way. Positions also need the body origin subtracted before this, or added after Rotate.
D2 RotateT(const b2Rot& q, D2 v) {
    return {q.c * v.x + q.s * v.y, -q.s * v.x + q.c * v.y};
}
D2 Rotate(const b2Rot& q, D2 v) {
    return {q.c * v.x - q.s * v.y, q.s * v.x + q.c * v.y};
}

// Whether the circle (p, r) touches the shape at its start, and where; shapes in local frame.
bool StartOverlap(const b2Shape& shape, int child, D2 p, double r, D2& closest) {
    switch (shape.GetType()) {
    case b2Shape::e_circle: {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        const D2 c = FromB2(circle.m_p);
        const double dist = Length(p - c);
        if (dist > circle.m_radius + r) {
            return false;
        }
        // A centre inside the circle reports itself as the contact point. Otherwise the point is
        // on the rim towards p: for a unit circle at the origin and p (2,0) it is (1,0).
        closest =
            dist <= circle.m_radius || dist == 0.0 ? p : c + (p - c) * (circle.m_radius / dist);
        return true;
    }
    case b2Shape::e_polygon: {
        const double dist = PolygonDistance(static_cast<const b2PolygonShape&>(shape), p, closest);
        if (dist <= 0.0) {
            closest = p;
            return true;
        }
        // With r = 0 only the dist <= 0 case above counts, so a ray start overlaps a polygon when
        // it lies inside or on the boundary.
        return r > 0.0 && dist <= r;
    }
    case b2Shape::e_chain: {
        // An edge has no area, so a start of zero radius never overlaps a chain; a ray beginning
        // on an edge can still get a contact at t = 0 from SweepShape.
        if (r <= 0.0) {
            return false;
        }
        b2EdgeShape edge;
        static_cast<const b2ChainShape&>(shape).GetChildEdge(&edge, child);
        closest = ClosestOnSegment(p, FromB2(edge.m_vertex1), FromB2(edge.m_vertex2));
        return Length(p - closest) <= r;
    }
    default:
        return false;
    }
}

// Finds the first contact of a circle that starts clear of the shape. The target is treated as
// grown by r, its outline being the edges pushed out by r plus a disc of radius r at each corner,
// so the circle can be swept as a single point. With r = 0 the discs vanish and the faces alone
// decide. Types not handled here return t = infinity.
Contact SweepShape(const b2Shape& shape, int child, D2 p, D2 d, double maxT, double r) {
    Contact best;
    switch (shape.GetType()) {
    case b2Shape::e_circle: {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        RayDisc(p, d, maxT, FromB2(circle.m_p), circle.m_radius + r, circle.m_radius, best);
        break;
    }
    case b2Shape::e_polygon: {
        const auto& poly = static_cast<const b2PolygonShape&>(shape);
        for (int i = 0; i < poly.m_count; ++i) {
            const D2 a = FromB2(poly.m_vertices[i]);
            const D2 b = FromB2(poly.m_vertices[(i + 1) % poly.m_count]);
            RayFace(p, d, maxT, a, b, FromB2(poly.m_normals[i]), r, best);
            if (r > 0.0) {
                RayDisc(p, d, maxT, a, r, 0.0, best);
            }
        }
        break;
    }
    case b2Shape::e_chain: {
        b2EdgeShape edge;
        static_cast<const b2ChainShape&>(shape).GetChildEdge(&edge, child);
        const D2 a = FromB2(edge.m_vertex1);
        const D2 b = FromB2(edge.m_vertex2);
        const D2 n = EdgeNormal(a, b);
        // An edge can be hit from both sides, so it is tried once with each normal. At most one of
        // the two calls gets past the direction test, and the normal it reports faces the incoming
        // path.
        RayFace(p, d, maxT, a, b, n, r, best);
        RayFace(p, d, maxT, b, a, n * -1.0, r, best);
        if (r > 0.0) {
            RayDisc(p, d, maxT, a, r, 0.0, best);
            RayDisc(p, d, maxT, b, r, 0.0, best);
        }
        break;
    }
    default:
        break;
    }
    return best;
}

void CheckLayer(int layer) {
    if (layer < 0 || layer > 31) {
        throw std::invalid_argument("collider layer must be 0..31, got " + std::to_string(layer));
    }
}

// Requires finite coordinates and consecutive points more than b2_linearSlop apart. With closed
// set the last point is also compared with the first, so a ring must not repeat its start: (0,0),
// (1,0), (1,1), (0,0) is rejected at point 3.
void CheckPoints(const std::vector<Vec2>& points, std::size_t minimum, bool closed) {
    if (points.size() < minimum) {
        throw std::invalid_argument("collider needs at least " + std::to_string(minimum) +
                                    " points");
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) {
            throw std::invalid_argument("collider point is not finite");
        }
        if (i + 1 == points.size() && !closed) {
            break;
        }
        const Vec2 next = points[(i + 1) % points.size()];
        if ((next - points[i]).Length() <= b2_linearSlop) {
            throw std::invalid_argument("collider points " + std::to_string(i) +
                                        " and the next coincide");
        }
    }
}

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

// Polygon pieces the library accepts: convex, at most the vertex limit, not degenerate.
bool UsableTriangle(const std::array<Vec2, 3>& t) {
    const float area = 0.5f * Cross(t[1] - t[0], t[2] - t[0]);
    return std::fabs(area) > 10.0f * b2_epsilon && (t[1] - t[0]).Length() > b2_linearSlop &&
           (t[2] - t[1]).Length() > b2_linearSlop && (t[0] - t[2]).Length() > b2_linearSlop;
}

// The library replaces a hull it cannot build by a unit box; accept only our own points back.
bool KeptVertices(const b2PolygonShape& shape, const std::vector<Vec2>& points) {
    // A changed count means the library merged or dropped points. The order is not compared,
    // because hull building may start at another vertex or reverse the winding; coordinates are
    // copied unchanged, so exact equality works.
    if (shape.m_count != static_cast<int32>(points.size())) {
        return false;
    }
    for (int32 i = 0; i < shape.m_count; ++i) {
        const Vec2 v{shape.m_vertices[i].x, shape.m_vertices[i].y};
        if (std::none_of(points.begin(), points.end(), [v](Vec2 p) { return p == v; })) {
            return false;
        }
    }
    return true;
}

// Puts one fixture on the body when the outline is convex and within the vertex limit, otherwise
// one per triangle. An L-shaped outline of 6 points becomes 4 fixtures, all carrying the same id,
// so queries must merge them into one collider.
void BuildPolygonFixtures(b2Body* body, const std::vector<Vec2>& points, ColliderId id) {
    CheckPoints(points, 3, true);
    const std::vector<std::array<Vec2, 3>> triangles = Triangulate(points);
    if (triangles.empty()) {
        throw std::invalid_argument("polygon collider is not a simple polygon with area");
    }
    b2FixtureDef def;
    def.userData.pointer = id;
    def.isSensor = true;
    int made = 0;
    if (IsConvex(points) && points.size() <= static_cast<std::size_t>(b2_maxPolygonVertices)) {
        std::vector<b2Vec2> vertices;
        for (const Vec2& p : points) {
            vertices.push_back(ToB2(p));
        }
        b2PolygonShape shape;
        shape.Set(vertices.data(), static_cast<int32>(vertices.size()));
        if (KeptVertices(shape, points)) {
            def.shape = &shape;
            body->CreateFixture(&def);
            return;
        }
    }
    for (const auto& t : triangles) {
        // Slivers are skipped rather than handed to Set, which cannot build a hull from them. The
        // remaining triangles still form the collider, and only a polygon with no usable piece is
        // an error.
        if (!UsableTriangle(t)) {
            continue;
        }
        const b2Vec2 vertices[3] = {ToB2(t[0]), ToB2(t[1]), ToB2(t[2])};
        b2PolygonShape shape;
        shape.Set(vertices, 3);
        if (!KeptVertices(shape, {t[0], t[1], t[2]})) {
            continue;
        }
        def.shape = &shape;
        body->CreateFixture(&def);
        ++made;
    }
    if (made == 0) {
        throw std::invalid_argument("polygon collider has no area");
    }
}

}  // namespace

QueryWorld::QueryWorld() : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {}

// Defined here, where b2World is a complete type. The header only forward-declares it, and
// unique_ptr needs the full type to delete it.
QueryWorld::~QueryWorld() = default;

// Makes the body and the map entry but no fixture; until the caller attaches one, queries cannot
// find the collider. All checks come before the id is taken, so a rejected call changes nothing.
ColliderId QueryWorld::Create(ColliderKind kind, Vec2 position, float angle, int layer,
                              float radius) {
    CheckLayer(layer);
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(angle)) {
        throw std::invalid_argument("collider position is not finite");
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(position);
    def.angle = angle;
    const ColliderId id = nextId_++;
    colliders_[id] = Collider{kind, layer, world_->CreateBody(&def), radius};
    return id;
}

ColliderId QueryWorld::AddCircle(Vec2 position, float radius, int layer) {
    // Written as a negated comparison so that NaN is rejected too; a plain radius <= 0 would let
    // it through.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        throw std::invalid_argument("circle collider needs a positive radius");
    }
    const ColliderId id = Create(ColliderKind::Circle, position, 0.0f, layer, radius);
    b2CircleShape shape;
    shape.m_radius = radius;
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = true;
    def.userData.pointer = id;
    colliders_.at(id).body->CreateFixture(&def);
    return id;
}

ColliderId QueryWorld::AddBox(Vec2 position, Vec2 halfExtents, float angle, int layer) {
    if (!(halfExtents.x > b2_linearSlop) || !(halfExtents.y > b2_linearSlop) ||
        !std::isfinite(halfExtents.x) || !std::isfinite(halfExtents.y)) {
        throw std::invalid_argument("box collider needs positive half extents");
    }
    const ColliderId id = Create(ColliderKind::Box, position, angle, layer, 0.0f);
    b2PolygonShape shape;
    shape.SetAsBox(halfExtents.x, halfExtents.y);
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = true;
    def.userData.pointer = id;
    colliders_.at(id).body->CreateFixture(&def);
    return id;
}

ColliderId QueryWorld::AddEdgeChain(Vec2 position, const std::vector<Vec2>& points, bool loop,
                                    int layer) {
    // A loop needs 3 points and has its closing edge checked as well; an open chain needs 2. These
    // checks precede Create, so bad points leave no empty collider behind.
    CheckPoints(points, loop ? 3 : 2, loop);
    const ColliderId id = Create(ColliderKind::EdgeChain, position, 0.0f, layer, 0.0f);
    std::vector<b2Vec2> vertices;
    for (const Vec2& p : points) {
        vertices.push_back(ToB2(p));
    }
    b2ChainShape shape;
    const auto count = static_cast<int32>(vertices.size());
    if (loop) {
        shape.CreateLoop(vertices.data(), count);
    } else {
        // Ghost vertices only matter for contact smoothing; queries ignore them.
        shape.CreateChain(vertices.data(), count, vertices.front(), vertices.back());
    }
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = true;
    def.userData.pointer = id;
    colliders_.at(id).body->CreateFixture(&def);
    return id;
}

ColliderId QueryWorld::AddPolygon(Vec2 position, const std::vector<Vec2>& points, int layer) {
    CheckPoints(points, 3, true);
    if (Triangulate(points).empty()) {
        throw std::invalid_argument("polygon collider is not a simple polygon with area");
    }
    const ColliderId id = Create(ColliderKind::Polygon, position, 0.0f, layer, 0.0f);
    // The map entry already exists at this point, so a failure while building fixtures has to
    // remove it again before the exception goes on to the caller.
    try {
        BuildPolygonFixtures(colliders_.at(id).body, points, id);
    } catch (...) {
        Remove(id);
        throw;
    }
    return id;
}

void QueryWorld::SetPolygonPoints(ColliderId id, const std::vector<Vec2>& points) {
    const Collider& collider = Get(id);
    if (collider.kind != ColliderKind::Polygon) {
        throw std::invalid_argument("collider is not a polygon");
    }
    // Validation comes before any fixture is destroyed, so points refused here leave the old shape
    // in place.
    CheckPoints(points, 3, true);
    if (Triangulate(points).empty()) {
        throw std::invalid_argument("polygon collider is not a simple polygon with area");
    }
    b2Body* body = collider.body;
    // DestroyFixture unlinks the fixture from the body, so reading the list head again each time
    // steps through the list without touching freed memory.
    while (b2Fixture* fixture = body->GetFixtureList()) {
        body->DestroyFixture(fixture);
    }
    BuildPolygonFixtures(body, points, id);
}

void QueryWorld::SetTransform(ColliderId id, Vec2 position, float angle) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(angle)) {
        throw std::invalid_argument("collider position is not finite");
    }
    // Box2D refits the fixtures' lookup boxes inside this call, so the next query sees the new
    // placement without a world step.
    Get(id).body->SetTransform(ToB2(position), angle);
}

void QueryWorld::SetLayer(ColliderId id, int layer) {
    CheckLayer(layer);
    // Called only for its exception, so an unknown id gives the same message as the other
    // accessors. The layer is kept in the map and not in a Box2D filter, and takes effect with the
    // next query.
    Get(id);
    colliders_.at(id).layer = layer;
}

// Unknown ids are ignored, so removing twice is harmless. Destroying the body also frees its
// fixtures; the map entry must go with it, since its body pointer is then dangling.
void QueryWorld::Remove(ColliderId id) {
    auto it = colliders_.find(id);
    if (it == colliders_.end()) {
        return;
    }
    world_->DestroyBody(it->second.body);
    colliders_.erase(it);
}

bool QueryWorld::Contains(ColliderId id) const {
    return colliders_.count(id) != 0;
}

const QueryWorld::Collider& QueryWorld::Get(ColliderId id) const {
    auto it = colliders_.find(id);
    if (it == colliders_.end()) {
        throw std::out_of_range("no collider " + std::to_string(id));
    }
    return it->second;
}

ColliderKind QueryWorld::Kind(ColliderId id) const {
    return Get(id).kind;
}

int QueryWorld::Layer(ColliderId id) const {
    return Get(id).layer;
}

Vec2 QueryWorld::Position(ColliderId id) const {
    const b2Vec2 p = Get(id).body->GetPosition();
    return {p.x, p.y};
}

float QueryWorld::CircleRadius(ColliderId id) const {
    return Get(id).radius;
}

Bounds2D QueryWorld::Bounds(ColliderId id) const {
    const b2Body* body = Get(id).body;
    b2AABB total;
    total.lowerBound.SetZero();
    total.upperBound.SetZero();
    // The first box replaces the zero box instead of being merged with it. Merging would drag the
    // origin in: a unit circle at (10,10) would report a minimum of (0,0) instead of (9,9).
    bool first = true;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), child);
            if (first) {
                total = box;
                first = false;
            } else {
                total.Combine(box);
            }
        }
    }
    if (first) {
        return {};
    }
    // Polygons carry a skin radius in their boxes; bounds are of the geometric shape.
    if (Get(id).kind == ColliderKind::Box || Get(id).kind == ColliderKind::Polygon) {
        total.lowerBound += b2Vec2(b2_polygonRadius, b2_polygonRadius);
        total.upperBound -= b2Vec2(b2_polygonRadius, b2_polygonRadius);
    }
    return {{total.lowerBound.x, total.lowerBound.y}, {total.upperBound.x, total.upperBound.y}};
}

// Collects ids of colliders whose lookup boxes meet the given box, filtered by layer. Box2D pads
// these boxes, so the result can include colliders that are not touched and callers must test
// exactly. The set merges the fixtures of a split polygon and puts the ids in ascending order.
std::vector<ColliderId> QueryWorld::Candidates(Vec2 lower, Vec2 upper, LayerMask mask) const {
    class Collect : public b2QueryCallback {
    public:
        std::set<ColliderId> ids;
        bool ReportFixture(b2Fixture* fixture) override {
            ids.insert(static_cast<ColliderId>(fixture->GetUserData().pointer));
            return true;
        }
    } collect;
    b2AABB box;
    box.lowerBound = ToB2(lower);
    box.upperBound = ToB2(upper);
    world_->QueryAABB(&collect, box);
    std::vector<ColliderId> out;
    for (ColliderId id : collect.ids) {
        if ((mask & LayerBit(colliders_.at(id).layer)) != 0) {
            out.push_back(id);
        }
    }
    return out;
}

// Shared core of the casts and of circle overlap; a ray is the case radius = 0. It returns at most
// one hit per collider, nearest first. Non-finite origins or directions and a NaN distance give an
// empty result rather than an exception.
std::vector<PhysicsHit> QueryWorld::Sweep(Vec2 origin, float radius, Vec2 direction,
                                          float maxDistance, LayerMask mask) const {
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(direction.x) ||
        !std::isfinite(direction.y) || std::isnan(maxDistance)) {
        return {};
    }
    // A negative distance becomes 0 and an infinite one the cap. NaN had to be turned away
    // earlier, as clamping does not remove it.
    maxDistance = std::clamp(maxDistance, 0.0f, kMaxCastDistance);
    const double length = std::hypot(static_cast<double>(direction.x), direction.y);
    D2 d{0.0, 0.0};
    if (length > 1e-12) {
        // The direction may have any length; once normalised, t in the sweeps is a distance in
        // world units. Direction (3,4) becomes (0.6,0.8).
        d = {direction.x / length, direction.y / length};
    } else {
        maxDistance = 0.0f;  // no direction: only what the start touches
    }
    const D2 start{origin.x, origin.y};
    const D2 end = start + d * maxDistance;
    // The box around the path is widened by the radius plus a little slack, so a collider that is
    // just touched is not lost to rounding in the float box.
    const float margin = radius + b2_linearSlop;
    const Vec2 lower{static_cast<float>(std::min(start.x, end.x)) - margin,
                     static_cast<float>(std::min(start.y, end.y)) - margin};
    const Vec2 upper{static_cast<float>(std::max(start.x, end.x)) + margin,
                     static_cast<float>(std::max(start.y, end.y)) + margin};

    std::vector<PhysicsHit> hits;
    for (ColliderId id : Candidates(lower, upper, mask)) {
        const Collider& collider = colliders_.at(id);
        const b2Transform& xf = collider.body->GetTransform();
        // Moving the path into the collider's frame lets the shapes be used as stored. Rotation
        // and translation keep lengths, so a distance found locally is valid in the world.
        const D2 localStart = RotateT(xf.q, start - FromB2(xf.p));
        const D2 localDir = RotateT(xf.q, d);
        bool found = false;
        PhysicsHit hit;
        hit.collider = id;
        hit.layer = collider.layer;
        // Pieces of a split polygon compete and the smallest distance wins, so the inner edges
        // between triangles do not show from outside. Nothing can beat distance 0, so the search
        // ends there.
        for (const b2Fixture* f = collider.body->GetFixtureList();
             f && !(found && hit.distance == 0.0f); f = f->GetNext()) {
            const b2Shape& shape = *f->GetShape();
            for (int32 child = 0; child < shape.GetChildCount(); ++child) {
                D2 closest;
                if (StartOverlap(shape, child, localStart, radius, closest)) {
                    const D2 world = Rotate(xf.q, closest) + FromB2(xf.p);
                    hit.point = {static_cast<float>(world.x), static_cast<float>(world.y)};
                    // A start that already touches has no entry face, so the normal points back
                    // along the cast. Without a direction it is the zero vector.
                    hit.normal = {static_cast<float>(-d.x), static_cast<float>(-d.y)};
                    hit.distance = 0.0f;
                    found = true;
                    break;
                }
                const Contact c =
                    SweepShape(shape, child, localStart, localDir, maxDistance, radius);
                if (c.t <= maxDistance && (!found || c.t < hit.distance)) {
                    const D2 world = Rotate(xf.q, c.point) + FromB2(xf.p);
                    const D2 normal = Rotate(xf.q, c.normal);
                    hit.point = {static_cast<float>(world.x), static_cast<float>(world.y)};
                    hit.normal = {static_cast<float>(normal.x), static_cast<float>(normal.y)};
                    hit.distance = static_cast<float>(c.t);
                    found = true;
                }
            }
        }
        if (found) {
            // Measured against the clamped distance, not the caller's argument: a hit at 3.5 on a
            // cast of 10 gives 0.35, and a zero-length cast gives 0.
            hit.fraction = maxDistance > 0.0f ? hit.distance / maxDistance : 0.0f;
            hits.push_back(hit);
        }
    }
    // Breaking ties by id gives equal distances a fixed order, so the single-result casts, which
    // take the front element, are repeatable.
    std::sort(hits.begin(), hits.end(), [](const PhysicsHit& a, const PhysicsHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
    });
    return hits;
}

std::vector<PhysicsHit> QueryWorld::RayCastAll(Vec2 origin, Vec2 direction, float maxDistance,
                                               LayerMask mask) const {
    return Sweep(origin, 0.0f, direction, maxDistance, mask);
}

std::optional<PhysicsHit> QueryWorld::RayCast(Vec2 origin, Vec2 direction, float maxDistance,
                                              LayerMask mask) const {
    auto hits = RayCastAll(origin, direction, maxDistance, mask);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

// The segment's own length is the limit, so fraction runs from 0 at from to 1 at to. When both
// ends coincide, only colliders touching that point are returned.
std::vector<PhysicsHit> QueryWorld::LineCastAll(Vec2 from, Vec2 to, LayerMask mask) const {
    return Sweep(from, 0.0f, to - from, (to - from).Length(), mask);
}

std::optional<PhysicsHit> QueryWorld::LineCast(Vec2 from, Vec2 to, LayerMask mask) const {
    auto hits = LineCastAll(from, to, mask);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::vector<PhysicsHit> QueryWorld::CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                  float maxDistance, LayerMask mask) const {
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        throw std::invalid_argument("circle cast needs a radius of 0 or more");
    }
    return Sweep(origin, radius, direction, maxDistance, mask);
}

std::optional<PhysicsHit> QueryWorld::CircleCast(Vec2 origin, float radius, Vec2 direction,
                                                 float maxDistance, LayerMask mask) const {
    auto hits = CircleCastAll(origin, radius, direction, maxDistance, mask);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::vector<ColliderId> QueryWorld::OverlapPointAll(Vec2 point, LayerMask mask) const {
    std::vector<ColliderId> out;
    const Vec2 slop{b2_linearSlop, b2_linearSlop};
    for (ColliderId id : Candidates(point - slop, point + slop, mask)) {
        // A point on a seam between triangles can lie in several fixtures; stopping at the first
        // keeps each id single. The order stays ascending because Candidates returns it that way.
        for (const b2Fixture* f = colliders_.at(id).body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->TestPoint(ToB2(point))) {
                out.push_back(id);
                break;
            }
        }
    }
    return out;
}

std::optional<ColliderId> QueryWorld::OverlapPoint(Vec2 point, LayerMask mask) const {
    auto ids = OverlapPointAll(point, mask);
    if (ids.empty()) {
        return std::nullopt;
    }
    return ids.front();
}

std::vector<ColliderId> QueryWorld::OverlapCircleAll(Vec2 center, float radius,
                                                     LayerMask mask) const {
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        throw std::invalid_argument("circle overlap needs a radius of 0 or more");
    }
    std::vector<ColliderId> out;
    // A sweep with no direction and no distance leaves just the start test, so each hit is a
    // collider the circle touches. With radius 0 chains drop out, while circles, boxes and
    // polygons containing the point remain.
    for (const PhysicsHit& hit : Sweep(center, radius, {0.0f, 0.0f}, 0.0f, mask)) {
        out.push_back(hit.collider);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<ColliderId> QueryWorld::OverlapCircle(Vec2 center, float radius,
                                                    LayerMask mask) const {
    auto ids = OverlapCircleAll(center, radius, mask);
    if (ids.empty()) {
        return std::nullopt;
    }
    return ids.front();
}

}  // namespace baize::engine
