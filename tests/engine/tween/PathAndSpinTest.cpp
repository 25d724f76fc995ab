/*
 * Moves an object along straight paths and spins it about a world axis, comparing its transform
 * after a known number of frames of 0.1 s. Paths take their starting point from the object when
 * they begin, and a spin goes on until it is killed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace baize::engine {
namespace {

class PathAndSpinTest : public ::testing::Test {
protected:
    Engine engine;
    HeadlessDriver driver{engine, 0.1};
    TweenManager& tweens = engine.Tweens();
    SceneObject& object = engine.GetScene().CreateObject("moved");
};

// Compares with a small tolerance, because the values are summed over frames in floating point.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(PathAndSpinTest, LinearPathRunsStraightSegmentsAtConstantSpeed) {
    // Segments of length 3 and 1 over 0.4 s: 10 units a second.
    object.SetPosition({0, 0, 0});
    tweens.MovePathLinear(object, {{3, 0, 0}, {3, 1, 0}}, 0.4f);
    const Vector3 expected[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}};
    // Entry 0 is the starting point and is not compared; it lets the frame number serve as the
    // index.
    for (int frame = 1; frame <= 4; ++frame) {
        driver.RunFrame();
        ExpectNear(object.Position(), expected[frame]);
    }
}

TEST_F(PathAndSpinTest, LinearPathStartsWhereTheObjectIsWhenItStarts) {
    object.SetPosition({5, 5, 0});
    // The delay leaves one frame in which the object can still be moved. A start taken at
    // creation, from y = 5, would give 6 after two frames instead of 5.
    tweens.MovePathLinear(object, {{5, 7, 0}}, 0.2f).SetDelay(0.1f);
    object.SetPosition({5, 3, 0});
    driver.RunFrames(2);
    // Started at (5, 3): half of the four units done.
    ExpectNear(object.Position(), {5, 5, 0});
    driver.RunFrame();
    ExpectNear(object.Position(), {5, 7, 0});
}

TEST_F(PathAndSpinTest, LinearPathOfNoLengthJumpsToItsEnd) {
    object.SetPosition({1, 1, 1});
    tweens.MovePathLinear(object, {{1, 1, 1}}, 0.5f);
    driver.RunFrame();
    ExpectNear(object.Position(), {1, 1, 1});
    // An empty path has no end to jump to, so the object stays where it is.
    tweens.MovePathLinear(object, {}, 0.5f);
    driver.RunFrame();
    ExpectNear(object.Position(), {1, 1, 1});
}

TEST_F(PathAndSpinTest, SpinAccumulatesAcrossCyclesAboutTheWorldAxis) {
    // A parent turned 90 degrees about x: a local-axis turn would go about another axis.
    SceneObject& parent = engine.GetScene().CreateObject("parent");
    parent.SetEulerAngles({90, 0, 0});
    object.SetParent(&parent, false);
    const Quaternion start = object.Rotation();
    // 120 degrees a cycle of 0.4 s: after 0.5 s 150 degrees, after 1.2 s 360.
    Tween spin = tweens.SpinWorld(object, {0, 120, 0}, 0.4f);
    driver.RunFrames(5);
    const Vector3 forward = object.Rotation() * Vector3{1, 0, 0};
    // The turn is multiplied on the left of the starting rotation, which applies it about the
    // world axis. On the right it would turn about the object's own axis.
    const Vector3 expected = Quaternion::Euler({0, 150, 0}) * (start * Vector3{1, 0, 0});
    ExpectNear(forward, expected);
    driver.RunFrames(7);
    // A turned vector is compared and not the quaternions, since q and -q are the same rotation
    // and a full turn can end on either.
    ExpectNear(object.Rotation() * Vector3{1, 0, 0}, start * Vector3{1, 0, 0});
    EXPECT_TRUE(spin.IsActive());
    spin.Kill();
    const Quaternion stopped = object.Rotation();
    driver.RunFrames(3);
    ExpectNear(object.Rotation() * Vector3{1, 0, 0}, stopped * Vector3{1, 0, 0});
}

}  // namespace
}  // namespace baize::engine
