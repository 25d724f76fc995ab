/*
 * Feeds made-up mouse and touch events through the UI fixture and checks which scene object
 * receives each callback. Most tests lay out a few rectangles, feed one or more frames, then
 * compare counters, hit lists or the polled Input state. Events in one Feed call share a frame,
 * and an empty call still advances one, so how events are split between calls is part of what is
 * tested. Coordinates are screen pixels counted from the lower-left corner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiGeometry.h"

namespace baize::engine {
namespace {

class EventRoutingTest : public UiFixture {
protected:
    // A touch event at screen pixel (x, y).
    static InputEvent Finger(InputEventType type, int finger, float x, float y) {
        InputEvent e;
        e.type = type;
        e.finger = finger;
        // The event's y runs the other way from the tests' y, so it is flipped here. Input flips
        // it back: a finger sent to (310, 250) is later read as (310, 250).
        e.position = {x, static_cast<float>(kHeight) - y};
        return e;
    }
};

// Writes "A enter" / "A exit" (with "*" while the pointer is pressed) to a shared journal.
class HoverJournal : public Cloneable<HoverJournal>,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
public:
    // Set this before any event arrives, since Note uses it without a check. The vector belongs to
    // the test and is shared by several components, which gives one order across all objects.
    std::vector<std::string>* journal = nullptr;
    void OnPointerEnter(PointerEventData& d) override { Note("enter", d); }
    void OnPointerExit(PointerEventData& d) override { Note("exit", d); }

private:
    void Note(const char* what, const PointerEventData& d) {
        journal->push_back(Object().Name() + " " + what + (d.pressed ? "*" : ""));
    }
};

TEST_F(EventRoutingTest, FrontMostInteractableElementGetsTheClick) {
    Button& back = AddButton(Root(), "Back", 50, 50, 100, 100);
    Button& front = AddButton(Root(), "Front", 100, 100, 100, 100);  // later sibling: in front
    int backClicks = 0, frontClicks = 0;
    auto c1 = back.AddOnClick([&] { ++backClicks; });
    auto c2 = front.AddOnClick([&] { ++frontClicks; });

    // Back covers 50 to 150 on both axes and Front 100 to 200, so (120, 120) lies in both and (60,
    // 60) in Back alone.
    Click(120, 120);  // where both overlap
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    Click(60, 60);  // only the back one
    EXPECT_EQ(backClicks, 1);

    // The list runs from front to back, and the element in front has the greater depth.
    const auto hits = events->RaycastAll({120, 120});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.Get(), &front.Object());
    EXPECT_EQ(hits[1].gameObject.Get(), &back.Object());
    EXPECT_GT(hits[0].depth, hits[1].depth);
    EXPECT_FLOAT_EQ(hits[0].worldPosition.x, 120.0f);
}

TEST_F(EventRoutingTest, EnterAndExitFollowThePointerUpToTheCommonParent) {
    std::vector<std::string> journal;
    // The row has no graphic of its own. It is entered through its cells, which is why the pointer
    // leaving both cells also leaves the row.
    SceneObject& row = Rect(Root(), "Row", 0, 0, 300, 100);
    row.AddComponent<HoverJournal>().journal = &journal;
    for (const char* name : {"A", "B"}) {
        // A covers x from 0 to 100 and B from 150 to 250, so a pointer at x = 50 is over A and at
        // x = 200 over B.
        SceneObject& cell = Rect(row, name, name[0] == 'A' ? 0 : 150, 0, 100, 100);
        cell.AddComponent<Image>();
        cell.AddComponent<HoverJournal>().journal = &journal;
    }
    // The journal is cleared first and returned as a copy, so each result holds the notes of one
    // frame.
    const auto step = [&](std::vector<InputEvent> frame) {
        journal.clear();
        Feed(frame);
        return journal;
    };
    using T = InputEventType;
    // Nothing moves before the pointer is first seen, wherever it rests.
    EXPECT_TRUE(step({}).empty());
    EXPECT_EQ(step({At(T::PointerMove, 50, 50)}),
              (std::vector<std::string>{"A enter", "Row enter"}));
    EXPECT_TRUE(step({At(T::PointerMove, 60, 50)}).empty());
    // The row is the common parent: it stays entered.
    EXPECT_EQ(step({At(T::PointerMove, 200, 50)}), (std::vector<std::string>{"A exit", "B enter"}));
    // Exits run from the child up to the parent, the same order as the enters.
    EXPECT_EQ(step({At(T::PointerMove, 350, 250)}),
              (std::vector<std::string>{"B exit", "Row exit"}));
    // A finger that lands enters pressed; lifted, it leaves, and the resting pointer enters again
    // after the frame's events.
    EXPECT_EQ(step({At(T::PointerDown, 50, 50)}),
              (std::vector<std::string>{"A enter*", "Row enter*"}));
    EXPECT_EQ(step({At(T::PointerMove, 200, 50)}),
              (std::vector<std::string>{"A exit*", "B enter*"}));
    // None of these notes has a star: the press is already over when the exits are sent, and the
    // resting pointer enters unpressed.
    EXPECT_EQ(step({At(T::PointerUp, 200, 50)}),
              (std::vector<std::string>{"B exit", "Row exit", "B enter", "Row enter"}));
    // Under a still pointer the hover follows what is there after each frame's events: the
    // destroyed cell is forgotten and the row, with nothing of it left under the pointer, is
    // left.
    engine.GetScene().DestroyImmediate(*row.FindChild("B"));
    // An empty frame is enough to update the hover. There is no "B exit", because B's journal
    // component was destroyed with it.
    EXPECT_EQ(step({}), (std::vector<std::string>{"Row exit"}));
}

TEST_F(EventRoutingTest, CanvasGroupThatDoesNotBlockLetsTheClickThrough) {
    Button& back = AddButton(Root(), "Back", 50, 50, 100, 100);
    // Both buttons have the same rectangle, so the group settings alone decide which one reacts.
    Button& front = AddButton(Root(), "Front", 50, 50, 100, 100);
    int backClicks = 0, frontClicks = 0;
    auto c1 = back.AddOnClick([&] { ++backClicks; });
    auto c2 = front.AddOnClick([&] { ++frontClicks; });
    auto& group = front.Object().AddComponent<CanvasGroup>();

    group.SetBlocksRaycasts(false);
    // With blocking off, the front button drops out of the hit test although it is still drawn in
    // front and still interactable.
    Click(100, 100);
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(frontClicks, 0);

    // Not interactable but still blocking: the front swallows the click and ignores it.
    group.SetBlocksRaycasts(true);
    group.SetInteractable(false);
    Click(100, 100);
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(frontClicks, 0);
    EXPECT_FALSE(front.IsInteractable());
}

TEST_F(EventRoutingTest, ReleaseOutsideIsAnUpWithoutAClick) {
    Button& button = AddButton(Root(), "Button", 50, 50, 100, 100);
    auto& trigger = button.Object().AddComponent<EventTrigger>();
    int clicks = 0, ups = 0;
    bool outside = false;
    auto c1 = button.AddOnClick([&] { ++clicks; });
    // The trigger sits on the button's own object, so the same release reaches both. The flag is
    // copied out here because the test reads it after the event is over.
    auto c2 = trigger.PointerUp().Subscribe([&](PointerEventData& d) {
        ++ups;
        outside = d.releasedOutside;
    });

    Feed({At(InputEventType::PointerDown, 60, 60)});
    EXPECT_EQ(button.CurrentState(), Selectable::State::Pressed);
    // The release at (300, 250) is far from the button's 50 to 150 square. The up still goes to
    // the object that was pressed, and the button leaves its pressed state without a click.
    Feed({At(InputEventType::PointerMove, 300, 250), At(InputEventType::PointerUp, 300, 250)});
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(outside);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.CurrentState(), Selectable::State::Normal);

    // Leaving and coming back before the release still clicks.
    Feed({At(InputEventType::PointerDown, 60, 60), At(InputEventType::PointerMove, 300, 250),
          At(InputEventType::PointerMove, 70, 70), At(InputEventType::PointerUp, 70, 70)});
    EXPECT_EQ(clicks, 1);
    // Each up overwrites the flag, so this false comes from the second release and replaces the
    // true of the first.
    EXPECT_FALSE(outside);
}

TEST_F(EventRoutingTest, PointerStateLastsOneFrame) {
    Feed({At(InputEventType::PointerDown, 10, 20)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), (Vector2{10, 20}));
    // A frame without events ends the "down" edge but not the held state, which lasts until an up
    // arrives.
    Feed({});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Feed({At(InputEventType::PointerUp, 10, 20)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A tap inside one frame is both down and up.
    Feed({At(InputEventType::PointerDown, 1, 1), At(InputEventType::PointerUp, 1, 1)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(EventRoutingTest, FirstFingerActsAsThePrimaryButton) {
    Button& button = AddButton(Root(), "Button", 50, 50, 100, 100);
    int clicks = 0;
    auto c = button.AddOnClick([&] { ++clicks; });

    // Finger ids 7 and 3 are picked so that the id order differs from the landing order. The first
    // finger to land is the primary one, not the one with the lowest id.
    Feed({Finger(InputEventType::TouchDown, 7, 60, 60)});
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Input::GetTouchPosition(0));
    // A second finger counts and has its place, but neither moves the mouse nor presses again.
    const Vector2 first = Input::MousePosition();
    Feed({Finger(InputEventType::TouchDown, 3, 300, 250),
          Finger(InputEventType::TouchMove, 3, 310, 250)});
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), first);
    // Touch positions are looked up by index in landing order, not by finger id: index 1 is finger
    // 3, at the place its move left it.
    EXPECT_EQ(Input::GetTouchPosition(1), (Vector2{310, 250}));
    // Turning multi-touch off hides the second finger from the count while it is still down. The
    // setting is static, so it must be turned on again or it would carry over into the steps and
    // tests that follow.
    Input::SetMultiTouchEnabled(false);
    EXPECT_EQ(Input::TouchCount(), 1);
    Input::SetMultiTouchEnabled(true);
    // The second finger lifting releases nothing; the first one is the click.
    Feed({Finger(InputEventType::TouchUp, 3, 310, 250)});
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(clicks, 0);
    Feed(
        {Finger(InputEventType::TouchMove, 7, 70, 70), Finger(InputEventType::TouchUp, 7, 70, 70)});
    // The last finger has gone, yet the frame still reports the button's up edge. An index with no
    // finger behind it reads as the zero vector.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetTouchPosition(0), Vector2{});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRoutingTest, PointerOverInterfaceFollowsThePointerEachFrame) {
    AddButton(Root(), "Button", 50, 50, 100, 100);
    Feed({At(InputEventType::PointerMove, 60, 60)});
    EXPECT_TRUE(events->IsPointerOverGameObject());
    // The pointer is still inside the root canvas here, but the canvas has no graphic at that
    // point, so nothing counts as being under it.
    Feed({At(InputEventType::PointerMove, 300, 60)});
    EXPECT_FALSE(events->IsPointerOverGameObject());
    EXPECT_TRUE(events->PointerRaycast().empty());
}

TEST_F(EventRoutingTest, SortingOrderAndMasksDecideWhatIsHit) {
    SceneObject& top = engine.GetScene().CreateObject("TopCanvas");
    top.AddComponent<Canvas>().SetSortingOrder(5);
    top.AddComponent<GraphicRaycaster>();
    Button& over = AddButton(top, "Over", 0, 0, 50, 50);
    // Under is created last, so creation order would favour it. The other canvas wins through its
    // sorting order of 5.
    Button& under = AddButton(Root(), "Under", 0, 0, 50, 50);  // default canvas, order 0
    auto hits = events->RaycastAll({10, 10});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.Get(), &over.Object());
    EXPECT_EQ(hits[0].sortingOrder, 5);
    EXPECT_EQ(hits[1].gameObject.Get(), &under.Object());

    // A canvas without a raycaster is not hit at all.
    top.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    // The one hit left is Under, on the default canvas.
    EXPECT_EQ(events->RaycastAll({10, 10}).size(), 1u);

    // Children of a mask are hit only inside it.
    SceneObject& mask = Rect(Root(), "Mask", 200, 200, 50, 50);
    mask.AddComponent<Image>();
    mask.AddComponent<Mask>();
    SceneObject& child = Rect(mask, "Child", 0, 0, 100, 100);
    child.AddComponent<Image>();
    // The mask covers 200 to 250 on both axes and its child 200 to 300. The point (220, 220) is in
    // both, while (270, 270) is inside the child but cut off by the mask.
    EXPECT_EQ(events->RaycastAll({220, 220}).front().gameObject.Get(), &child);
    EXPECT_TRUE(events->RaycastAll({270, 270}).empty());
}

// Records which drag callbacks arrive.
class DragRecorder : public Cloneable<DragRecorder>,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData&) override { ++ends; }
    int begins = 0, drags = 0, ends = 0;
};

TEST_F(EventRoutingTest, DragStartsPastTheThresholdAndCancelsTheClick) {
    SceneObject& list = Rect(Root(), "List", 0, 0, 200, 200);
    list.AddComponent<Image>();
    // The recorder is on the list and the button on its child. The button handles no drags, so a
    // drag that starts on it goes up to the list.
    auto& recorder = list.AddComponent<DragRecorder>();
    Button& item = AddButton(list, "Item", 10, 10, 100, 50);
    int clicks = 0;
    auto c = item.AddOnClick([&] { ++clicks; });
    events->SetPixelDragThreshold(10);

    // A move of 5 pixels stays below the threshold of 10, so no drag begins and the release still
    // counts as a click.
    Feed({At(InputEventType::PointerDown, 20, 20), At(InputEventType::PointerMove, 25, 20)});
    EXPECT_EQ(recorder.begins, 0);
    Feed({At(InputEventType::PointerUp, 25, 20)});
    EXPECT_EQ(clicks, 1);  // small moves still click

    // The first move covers 20 pixels and gives both a begin and a drag; the second gives one more
    // drag. That makes one begin and two drags.
    Feed({At(InputEventType::PointerDown, 20, 20), At(InputEventType::PointerMove, 40, 20),
          At(InputEventType::PointerMove, 50, 20)});
    EXPECT_EQ(recorder.begins, 1);
    EXPECT_EQ(recorder.drags, 2);
    EXPECT_EQ(item.CurrentState(), Selectable::State::Normal);  // released by the drag
    Feed({At(InputEventType::PointerUp, 50, 20)});
    EXPECT_EQ(recorder.ends, 1);
    // The release at (50, 20) is still over the item, so its place alone would allow a click. The
    // drag is what cancels it.
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRoutingTest, HandlerExceptionsAreContained) {
    Button& button = AddButton(Root(), "Button", 0, 0, 100, 100);
    // The exception leaves the click listener in the middle of event handling and must be stopped
    // before it reaches the caller that feeds the events.
    auto c = button.AddOnClick([] { throw std::runtime_error("boom"); });
    EXPECT_NO_THROW(Click(10, 10));
}

}  // namespace
}  // namespace baize::engine

namespace baize::engine {
namespace {

TEST_F(EventRoutingTest, CameraCanvasHitsCarryTheCanvasPlaneDepthAndOrderByCameraDepth) {
    SceneObject& cameraObject = engine.GetScene().CreateObject("Window Camera");
    cameraObject.SetLocalPosition({0, 0, -20});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetDepth(15);
    SceneObject& windowRoot = engine.GetScene().CreateObject("Window");
    auto& windowCanvas = windowRoot.AddComponent<Canvas>();
    windowCanvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    windowCanvas.SetWorldCamera(&camera);
    windowCanvas.SetPlaneDistance(10);
    windowRoot.AddComponent<GraphicRaycaster>();
    // Close covers 0 to 40 and Overlay 20 to 60 on both axes. They share (30, 30), while (10, 10)
    // belongs to Close alone.
    Button& inWindow = AddButton(windowRoot, "Close", 0, 0, 40, 40);
    Button& overlay = AddButton(Root(), "Overlay", 20, 20, 40, 40);

    auto hits = events->RaycastAll({30, 30});
    ASSERT_EQ(hits.size(), 2u);
    // Overlays draw over every camera.
    EXPECT_EQ(hits[0].gameObject.Get(), &overlay.Object());
    EXPECT_EQ(hits[1].gameObject.Get(), &inWindow.Object());
    // The camera stands at z = -20 and the canvas plane lies 10 in front of it: -20 + 10 = -10.
    EXPECT_FLOAT_EQ(hits[1].worldPosition.z, -10.0f);  // camera z plus the plane distance
    Vector3 corners[4];
    UiGeometry::GetWorldCorners(inWindow.Object(), corners);
    EXPECT_FLOAT_EQ(corners[2].z, -10.0f);
    // Corners 0 and 2 are opposite ones, so their x distance is the button's full width: 40 pixels
    // turned into world units by the camera's scale.
    EXPECT_NEAR(corners[2].x - corners[0].x, 40 * camera.UnitsPerPixel(), 1e-4f);

    // A camera that is switched off takes its canvases out of the raycast.
    camera.SetEnabled(false);
    // The overlay does not reach (10, 10), so an empty list shows that Close itself is no longer
    // hit.
    hits = events->RaycastAll({10, 10});
    EXPECT_TRUE(hits.empty());
}

TEST_F(EventRoutingTest, NestedCanvasWithItsOwnSortingComesToTheFront) {
    SceneObject& popup = Rect(Root(), "Popup", 0, 0, 100, 100);
    auto& nested = popup.AddComponent<Canvas>();
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(3);
    Button& inPopup = AddButton(popup, "Ok", 0, 0, 50, 50);
    Button& later = AddButton(Root(), "Later", 0, 0, 50, 50);  // drawn later, but order 0
    auto hits = events->RaycastAll({10, 10});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.Get(), &inPopup.Object());
    nested.SetOverrideSorting(false);
    // The order of 3 is still set but no longer counts. The popup falls back to its place among
    // its siblings, where Later comes after it and so lies in front.
    EXPECT_EQ(events->RaycastAll({10, 10})[0].gameObject.Get(), &later.Object());
}

}  // namespace
}  // namespace baize::engine
