/*
 * Tests how collider components enter, follow and leave the query world that ray casts and point
 * checks run against. The fixture installs its world through the static Physics2D before a test
 * adds colliders, and the tests then change objects and compare what the queries report. Changes
 * to an object's transform are picked up by a sync, which the tests reach by running an engine
 * frame or by calling Sync on the collider. Physics2D::ColliderOf leads from a hit's handle back
 * to the component.
 */
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/world/Collider2D.h"

namespace baize::engine {
namespace {

class ColliderTest : public ::testing::Test {
protected:
    ColliderTest() { Physics2D::SetWorld(world); }
    // This body runs before the members are destroyed, so the static world is already unset while
    // the engine and its colliders go away.
    ~ColliderTest() override { Physics2D::SetWorld(nullptr); }

    template <class T>
    T& Add(const std::string& name, Vector3 position, int layer = 0) {
        SceneObject& o = engine.GetScene().CreateObject(name);
        o.SetLocalPosition(position);
        o.SetLayer(layer);
        return o.AddComponent<T>();
    }

    // Declared before the engine, so it is destroyed after it.
    std::shared_ptr<QueryWorld> world = std::make_shared<QueryWorld>();
    Engine engine;
};

TEST_F(ColliderTest, ComponentsFeedRayCastsAndFollowTheirObjects) {
    auto& box = Add<BoxCollider2D>("Cushion", {5, 0, 0});
    box.SetSize({1, 4});
    auto& ball = Add<CircleCollider2D>("Ball", {2, 0, 0}, 3);
    ball.SetRadius(0.5f);
    // No frame has run yet: adding the components was enough to put both into the world.
    EXPECT_EQ(world->Count(), 2u);

    // Hits come nearest first. The ball's edge is at 2 - 0.5 = 1.5 and the box's left side at 5 -
    // 0.5 = 4.5.
    auto hits = Physics2D::RayCastAll({0, 0}, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(Physics2D::ColliderOf(hits[0].collider), &ball);
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
    EXPECT_EQ(Physics2D::ColliderOf(hits[1].collider), &box);
    EXPECT_NEAR(hits[1].distance, 4.5f, 1e-4f);
    // Layer masks leave out the ball.
    EXPECT_EQ(Physics2D::RayCastAll({0, 0}, {1, 0}, 10, ~LayerBit(3)).size(), 1u);

    // Moving, turning and scaling the objects moves the shapes at the next sync.
    ball.Object().SetLocalPosition({0, 3, 0});
    box.Object().SetLocalEulerAngles({0, 0, 90});  // now 4 wide, 1 high
    // The scale works on the box's own axes, before the turn: 1 x 4 becomes 1 x 8, then lies 8
    // wide. It spans x from 1 to 9, hence the distance of 1 below.
    box.Object().SetLocalScale({1, 2, 1});         // 8 wide after the turn
    engine.RunFrame(0.016);
    hits = Physics2D::RayCastAll({0, 0}, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(Physics2D::ColliderOf(hits[0].collider), &box);
    EXPECT_NEAR(hits[0].distance, 1.0f, 1e-3f);
    // The ball's centre is now (0, 3). This point is about 0.28 away, inside the radius of 0.5;
    // the next one is about 0.85 away.
    EXPECT_TRUE(ball.OverlapPoint({0.2f, 3.2f}));
    EXPECT_FALSE(ball.OverlapPoint({0.6f, 3.6f}));

    // Switched off or destroyed colliders leave the world.
    ball.SetEnabled(false);
    EXPECT_EQ(world->Count(), 1u);
    ball.SetEnabled(true);
    EXPECT_EQ(world->Count(), 2u);
    engine.GetScene().DestroyImmediate(box.Object());
    EXPECT_EQ(world->Count(), 1u);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 3}), (std::vector<Collider2D*>{&ball}));
}

TEST_F(ColliderTest, EdgeAndPolygonShapesAndInvalidOnes) {
    auto& rail = Add<EdgeCollider2D>("Rail", {0, 0, 0});
    rail.SetPoints({{-1, 2}, {1, 2}});
    auto& pocket = Add<PolygonCollider2D>("Pocket", {0, -3, 0});
    pocket.SetPoints({{-1, 0}, {0, 1}, {1, 0}});
    // The ray goes up from the origin, so it meets the rail at y = 2 and leaves the pocket, which
    // lies below, alone.
    auto hit = world->RayCast({0, 0}, {0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(Physics2D::ColliderOf(hit->collider), &rail);
    EXPECT_NEAR(hit->distance, 2.0f, 1e-4f);
    // In the pocket's own space this is (0, 0.5), below the triangle's tip at (0, 1).
    EXPECT_TRUE(pocket.OverlapPoint({0, -2.5f}));
    EXPECT_FALSE(rail.OverlapPoint({0, 2}));  // edges contain nothing

    // A degenerate shape is refused with a warning and not retried until it changes.
    auto& broken = Add<CircleCollider2D>("Broken", {});
    broken.SetRadius(0.0f);
    broken.Sync();
    EXPECT_FALSE(broken.Registered());
    broken.SetRadius(1.0f);
    broken.Sync();
    EXPECT_TRUE(broken.Registered());
}

TEST_F(ColliderTest, WithoutAWorldCollidersWaitAndThenRegister) {
    Physics2D::SetWorld(nullptr);
    auto& ball = Add<CircleCollider2D>("Ball", {});
    EXPECT_FALSE(ball.Registered());
    Physics2D::SetWorld(world);
    // A collider added while there was no world is not lost: once a world is set, the frame's sync
    // registers it.
    engine.RunFrame(0.016);
    EXPECT_TRUE(ball.Registered());
    EXPECT_EQ(world->Count(), 1u);
}

TEST_F(ColliderTest, ATemplatesPrototypeStaysOutOfTheWorldAndItsInstancesGoIn) {
    const ObjectTemplate& ball = engine.Templates().Register("Test/Ball", [](SceneObject& root) {
        root.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    });
    (void)ball.Root();  // the prototype is built
    EXPECT_EQ(world->Count(), 0u);
    // The ray runs from x = -5 to 5 through the origin, where a registered prototype would be in
    // its way.
    EXPECT_TRUE(Physics2D::RayCastAll({-5, 0}, {1, 0}, 10).empty());

    SceneObject& instance = engine.GetScene().Instantiate(ball);
    instance.SetLocalPosition({2, 0, 0});
    engine.RunFrame(0.016);
    EXPECT_EQ(world->Count(), 1u);
    const auto hits = Physics2D::RayCastAll({-5, 0}, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 1u);
    // Compares addresses, to show that the hit belongs to the instance and not to the prototype it
    // came from.
    EXPECT_EQ(&Physics2D::ColliderOf(hits[0].collider)->Object(), &instance);
}

}  // namespace
}  // namespace baize::engine
