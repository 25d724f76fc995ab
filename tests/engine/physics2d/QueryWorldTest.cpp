/*
 * Checks ray, circle and line casts, overlap queries and shape editing in a 2D query world, and
 * the triangulation of polygons. Most tests build a small world whose answers can be worked out by
 * hand, then compare collider ids, distances and normals. Casts over several colliders are
 * expected nearest first, and a cast that starts in contact reports distance zero. Queries see
 * changes at once, with no simulation step between an edit and the next query.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "engine/physics2d/QueryWorld.h"
#include "engine/physics2d/Triangulate.h"

namespace baize::engine {
namespace {

// Tolerance for results that go through float arithmetic. Values expected to be exact, such as
// distance zero, are compared without it.
constexpr float kEps = 1e-5f;

// Keeps the order of the hits, so comparing the result checks both which colliders were hit and
// their sorting.
std::vector<ColliderId> Ids(const std::vector<PhysicsHit>& hits) {
    std::vector<ColliderId> ids;
    for (const PhysicsHit& h : hits) {
        ids.push_back(h.collider);
    }
    return ids;
}

TEST(QueryWorldTest, RayHitsComeNearestFirstWithExactDistances) {
    QueryWorld world;
    // The far circle is added first so that insertion order differs from the expected order. The
    // surfaces lie at 8 - 0.5 = 7.5, 2 - 0.5 = 1.5 and 5 - 0.25 = 4.75.
    const ColliderId far = world.AddCircle({8, 0}, 0.5f, 0);
    const ColliderId near = world.AddCircle({2, 0}, 0.5f, 0);
    const ColliderId box = world.AddBox({5, 0}, {0.25f, 1.0f}, 0.0f, 1);
    world.AddCircle({5, 3}, 0.5f, 0);  // off the ray

    const auto hits = world.RayCastAll({0, 0}, {2, 0}, 20.0f);  // direction need not be unit
    ASSERT_EQ(Ids(hits), (std::vector<ColliderId>{near, box, far}));
    EXPECT_NEAR(hits[0].distance, 1.5f, kEps);
    EXPECT_NEAR(hits[1].distance, 4.75f, kEps);
    EXPECT_NEAR(hits[2].distance, 7.5f, kEps);
    EXPECT_NEAR(hits[1].point.x, 4.75f, kEps);
    EXPECT_NEAR(hits[1].normal.x, -1.0f, kEps);
    // The fraction is measured against the maximum distance of 20, not against the length of the
    // direction vector.
    EXPECT_NEAR(hits[2].fraction, 7.5f / 20.0f, kEps);
    EXPECT_EQ(hits[1].layer, 1);

    // The nearest surface is at 1.5, just beyond this reach of 1.4.
    EXPECT_TRUE(world.RayCastAll({0, 0}, {1, 0}, 1.4f).empty());
    EXPECT_EQ(world.RayCast({0, 0}, {-1, 0}, 20.0f), std::nullopt);
}

TEST(QueryWorldTest, LayerMasksFilterEveryQuery) {
    QueryWorld world;
    const ColliderId ball = world.AddCircle({2, 0}, 0.5f, 3);
    const ColliderId cushion = world.AddBox({4, 0}, {0.5f, 2.0f}, 0.0f, 5);

    // The ball is nearer but on another layer, so the mask has to be applied before the nearest
    // hit is chosen.
    EXPECT_EQ(world.RayCast({0, 0}, {1, 0}, 10.0f, LayerBit(5))->collider, cushion);
    EXPECT_EQ(Ids(world.RayCastAll({0, 0}, {1, 0}, 10.0f, LayerBit(3) | LayerBit(5))),
              (std::vector<ColliderId>{ball, cushion}));
    EXPECT_TRUE(world.RayCastAll({0, 0}, {1, 0}, 10.0f, LayerBit(0)).empty());
    EXPECT_EQ(world.CircleCast({0, 0}, 0.2f, {1, 0}, 10.0f, LayerBit(5))->collider, cushion);
    EXPECT_EQ(world.LineCast({0, 0}, {10, 0}, ~LayerBit(3))->collider, cushion);
    EXPECT_EQ(world.OverlapPoint({2, 0}, LayerBit(5)), std::nullopt);
    EXPECT_EQ(world.OverlapPoint({2, 0}, LayerBit(3)), ball);
    // This circle overlaps both shapes, so the empty result comes from the mask alone. Once the
    // ball moves to layer 7, the same query finds it.
    EXPECT_TRUE(world.OverlapCircleAll({3, 0}, 1.0f, LayerBit(7)).empty());

    world.SetLayer(ball, 7);
    EXPECT_EQ(world.OverlapCircleAll({3, 0}, 1.0f, LayerBit(7)), (std::vector<ColliderId>{ball}));
}

TEST(QueryWorldTest, CastsStartingInsideReportTheColliderAtDistanceZero) {
    QueryWorld world;
    const ColliderId cueBall = world.AddCircle({0, 0}, 0.5f, 0);
    const ColliderId block = world.AddPolygon({3, 0}, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 0);
    const ColliderId rail = world.AddEdgeChain({0, 0}, {{6, -2}, {6, 2}}, false, 0);

    const auto fromBall = world.RayCastAll({0.1f, 0}, {1, 0}, 10.0f);
    ASSERT_EQ(Ids(fromBall), (std::vector<ColliderId>{cueBall, block, rail}));
    EXPECT_EQ(fromBall[0].distance, 0.0f);
    // For a start inside a shape the normal is the reversed cast direction. The ball's own outward
    // normal on this side would point to +x.
    EXPECT_NEAR(fromBall[0].normal.x, -1.0f, kEps);
    // The block's left face is at x = 3 - 1 = 2, and the ray starts at 0.1.
    EXPECT_NEAR(fromBall[1].distance, 1.9f, kEps);

    const auto fromBlock = world.RayCastAll({3, 0.5f}, {1, 0}, 10.0f);
    // The ball lies behind this start and is left out. The rail at x = 6 is 3 away.
    ASSERT_EQ(Ids(fromBlock), (std::vector<ColliderId>{block, rail}));
    EXPECT_EQ(fromBlock[0].distance, 0.0f);
    EXPECT_NEAR(fromBlock[1].distance, 3.0f, kEps);

    // A circle cast overlapping at its start, as the ghost-ball sweep next to the cue ball does.
    const auto sweep = world.CircleCastAll({0.9f, 0}, 0.5f, {1, 0}, 10.0f);
    ASSERT_FALSE(sweep.empty());
    EXPECT_EQ(sweep[0].collider, cueBall);
    EXPECT_EQ(sweep[0].distance, 0.0f);
}

TEST(QueryWorldTest, CircleCastStopsWhereTheCircleFirstTouches) {
    struct Case {
        const char* name;
        ColliderKind kind;
        Vec2 position;
        float angle;
        float expectedDistance;
        Vec2 expectedNormal;
    };
    // Half the diagonal of a unit square, about 0.707. Turned by 45 degrees, the box points a
    // corner at the incoming circle.
    const float diagonal = 0.5f * std::numbers::sqrt2_v<float>;
    // For the offset ball, contact comes when the centres are 1.0 apart. With 0.2 of that
    // sideways, sqrt(1 - 0.04), about 0.980, remains along x, giving a distance of about 2.020.
    // The face case is 3 - 0.5 - 0.5 = 2, and the corner case is 3 - 0.707 - 0.5, about 1.793.
    const Case cases[] = {
        {"offset ball",
         ColliderKind::Circle,
         {3, 0.2f},
         0,
         3.0f - std::sqrt(1.0f - 0.04f),
         {-std::sqrt(1.0f - 0.04f), -0.2f}},
        {"box face", ColliderKind::Box, {3, 0.2f}, 0, 2.0f, {-1, 0}},
        {"box corner first",
         ColliderKind::Box,
         {3, 0},
         std::numbers::pi_v<float> / 4,
         3.0f - diagonal - 0.5f,
         {-1, 0}},
    };
    for (const Case& c : cases) {
        QueryWorld world;
        const ColliderId id = c.kind == ColliderKind::Circle
                                  ? world.AddCircle(c.position, 0.5f, 0)
                                  : world.AddBox(c.position, {0.5f, 0.5f}, c.angle, 0);
        const auto hit = world.CircleCast({0, 0}, 0.5f, {1, 0}, 10.0f);
        ASSERT_TRUE(hit.has_value()) << c.name;
        EXPECT_EQ(hit->collider, id) << c.name;
        EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-4f) << c.name;
        EXPECT_NEAR(hit->normal.x, c.expectedNormal.x, 1e-4f) << c.name;
        EXPECT_NEAR(hit->normal.y, c.expectedNormal.y, 1e-4f) << c.name;
        // The circle's centre at contact is one radius off the contact point along the normal.
        const Vec2 centre = hit->point + 0.5f * hit->normal;
        // The cast runs along x from the origin, so the centre's x at contact equals the distance
        // travelled and its y stays 0.
        EXPECT_NEAR(centre.x, hit->distance, 1e-4f) << c.name;
        EXPECT_NEAR(centre.y, 0.0f, 1e-4f) << c.name;
    }
}

TEST(QueryWorldTest, CircleCastGrazesPastWhatTheRayMisses) {
    QueryWorld world;
    // The lowest point of the ball is at y = 0.4, so a ray along y = 0 misses it. A radius of 0.5
    // reaches it, whereas 0.39 + 0.5 = 0.89 falls short of the 0.9 between centre and path.
    const ColliderId ball = world.AddCircle({3, 0.9f}, 0.5f, 0);
    EXPECT_EQ(world.RayCast({0, 0}, {1, 0}, 10.0f), std::nullopt);
    EXPECT_EQ(world.CircleCast({0, 0}, 0.5f, {1, 0}, 10.0f)->collider, ball);
    EXPECT_EQ(world.CircleCast({0, 0}, 0.39f, {1, 0}, 10.0f), std::nullopt);
}

TEST(QueryWorldTest, LineCastOnlyCoversTheSegment) {
    QueryWorld world;
    const ColliderId ball = world.AddCircle({5, 5}, 1.0f, 0);
    // The segment ends about 2.83 from the ball's centre, well outside its radius of 1, although
    // the line continued would hit it.
    EXPECT_EQ(world.LineCast({0, 0}, {3, 3}), std::nullopt);
    const auto hit = world.LineCast({0, 0}, {10, 10});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, ball);
    EXPECT_NEAR(hit->distance, 5.0f * std::numbers::sqrt2_v<float> - 1.0f, kEps);
    // Here the fraction is relative to the segment's length, about 6.07 / 14.14 = 0.43.
    EXPECT_NEAR(hit->fraction, hit->distance / (10.0f * std::numbers::sqrt2_v<float>), kEps);
}

TEST(QueryWorldTest, ChainsReportOneNearestHitAndHaveNoInside) {
    QueryWorld world;
    const ColliderId loop =
        world.AddEdgeChain({0, 0}, {{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}, true, 0);
    const auto inside = world.RayCastAll({0, 0}, {1, 0}, 10.0f);
    ASSERT_EQ(Ids(inside), (std::vector<ColliderId>{loop}));
    EXPECT_NEAR(inside[0].distance, 2.0f, kEps);
    EXPECT_NEAR(inside[0].normal.x, -1.0f, kEps);  // faces the ray from the inside

    const auto outside = world.RayCastAll({-5, 0}, {1, 0}, 20.0f);
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_NEAR(outside[0].distance, 3.0f, kEps);

    EXPECT_EQ(world.OverlapPoint({0, 0}), std::nullopt);
    // A circle overlaps a chain only by reaching a wall: 1.5 + 0.6 passes x = 2, while 1.0 + 0.6
    // stays inside and touches nothing.
    EXPECT_EQ(world.OverlapCircle({1.5f, 0}, 0.6f), loop);
    EXPECT_EQ(world.OverlapCircle({1.0f, 0}, 0.6f), std::nullopt);
}

TEST(QueryWorldTest, OverlapsOfPointsAndCircles) {
    QueryWorld world;
    // An L shape: the notch at (1.5, 1.5) is outside.
    const ColliderId ell =
        world.AddPolygon({0, 0}, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 0);
    const ColliderId ball = world.AddCircle({5, 0}, 1.0f, 0);
    EXPECT_EQ(world.OverlapPoint({0.5f, 1.5f}), ell);
    EXPECT_EQ(world.OverlapPoint({1.5f, 0.5f}), ell);
    EXPECT_EQ(world.OverlapPoint({1.5f, 1.5f}), std::nullopt);
    EXPECT_EQ(world.OverlapPoint({5.9f, 0}), ball);
    // The circle reaches left only to x = 2.9, short of the L. Its centre is about 1.58 from the
    // ball's, within the radius sum of 1.6.
    EXPECT_EQ(world.OverlapCircleAll({3.5f, 0.5f}, 0.6f), (std::vector<ColliderId>{ball}));
    // The reach now ends at x = 3.2 - 1.2 = 2, the L's right side, so mere touching is expected to
    // count as overlap.
    EXPECT_EQ(world.OverlapCircleAll({3.2f, 0.5f}, 1.2f), (std::vector<ColliderId>{ell, ball}));
    EXPECT_EQ(world.OverlapCircle({1.6f, 1.6f}, 0.65f), ell);  // reaches the notch walls
    EXPECT_EQ(world.OverlapCircle({1.8f, 1.8f}, 0.2f), std::nullopt);

    // A ray into the notch hits the inner wall, not the hidden triangle edges.
    const auto hit = world.RayCast({1.5f, 3.0f}, {0, -1}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 2.0f, kEps);
    EXPECT_NEAR(hit->normal.y, 1.0f, kEps);
}

TEST(QueryWorldTest, MovingAndReshapingTakesEffectWithoutStepping) {
    QueryWorld world;
    const ColliderId ball = world.AddCircle({2, 0}, 0.5f, 0);
    world.SetTransform(ball, {0, 4}, 0.0f);
    // The ball's old place must be empty straight after the move, which would fail if queries used
    // stale positions.
    EXPECT_EQ(world.RayCast({0, 0}, {1, 0}, 10.0f), std::nullopt);
    EXPECT_EQ(world.RayCast({0, 0}, {0, 1}, 10.0f)->collider, ball);
    EXPECT_EQ(world.Position(ball), (Vec2{0, 4}));
    EXPECT_EQ(world.CircleRadius(ball), 0.5f);

    // A half disc of 50 points, as the ball-in-hand area is set at run time.
    const ColliderId area = world.AddPolygon({10, 0}, {{0, 0}, {1, 0}, {0, 1}}, 1);
    std::vector<Vec2> half;
    for (int i = 0; i < 50; ++i) {
        // Dividing by 49 rather than 50 puts the first point at angle 0 and the last at pi, so
        // both ends of the flat side are included.
        const float a = std::numbers::pi_v<float> * static_cast<float>(i) / 49.0f;
        half.push_back({std::cos(a), std::sin(a)});
    }
    // The points are relative to the collider's position, so a unit half disc at x = 10 spans 9 to
    // 11. The id stays the same when the outline is replaced.
    world.SetPolygonPoints(area, half);
    EXPECT_EQ(world.OverlapPoint({10.0f, 0.9f}), area);
    EXPECT_EQ(world.OverlapPoint({10.0f, -0.1f}), std::nullopt);
    const Bounds2D bounds = world.Bounds(area);
    EXPECT_NEAR(bounds.min.x, 9.0f, 1e-4f);
    EXPECT_NEAR(bounds.max.x, 11.0f, 1e-4f);
    EXPECT_NEAR(bounds.min.y, 0.0f, 1e-4f);
    // The points nearest the top are pi / 98 away from it in angle and reach a height of about
    // 0.9995, hence the wider tolerance.
    EXPECT_NEAR(bounds.max.y, 1.0f, 1e-3f);  // no point lies exactly at the top

    world.Remove(ball);
    EXPECT_FALSE(world.Contains(ball));
    EXPECT_EQ(world.RayCast({0, 0}, {0, 1}, 10.0f), std::nullopt);
    EXPECT_THROW(world.Layer(ball), std::out_of_range);
}

TEST(QueryWorldTest, ZeroDirectionOnlyReportsWhatTheStartTouches) {
    QueryWorld world;
    const ColliderId ball = world.AddCircle({0, 0}, 0.5f, 0);
    world.AddCircle({2, 0}, 0.5f, 0);
    // The second ball is within the 10 units allowed, but without a direction there is no sweep to
    // reach it.
    EXPECT_EQ(Ids(world.CircleCastAll({0.2f, 0}, 0.1f, {0, 0}, 10.0f)),
              (std::vector<ColliderId>{ball}));
    EXPECT_TRUE(world.RayCastAll({1, 0}, {0, 0}, 10.0f).empty());
}

TEST(QueryWorldTest, RejectsUnusableShapes) {
    QueryWorld world;
    EXPECT_THROW(world.AddCircle({0, 0}, 0.0f, 0), std::invalid_argument);
    EXPECT_THROW(world.AddCircle({0, 0}, 1.0f, 32), std::invalid_argument);
    EXPECT_THROW(world.AddBox({0, 0}, {0.0f, 1.0f}, 0.0f, 0), std::invalid_argument);
    EXPECT_THROW(world.AddEdgeChain({0, 0}, {{0, 0}}, false, 0), std::invalid_argument);
    // Two equal points make an edge of zero length, which is refused just like a single point.
    EXPECT_THROW(world.AddEdgeChain({0, 0}, {{0, 0}, {0, 0}}, false, 0), std::invalid_argument);
    EXPECT_THROW(world.AddPolygon({0, 0}, {{0, 0}, {1, 0}, {2, 0}}, 0), std::invalid_argument);
    // A bow tie crosses itself.
    EXPECT_THROW(world.AddPolygon({0, 0}, {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 0),
                 std::invalid_argument);
    // A refused shape must leave nothing behind in the world.
    EXPECT_EQ(world.Count(), 0u);
    EXPECT_THROW(world.CircleCast({0, 0}, -1.0f, {1, 0}, 1.0f), std::invalid_argument);
}

TEST(TriangulateTest, CoversTheAreaInEitherWinding) {
    const std::vector<Vec2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (bool reversed : {false, true}) {
        std::vector<Vec2> points = ell;
        if (reversed) {
            points.assign(ell.rbegin(), ell.rend());
        }
        float area = 0.0f;
        for (const auto& t : Triangulate(points)) {
            const float a = 0.5f * Cross(t[1] - t[0], t[2] - t[0]);
            // Each triangle must come out counter-clockwise whichever way the outline was wound.
            // Positive areas adding up to 3, the 2 by 2 square less its 1 by 1 notch, also rule
            // out flipped triangles cancelling each other.
            EXPECT_GT(a, 0.0f);
            area += a;
        }
        EXPECT_NEAR(area, 3.0f, 1e-5f);
    }
    // The inner corner at (1, 1) turns the other way from the rest, so the L is not convex.
    EXPECT_FALSE(IsConvex(ell));
    EXPECT_TRUE(IsConvex({{0, 0}, {1, 0}, {0, 1}}));
}

}  // namespace
}  // namespace baize::engine
