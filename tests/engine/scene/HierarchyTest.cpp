/*
 * Covers the scene tree and the math beneath it. The fixture tests build small trees and check
 * world transforms, reparenting, sibling order, component and name lookup, and references that
 * empty themselves on destruction. No frames are driven, so each effect must show as soon as the
 * call returns. The remaining tests check RectLayout offsets and Quaternion conversions, with
 * float vectors compared through ExpectNear.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"

namespace baize::engine {
namespace {

using testing::MakeJournal;
using testing::Recorder;

// Compares each axis with a tolerance of 1e-4, because composed rotations and scales leave
// rounding errors that exact equality would reject.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct Marker : Cloneable<Marker> {
    int id = 0;
};
// Never attached to an object, so that a lookup for it must come back null.
struct OtherMarker : Cloneable<OtherMarker> {};

class HierarchyTest : public ::testing::Test {
protected:
    Engine engine;
    // Bound to the engine above, which therefore has to be declared first.
    Scene& scene = engine.GetScene();
};

TEST_F(HierarchyTest, WorldTransformFollowsParentChain) {
    auto& parent = scene.CreateObject("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 2});
    auto& child = scene.CreateObject("child", &parent);
    child.SetLocalPosition({1, 0, 0});

    // Scale applies first, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns 90
    // degrees about z to (0,2,0), and shifts by 10 to (10,2,0).
    ExpectNear(child.Position(), {10, 2, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(child.Rotation().EulerAngles(), {0, 0, 90});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {1, 0, 0});

    // The same chain backwards: the offset from the parent is (0,4,0), which turns back to (4,0,0)
    // and halves to (2,0,0).
    child.SetPosition({10, 4, 0});
    ExpectNear(child.LocalPosition(), {2, 0, 0});
}

TEST_F(HierarchyTest, ReparentKeepsWorldPlacementOrLocalValues) {
    auto& a = scene.CreateObject("a");
    a.SetLocalPosition({5, 5, 0});
    a.SetLocalEulerAngles({0, 0, 45});
    auto& b = scene.CreateObject("b");
    b.SetLocalPosition({-3, 1, 2});
    b.SetLocalScale({2, 1, 1});

    auto& mover = scene.CreateObject("mover", &a);
    mover.SetLocalPosition({1, 2, 3});
    const Vector3 world = mover.Position();
    const Quaternion rotation = mover.Rotation();

    // With true, the local values are recomputed so that the object stays put in the world; with
    // false, as below, the local values are kept and the world placement may jump.
    mover.SetParent(&b, true);
    ExpectNear(mover.Position(), world);
    EXPECT_LT(Angle(mover.Rotation(), rotation), 0.01f);
    EXPECT_EQ(mover.Parent(), &b);
    EXPECT_EQ(a.ChildCount(), 0u);

    const Vector3 local = mover.LocalPosition();
    mover.SetParent(&a, false);
    ExpectNear(mover.LocalPosition(), local);

    mover.SetParent(nullptr, true);
    EXPECT_EQ(mover.Parent(), nullptr);
    // A null parent makes the object a root, so a, b and mover are now three roots.
    EXPECT_EQ(scene.RootCount(), 3u);
}

TEST_F(HierarchyTest, ReparentUnderOwnDescendantIsRefused) {
    auto& a = scene.CreateObject("a");
    auto& b = scene.CreateObject("b", &a);
    // This would close a loop in the tree, so the call changes nothing and both parents stay as
    // they were.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

TEST_F(HierarchyTest, SiblingIndexOrdersChildren) {
    auto& p = scene.CreateObject("p");
    auto& x = scene.CreateObject("x", &p);
    auto& y = scene.CreateObject("y", &p);
    auto& z = scene.CreateObject("z", &p);
    // The order goes from x, y, z to z, x, y. Moving x last then gives z, y, x.
    z.SetSiblingIndex(0);
    EXPECT_EQ(&p.Child(0), &z);
    EXPECT_EQ(x.SiblingIndex(), 1);
    x.SetAsLastSibling();
    EXPECT_EQ(&p.Child(2), &x);
    EXPECT_EQ(y.SiblingIndex(), 1);
    // An index past the end is clamped to the last place, here 2.
    y.SetSiblingIndex(99);
    EXPECT_EQ(y.SiblingIndex(), 2);
}

TEST_F(HierarchyTest, MovingUnderInactiveParentDisablesComponents) {
    auto journal = MakeJournal();
    auto& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    auto& obj = scene.CreateObject("obj");
    obj.AddComponent<Recorder>(journal, "obj");
    obj.SetParent(&hidden);
    EXPECT_FALSE(obj.ActiveInHierarchy());
    EXPECT_TRUE(obj.ActiveSelf());
    // Deactivation through a parent reaches the component during SetParent itself, although the
    // object's own active flag stays true.
    EXPECT_EQ(journal->back(), "obj:disable");
}

TEST_F(HierarchyTest, ComponentLookupInChildrenAndParents) {
    auto& root = scene.CreateObject("root");
    auto& a = scene.CreateObject("a", &root);
    auto& a1 = scene.CreateObject("a1", &a);
    auto& b = scene.CreateObject("b", &root);
    // Markers are added in the order 0, 11, 2, 1, so the expected 0, 1, 11, 2 shows that results
    // follow the tree, parent before children, and not the order of adding.
    root.AddComponent<Marker>().id = 0;
    a1.AddComponent<Marker>().id = 11;
    b.AddComponent<Marker>().id = 2;
    a.AddComponent<Marker>().id = 1;
    a.SetActive(false);

    auto ids = [](const std::vector<Marker*>& v) {
        std::vector<int> out;
        for (auto* m : v) {
            out.push_back(m->id);
        }
        return out;
    };
    // Without the flag, the inactive a hides its whole subtree, so a1's marker is skipped although
    // a1 was not itself switched off.
    EXPECT_THAT(ids(root.GetComponentsInChildren<Marker>()), ::testing::ElementsAre(0, 2));
    EXPECT_THAT(ids(root.GetComponentsInChildren<Marker>(true)),
                ::testing::ElementsAre(0, 1, 11, 2));
    EXPECT_EQ(a.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(a.GetComponentInChildren<Marker>(true)->id, 1);
    EXPECT_EQ(root.GetComponentInChildren<OtherMarker>(true), nullptr);

    // The search starts at a1 itself and goes upward. Both a1 and a are inactive in the hierarchy,
    // so the first match without the flag is root's marker.
    EXPECT_EQ(a1.GetComponentInParent<Marker>()->id, 0);
    EXPECT_EQ(a1.GetComponentInParent<Marker>(true)->id, 11);
    EXPECT_THAT(ids(a1.GetComponentsInParent<Marker>(true)), ::testing::ElementsAre(11, 1, 0));
    EXPECT_THAT(ids(a1.GetComponentsInParent<Marker>()), ::testing::ElementsAre(0));
    // Asking for the base type matches a component of a derived type.
    EXPECT_EQ(b.GetComponent<Component>(), b.GetComponent<Marker>());
}

TEST_F(HierarchyTest, FindByNameSkipsInactiveAndFindChildTakesPaths) {
    auto& root = scene.CreateObject("root");
    auto& panel = scene.CreateObject("Panel", &root);
    auto& button = scene.CreateObject("Button", &panel);
    auto& hidden = scene.CreateObject("Hidden", &root);
    hidden.SetActive(false);
    EXPECT_EQ(scene.Find("Button"), &button);
    EXPECT_EQ(scene.Find("Hidden"), nullptr);
    EXPECT_EQ(root.FindChild("Panel/Button"), &button);
    EXPECT_EQ(root.FindChild("Hidden"), &hidden);
    // A bare name matches direct children only; Button is a grandchild and needs the path
    // "Panel/Button".
    EXPECT_EQ(root.FindChild("Button"), nullptr);
}

TEST_F(HierarchyTest, RefsReadEmptyOnceTargetIsDestroyed) {
    auto& obj = scene.CreateObject("obj");
    auto& marker = obj.AddComponent<Marker>();
    Ref<SceneObject> objRef(obj);
    Ref<Marker> markerRef(marker);
    Ref<Component> asBase(markerRef);
    Ref<Marker> copy = markerRef;
    EXPECT_EQ(markerRef.Get(), &marker);
    EXPECT_TRUE(asBase == Ref<Component>(marker));

    // From here on the plain references obj and marker dangle, so the checks go through the Refs.
    // The copy and the base-typed Ref must empty as well.
    scene.DestroyImmediate(obj);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(markerRef);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_EQ(Ref<Marker>().Get(), nullptr);
}

TEST(RectLayoutTest, OffsetsFollowPivotAndSize) {
    RectLayout r;
    r.anchoredPosition = {10, 20};
    r.sizeDelta = {100, 50};
    r.pivot = {0, 1};
    // The lower corner is anchoredPosition minus size times pivot: 10 - 100*0 = 10 and 20 - 50*1 =
    // -30. Adding the size gives the upper corner (110, 20).
    EXPECT_EQ(r.OffsetMin(), (Vector2{10, -30}));
    EXPECT_EQ(r.OffsetMax(), (Vector2{110, 20}));

    // Moving one corner leaves the other where it was, so the size absorbs the change: 110 - 0 =
    // 110 and 20 - (-40) = 60.
    r.SetOffsetMin({0, -40});
    EXPECT_EQ(r.OffsetMin(), (Vector2{0, -40}));
    EXPECT_EQ(r.OffsetMax(), (Vector2{110, 20}));
    EXPECT_EQ(r.sizeDelta, (Vector2{110, 60}));

    r.SetOffsetMax({120, 30});
    EXPECT_EQ(r.OffsetMax(), (Vector2{120, 30}));
    EXPECT_EQ(r.OffsetMin(), (Vector2{0, -40}));
}

TEST(RectLayoutTest, StretchedRectFillsParentMinusOffsets) {
    Engine engine;
    auto& canvas = engine.GetScene().CreateObject("canvas");
    canvas.AddRectLayout().sizeDelta = {800, 600};
    auto& panel = engine.GetScene().CreateObject("panel", &canvas);
    auto& layout = panel.AddRectLayout();
    layout.anchorMin = {0, 0};
    layout.anchorMax = {1, 1};
    layout.SetOffsetMin({10, 20});
    layout.SetOffsetMax({-10, -20});
    const LayoutRect r = panel.ResolvedRect();
    // With anchors at the parent's corners the offsets act as margins: 800 - 10 - 10 = 780 and 600
    // - 20 - 20 = 560. The left edge starts from -400 because the canvas is centred on its origin.
    EXPECT_FLOAT_EQ(r.width, 780);
    EXPECT_FLOAT_EQ(r.height, 560);
    EXPECT_FLOAT_EQ(r.x, -400 + 10);
}

TEST(QuaternionTest, EulerRoundTripsAndRotatesVectors) {
    const Vector3 euler{30, 60, 10};
    const Vector3 back = Quaternion::Euler(euler).EulerAngles();
    ExpectNear(back, euler);
    ExpectNear(Quaternion::Euler({0, 90, 0}) * Vector3{0, 0, 1}, {1, 0, 0});
    ExpectNear(Quaternion::Euler({0, 0, 90}) * Vector3{1, 0, 0}, {0, 1, 0});
    // Angles are read back in positive form, so -30 returns as 330.
    ExpectNear(Quaternion::Euler({-30, 0, 0}).EulerAngles(), {330, 0, 0});
}

TEST(QuaternionTest, LookRotationKeepsForwardAndOrthogonalisesUp) {
    // Every rotation is its own look rotation: forward is its z axis, up its y axis.
    for (const Vector3 euler : {Vector3{0, 0, 0}, Vector3{30, 60, 10}, Vector3{170, 5, 300},
                                Vector3{0, 180, 0}, Vector3{90, 0, 45}}) {
        const Quaternion q = Quaternion::Euler(euler);
        const Quaternion look = Quaternion::LookRotation(q * Vector3::Forward(), q * Vector3::Up());
        // Compares the rotations themselves, since different Euler triples can describe the same
        // rotation.
        EXPECT_LT(Angle(look, q), 0.1f) << euler.x << " " << euler.y << " " << euler.z;
    }
    // An up that leans toward forward is straightened; forward stays exact.
    const Quaternion q = Quaternion::LookRotation({1, 0, 0}, {1, 1, 0});
    ExpectNear(q * Vector3::Forward(), {1, 0, 0});
    // Taking away the part of (1,1,0) that lies along forward (1,0,0) leaves (0,1,0).
    ExpectNear(q * Vector3::Up(), {0, 1, 0});
    // Degenerate inputs still give a rotation with the asked forward.
    ExpectNear(Quaternion::LookRotation({0, 2, 0}, {0, 1, 0}) * Vector3::Forward(), {0, 1, 0});
    // A zero forward has no direction to look in, so the result is the identity.
    EXPECT_EQ(Quaternion::LookRotation({0, 0, 0}), Quaternion::Identity());
}

}  // namespace
}  // namespace baize::engine
