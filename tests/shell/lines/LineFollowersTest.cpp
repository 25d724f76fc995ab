/*
 * Checks sprites that travel along a line: an emitter fills a path with evenly spaced followers
 * and keeps adding new ones at its start, and each follower moves, fades, turns and removes itself
 * at the end. The emitter takes its path from a points holder on the same object, here a straight
 * one. Frames last 1/200 of a second, and the tolerances follow from that step. The tests also
 * cover the curve that can supply such points, and the settings for which nothing may move.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/ui/HierarchyTinter.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/world/SpriteRenderer.h"
#include "shell/lines/FollowLineController.h"
#include "shell/lines/GroupFollowLineController.h"
#include "shell/lines/LineCurver.h"
#include "support/LogCapture.h"

namespace baize::shell {
namespace {

using engine::Vector3;

// A straight path as a holder of its own points.
class StraightPath : public engine::Cloneable<StraightPath>, public ILinePointsHolder {
public:
    std::vector<Vector3> points;
    std::vector<Vector3> GetPoints() const override { return points; }
};

// The leading colons are needed: inside this namespace plain testing names the project's own
// helpers, as in testing::LogCapture below.
class LineFollowersTest : public ::testing::Test {
protected:
    static constexpr const char* kDot = "Prefabs/Test/Dot";

    LineFollowersTest() {
        engine.Templates().Register(kDot, [](engine::SceneObject& root) {
            root.AddComponent<engine::SpriteRenderer>();
            root.AddComponent<FollowLineController>().fadeDistance = 0.1f;
        });
    }
    // Puts the path on the object before the emitter and sets the fields straight after adding it,
    // so all of them are ready when the first frame runs. The scene owns the result, and the
    // reference ends with the object.
    GroupFollowLineController& Emitter(std::vector<Vector3> points, float spacing, float speed) {
        auto& o = engine.GetScene().CreateObject("Emitter");
        o.AddComponent<StraightPath>().points = std::move(points);
        auto& emitter = o.AddComponent<GroupFollowLineController>();
        emitter.followingObjectTemplate = engine.Templates().Find(kDot);
        emitter.distanceBetweenObjects = spacing;
        emitter.speed = speed;
        return emitter;
    }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine, 1.0 / 200.0};
};

TEST_F(LineFollowersTest, TheFirstFillPutsASpriteAtEverySpacingBeforeTheEnd) {
    auto& emitter = Emitter({{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}}, 0.25f, 1.0f);
    driver.RunFrame();
    auto& o = emitter.Object();
    ASSERT_EQ(o.ChildCount(), 4u);  // none at 1: the limit is strict
    const float expected[] = {0.0f, 0.25f, 0.5f, 0.75f};
    // The goal is the index of the point a sprite is heading for. The one at 0.5 stands exactly on
    // the middle point and already heads for the last, so its goal is 2.
    const int goals[] = {1, 1, 2, 2};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* follower = o.Child(i).GetComponent<FollowLineController>();
        EXPECT_FLOAT_EQ(o.Child(i).LocalPosition().x, expected[i]) << i;
        EXPECT_FLOAT_EQ(follower->DistanceTravelled(), expected[i]) << i;
        EXPECT_EQ(follower->CurrentGoal(), goals[i]) << i;
    }
}

TEST_F(LineFollowersTest, NewSpritesFollowEverySpacingOverSpeedSeconds) {
    auto& emitter = Emitter({{0, 0, 0}, {100, 0, 0}}, 0.25f, 2.0f);
    driver.RunFrame();
    const std::size_t first = emitter.Object().ChildCount();
    // A path of 100 with a sprite every 0.25 gives 100 / 0.25 = 400.
    EXPECT_EQ(first, 400u);
    engine.GetTime().SetTimeScale(0.0f);  // the stream runs on real time
    std::vector<double> emitted;
    std::size_t count = first;
    // Watches for a rise in the number of children and notes the real time of each. One sprite is
    // due every 0.25 / 2 = 0.125 seconds, so 1.2 seconds hold nine, and the test asks for at least
    // eight. The tolerance of 0.011 allows two frames of 0.005.
    while (engine.GetTime().UnscaledTimeSeconds() < 1.2) {
        driver.RunFrame();
        if (emitter.Object().ChildCount() > count) {
            count = emitter.Object().ChildCount();
            emitted.push_back(engine.GetTime().UnscaledTimeSeconds());
        }
    }
    ASSERT_GE(emitted.size(), 8u);
    EXPECT_NEAR(emitted[0], 0.125, 0.011);
    for (std::size_t i = 1; i < emitted.size(); ++i) {
        EXPECT_NEAR(emitted[i] - emitted[i - 1], 0.125, 0.011) << i;
    }
    const auto& newest = emitter.Object().Child(emitter.Object().ChildCount() - 1);
    // The newest child is the last one, and it heads for point 1, so new sprites enter at the
    // start of the path.
    EXPECT_EQ(newest.GetComponent<FollowLineController>()->CurrentGoal(), 1);

    engine.GetScene().Destroy(emitter.Object());  // its followers go with it, and the stream
    // A full second is time for eight more sprites. The empty scene shows that the stream stopped
    // with its object.
    driver.RunFor(1.0);
    EXPECT_EQ(engine.GetScene().RootCount(), 0u);
}

TEST_F(LineFollowersTest, AFollowerFadesInAndOutAndGoesAtTheEnd) {
    auto& dot = engine.GetScene().Instantiate(*engine.Templates().Find(kDot));
    auto* follower = dot.GetComponent<FollowLineController>();
    auto* sprite = dot.GetComponent<engine::SpriteRenderer>();
    follower->SetLineToFollow({{0, 0, 0}, {1, 0, 0}}, 1);
    follower->Speed = 1.0f;
    follower->StartMoving(0.0f);
    struct Check {
        double at;
        float alpha;
    };
    double now = 0.0;
    // With speed 1 the time equals the distance. At 0.05 the sprite is halfway through the fade of
    // 0.1, and at 0.95 it has 0.05 left, again half.
    for (const Check c : {Check{0.05, 0.5f}, Check{0.3, 1.0f}, Check{0.95, 0.5f}}) {
        driver.RunFor(c.at - now - 1e-9);
        // Read back from the engine because time moves in whole frames, so rounding does not add
        // up from check to check. One frame moves 0.005, which is 0.05 of the fade and just inside
        // the tolerance of 0.06.
        now = engine.GetTime().TimeSeconds();
        EXPECT_NEAR(follower->Alpha(), c.alpha, 0.06f) << c.at;
        EXPECT_NEAR(sprite->GetColor().a, c.alpha, 0.06f) << c.at;
    }
    // This takes the time to about 1.05, past the end of a path of length 1, so the object has to
    // be gone.
    driver.RunFor(0.1);
    EXPECT_EQ(engine.GetScene().RootCount(), 0u);
}

TEST_F(LineFollowersTest, AFollowerTurnsItsFrontToTheWayAheadAndTintsThroughItsTinter) {
    struct Case {
        Vector3 front;
        float frontToUp;
        std::vector<Vector3> path;
        Vector3 facingFirst;
    };
    const std::vector<Case> cases = {
        // The picture points up: up the first section, then right after the corner.
        {{0, 1, 0}, 0.0f, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 1, 0}},
        // The picture points right: along a path to the right it keeps its turn.
        {{1, 0, 0}, 90.0f, {{0, 0, 0}, {1, 0, 0}, {1, -1, 0}}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        // Both cases register under the same path, so the second must replace the first. The angle
        // check below would notice the older template, as it expects 90 and not 0.
        engine.Templates().Register("Prefabs/Test/Arrow",
                                    [front = c.front](engine::SceneObject& root) {
                                        root.AddComponent<engine::SpriteRenderer>();
                                        root.AddComponent<common::SpriteHierarchyTinter>();
                                        root.AddComponent<FollowLineController>().front = front;
                                    });
        auto& dot = engine.GetScene().Instantiate(*engine.Templates().Find("Prefabs/Test/Arrow"));
        auto& tinter = *dot.GetComponent<common::SpriteHierarchyTinter>();
        auto& follower = *dot.GetComponent<FollowLineController>();
        EXPECT_FLOAT_EQ(follower.FrontToUpAngle(), c.frontToUp);
        follower.SetLineToFollow(c.path, 1);
        follower.Speed = 1.0f;
        follower.StartMoving(0.0f);
        // Turning the picture's own front by the object's rotation gives the direction it faces in
        // the scene. It must be right before any frame has run.
        const Vector3 facing = dot.Rotation() * c.front;
        EXPECT_NEAR(facing.x, c.facingFirst.x, 1e-4f) << c.frontToUp;
        EXPECT_NEAR(facing.y, c.facingFirst.y, 1e-4f) << c.frontToUp;
        driver.RunFor(1.6);  // through the corner and along the second section
        // The fade's value passes 1 unchanged: 0.4 to go over a fade of 0.1.
        EXPECT_NEAR(follower.Alpha(), 4.0f, 0.05f);
        // With a tinter on the object the follower's alpha goes to the tinter's base colour, and
        // the two must be exactly equal.
        EXPECT_EQ(tinter.BaseColor().a, follower.Alpha());
        driver.RunFor(0.35);  // the turn takes the whole section
        // The time is now 1.95 on a path of length 2. Only the picture that points up is checked
        // for its new direction, to the right; for both, 0.05 is left of the fade of 0.1, which
        // gives 0.5.
        if (c.frontToUp == 0.0f) {
            const Vector3 later = dot.Rotation() * c.front;
            EXPECT_NEAR(later.x, 1.0f, 1e-2f);
            EXPECT_NEAR(later.y, 0.0f, 1e-2f);
        }
        EXPECT_NEAR(follower.Alpha(), 0.5f, 0.06f);
        engine.GetScene().DestroyImmediate(dot);
    }
}

TEST_F(LineFollowersTest, ASmoothCurveRunsThroughItsEndPoints) {
    LineCurver curve;
    curve.positions = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    curve.smoothness = 2;
    const auto& points = curve.CalculateSmoothCurve();
    // Three positions with smoothness 2 give 3 * 2 + 1 = 7 points, so index 3 is the exact middle.
    // The curve is drawn towards the inner position (1, 2) but does not pass through it: y is half
    // of 2, which is 1.
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(points.front(), (Vector3{0, 0, 0}));
    EXPECT_EQ(points.back(), (Vector3{2, 0, 0}));
    const Vector3 middle = points[3];  // t = 0.5: a quarter, a half and a quarter
    EXPECT_FLOAT_EQ(middle.x, 1.0f);
    EXPECT_FLOAT_EQ(middle.y, 1.0f);
    EXPECT_EQ(curve.GetPoints().size(), 7u);
    curve.smoothness = 40;  // beyond the allowed range: 10
    // With smoothness held at 10 the count is 3 * 10 + 1 = 31. The same rule gives 0 * 10 + 1 = 1
    // point when there are no positions.
    EXPECT_EQ(curve.CalculateSmoothCurve().size(), 31u);
    curve.positions.clear();
    EXPECT_EQ(curve.CalculateSmoothCurve().size(), 1u);
}

TEST_F(LineFollowersTest, ABadTemplateIsAnErrorAndNothingMoves) {
    struct Case {
        const char* what;
        std::vector<Vector3> points;
        float speed;
    };
    const std::vector<Case> cases = {
        {"one point", {{0, 0, 0}}, 1.0f},
        {"no speed", {{0, 0, 0}, {1, 0, 0}}, 0.0f},
        {"negative speed", {{0, 0, 0}, {1, 0, 0}}, -2.0f},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a message from an earlier case cannot satisfy a later
        // check.
        testing::LogCapture log;
        auto& emitter = Emitter(c.points, 0.25f, c.speed);
        driver.RunFor(1.0);
        EXPECT_EQ(emitter.Object().ChildCount(), 0u) << c.what;
        EXPECT_TRUE(log.Contains("GroupFollowLineController")) << c.what;
        engine.GetScene().DestroyImmediate(emitter.Object());
    }
    testing::LogCapture log;
    auto& dot = engine.GetScene().CreateObject("Still");
    auto& follower = dot.AddComponent<FollowLineController>();
    follower.SetLineToFollow({{0, 0, 0}, {1, 0, 0}}, 1);
    // Here the follower is used directly, without an emitter, and has to refuse a zero speed by
    // itself: it stays at the start and its message mentions the speed.
    follower.Speed = 0.0f;
    follower.StartMoving(0.0f);
    driver.RunFor(1.0);
    EXPECT_EQ(dot.LocalPosition(), (Vector3{0, 0, 0}));
    EXPECT_TRUE(log.Contains("speed"));
}

}  // namespace
}  // namespace baize::shell
