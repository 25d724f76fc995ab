/*
 * Checks the controls for spin, cue elevation and fine aiming, by sending pointer events or model
 * changes to components and reading the models and layouts that result. A touch on the spin area
 * writes the desired point into the cue model; obstacles behind the cue ball raise the lowest
 * allowed point, and the point really used follows from both. Markers, side view and limit line
 * listen to the same model. Further fixtures cover the large spin window with its overlay flag,
 * the sliding panels and the scroll wheel. Components with StartAfterPool react to the models only
 * after that call.
 */
#include <cmath>
#include <numbers>

#include "ControlsFixture.h"
#include "engine/template/ObjectTemplate.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "shell/windows/WindowContentVO.h"
#include "shell/windows/WindowManagerModel.h"
#include "table/aiming/PreciseAimingScrollAnimationController.h"
#include "table/aiming/PreciseAimingScrollController.h"
#include "table/balls/BallController.h"
#include "table/cloth/TableDecorations.h"
#include "table/models/CueModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/PreciseAimingModel.h"
#include "table/models/SpinAimModel.h"
#include "table/models/TableModel.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/spin/CreateBigSpinOnClick.h"
#include "table/spin/MinHitYController.h"
#include "table/spin/SpinAimAnimationController.h"
#include "table/spin/SpinAimWindowController.h"
#include "table/spin/SpinMarkers.h"

namespace baize::table::controls {
namespace {

// Gives the tests a canvas of 800 x 600 with a touch area in its middle. The area's half size of
// 100 pixels is the unit of the spin coordinates: a point 30 pixels right of the centre is 0.3.
class SpinTest : public ControlsFixture {
protected:
    SpinTest() {
        cue = Get<CueModel>();
        canvasObject = &Create("MainCanvas");
        canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddRectLayout().sizeDelta = {800, 600};
        // Bound by name, since the window opener places its new window under the canvas it gets
        // this way.
        injector->BindValue<engine::SceneObject>(*canvasObject, inject::Scope::Local, "MainCanvas");
        // A touch area of 200 x 200 pixels centred on screen pixel (400, 300).
        area = &Create("TouchArea", canvasObject);
        area->AddRectLayout().sizeDelta = {200, 200};
        Get<InputEnabledModel>()->SetIsEnabled(true);
    }

    // Positions are screen pixels, not offsets from the touch area: (400, 300) is the centre, or
    // zero spin.
    engine::PointerEventData At(float x, float y) const {
        engine::PointerEventData d;
        d.position = {x, y};
        return d;
    }

    std::shared_ptr<CueModel> cue;
    engine::SceneObject* canvasObject = nullptr;
    engine::SceneObject* area = nullptr;
};

// The touch is turned into units of the area's half size and then shortened to the allowed radius
// along its own direction. The radius is 0.5, or 0.8 with either a full spin bonus or mega spin.
TEST_F(SpinTest, TheChosenPointStaysWithinTheAllowedRadius) {
    auto& touch = Add<SetDesiredTarget>(*area);
    touch.target = engine::Ref<engine::SceneObject>(area);
    struct Case {
        float x, y;  // screen pixels
        float spinBonus;
        bool megaSpin;
        double desiredX, desiredY;
    };
    const Case cases[] = {
        {500, 300, 0.0f, false, 0.5, 0.0},  // the right edge
        {500, 300, 0.0f, true, 0.8, 0.0},  {500, 300, 1.0f, false, 0.8, 0.0},
        {430, 330, 0.0f, false, 0.3, 0.3},  // within 0.5: unchanged
        {460, 380, 0.0f, false, 0.3, 0.4},  // (0.6, 0.8) scaled to 0.5
    };
    for (const Case& c : cases) {
        // Both sources of extra radius are set for each row, so nothing carries over from the row
        // before.
        cue->SpinBonus.SetValue(c.spinBonus);
        Get<PowerUpModel>()->MegaspinActive.SetValue(c.megaSpin);
        auto data = At(c.x, c.y);
        touch.OnPointerDown(data);
        EXPECT_NEAR(cue->DesiredX.Value(), c.desiredX, 1e-5) << c.x << "," << c.y;
        EXPECT_NEAR(cue->DesiredY.Value(), c.desiredY, 1e-5) << c.x << "," << c.y;
    }
    // A drag does the same, with input off too.
    Get<InputEnabledModel>()->SetIsEnabled(false);
    cue->SpinBonus.SetValue(0.0f);
    Get<PowerUpModel>()->MegaspinActive.SetValue(false);
    // 50 pixels below the centre is exactly -0.5, on the limit and therefore unchanged.
    auto drag = At(400, 250);
    touch.OnDrag(drag);
    EXPECT_NEAR(cue->DesiredY.Value(), -0.5, 1e-5);
}

// Sets up a cue ball at the origin with a cue aiming along +x, so obstacles go on the negative
// side. MinHitYController looks behind the cue ball and writes MinHitY once per frame while input
// is on.
class MinHitYTest : public SpinTest {
protected:
    MinHitYTest() {
        root.physics->SetBallCount(4);
        cueObject = &Create("Cue");
        cueObject->SetLocalEulerAngles({0, 0, 0});  // aiming along +x: behind is -x
        Get<TableModel>()->ActuallCue = engine::Ref<engine::SceneObject>(cueObject);
        white = Ball(0, 0);
        minHitY = &Add<MinHitYController>(white->Object());
        Frame();
    }
    // Only x is set, so the balls lie on one line through the cue ball. The constructor allows
    // four balls, ids 0 to 3.
    BallController* Ball(int id, float x) {
        root.physics->At(id).x = x;
        auto& o = Create("Ball");
        o.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
        auto& view = o.AddComponent<BallController>();
        view.InjectWith(*injector);
        view.SetModel(BallModel::GetFromId(id, *Get<PhysicsEngine>()));
        return &view;
    }
    void Cushion(float faceX) {
        auto& o = Create("Cushion");
        // The box is 1 wide, so its centre lies half a unit to the left of the face; faceX is the
        // side turned to the cue ball.
        o.SetLocalPosition({faceX - 0.5f, 0, 0});
        o.AddComponent<engine::BoxCollider2D>().SetSize({1, 4});
        o.AddComponent<BandController>();
    }

    engine::SceneObject* cueObject = nullptr;
    BallController* white = nullptr;
    MinHitYController* minHitY = nullptr;
};

// -2 stands below any point that can be chosen, as the largest radius is 0.8, so it means no
// restriction and HitY equals DesiredY. The cue ball's own collider must not count as an obstacle.
TEST_F(MinHitYTest, NothingOrOnlyTheCueBallBehindLeavesEveryPointFree) {
    Frame();
    EXPECT_EQ(cue->MinHitY.Value(), -2.0);
    cue->DesiredY.SetValue(-0.4);
    EXPECT_EQ(cue->HitY.Value(), -0.4);
}

// The lowest point is 0.5 - 0.5 * distance: a face 0.4 behind the centre gives 0.3. The closer the
// obstacle, the higher the cue has to strike. HitY is the larger of the chosen point and this
// limit, so a choice of -0.5 becomes 0.3 while DesiredY keeps its value.
TEST_F(MinHitYTest, ACushionOrBallCloseBehindRaisesTheLowestPoint) {
    Cushion(-0.4f);
    Frame();
    EXPECT_NEAR(cue->MinHitY.Value(), 0.3, 1e-6);
    cue->DesiredY.SetValue(-0.5);
    EXPECT_NEAR(cue->HitY.Value(), 0.3, 1e-6);
    // The markers: the used point above the chosen one.
    auto& chosen = Create("Chosen", area);
    auto& used = Create("Used", area);
    auto& chosenMarker = Add<PositionDesiredTarget>(*area);
    chosenMarker.restrictionArea = engine::Ref<engine::SceneObject>(area);
    chosenMarker.target = engine::Ref<engine::SceneObject>(&chosen);
    chosenMarker.StartAfterPool();
    auto& usedMarker = Add<PositionTarget>(*area);
    usedMarker.restrictionArea = engine::Ref<engine::SceneObject>(area);
    usedMarker.target = engine::Ref<engine::SceneObject>(&used);
    usedMarker.StartAfterPool();
    // Spin values times the half size of 100 give the marker positions: -0.5 is 50 pixels below
    // the centre and 0.3 is 30 above it.
    EXPECT_FLOAT_EQ(chosen.LocalPosition().y, -50.0f);
    EXPECT_FLOAT_EQ(used.LocalPosition().y, 30.0f);
    auto& limitLine = Create("Limit", area);
    auto& limit = Add<PositionLimitLine>(limitLine);
    limit.restrictedArea = engine::Ref<engine::SceneObject>(area);
    limit.StartAfterPool();
    EXPECT_FLOAT_EQ(limitLine.LocalPosition().y, 30.0f);

    // Input off: the value stays while the obstacle goes.
    Get<InputEnabledModel>()->SetIsEnabled(false);
    // Turning the cue by 180 degrees puts the cushion in front. The limit would drop to -2 on the
    // next frame, but with input off it is not recomputed.
    cueObject->SetLocalEulerAngles({0, 0, 180});
    Frame();
    EXPECT_NEAR(cue->MinHitY.Value(), 0.3, 1e-6);
    Get<InputEnabledModel>()->SetIsEnabled(true);
    Frame();
    EXPECT_EQ(cue->MinHitY.Value(), -2.0);
    // An object ball behind counts as well, the cue ball never.
    Ball(1, 1.25f);  // 1 unit behind: from the centre on the ray's start
    Frames(2);
    EXPECT_NEAR(cue->MinHitY.Value(), 0.5 - 0.5 * 1.0, 1e-5);
    // Without a cue the frame's work is skipped.
    Get<TableModel>()->ActuallCue = nullptr;
    // 7 is a value the calculation cannot give, so finding it unchanged shows that the frame did
    // not write.
    cue->MinHitY.SetValue(7);
    Frame();
    EXPECT_EQ(cue->MinHitY.Value(), 7.0);
}

// Elevation is kept in radians and capped at 45 degrees. The side view turns by the negative of
// the elevation plus 5 degrees, so it shows 5 at a flat cue and 50 at the cap.
TEST_F(SpinTest, ElevationDragAndSideView) {
    auto& drag = Add<SetCueAngle>(Create("ElevationArea", canvasObject));
    engine::PointerEventData up;
    up.delta = {0, 100};
    drag.OnDrag(up);
    // 100 pixels upwards add 0.35. Five more such drags would make 2.1, far above the cap of about
    // 0.785, so the sum must stop there.
    EXPECT_NEAR(cue->Angle(), 0.35, 1e-9);
    for (int i = 0; i < 5; ++i) {
        drag.OnDrag(up);
    }
    EXPECT_NEAR(cue->Angle(), std::numbers::pi / 4, 1e-9);

    auto& sideView = Create("SideView", canvasObject);
    auto& marker = Create("Used", area);
    auto& sideCue = Create("SideCue", &sideView);
    sideCue.SetLocalPosition({-80, 0, 2});
    auto& side = Add<PositionCueAngle>(sideView);
    side.target = engine::Ref<engine::SceneObject>(&marker);
    side.actualCue = engine::Ref<engine::SceneObject>(&sideCue);
    side.StartAfterPool();
    EXPECT_NEAR(sideView.LocalEulerAngles().z, 360.0f - 50.0f, 1e-3);
    cue->SetAngle(0);
    EXPECT_NEAR(sideView.LocalEulerAngles().z, 360.0f - 5.0f, 1e-3);
    // The marker is moved before HitY changes, because the side cue takes over the marker's y when
    // that change arrives. Its own x and z stay.
    marker.SetLocalPosition({0, 40, 0});
    cue->HitY.SetValue(0.4);
    EXPECT_EQ(sideCue.LocalPosition(), (engine::Vector3{-80, 40, 2}));
    // Returning to the pool ends the listening, so the new angle below must leave the view as it
    // was.
    side.OnReturnToPool();
    cue->SetAngle(0.5);
    EXPECT_NEAR(sideView.LocalEulerAngles().z, 360.0f - 5.0f, 1e-3);

    auto& range = Create("Range", area);
    auto& scale = Add<ScaleRangeIndicator>(*area);
    scale.rangeIndicator = engine::Ref<engine::SceneObject>(&range);
    scale.StartAfterPool();
    EXPECT_FLOAT_EQ(range.LocalScale().x, 0.65f);
}

// Builds the spin window as a template in code: a content object that fades, a dimming modal, a
// close button, and the controller on the root that ties them together. toDestroy is the root
// itself, so closing removes the whole window.
class BigWindowTest : public SpinTest {
protected:
    BigWindowTest() {
        windowTemplate = &root.engine.Templates().Register(
            CreateBigSpinOnClick::kWindowTemplate, [](engine::SceneObject& rootObject) {
                rootObject.AddRectLayout();
                auto& content = rootObject.GetScene().CreateObject("Window");
                content.SetParent(&rootObject, false);
                content.AddComponent<engine::CanvasGroup>();
                auto& modal = rootObject.GetScene().CreateObject("Modal");
                modal.SetParent(&rootObject, false);
                modal.AddComponent<engine::Image>();
                auto& close = rootObject.GetScene().CreateObject("Close");
                close.SetParent(&rootObject, false);
                auto& button = close.AddComponent<engine::Button>();
                auto& controller = rootObject.AddComponent<SpinAimWindowController>();
                controller.closeButton = engine::Ref<engine::Button>(&button);
                controller.toDestroy = engine::Ref<engine::SceneObject>(&rootObject);
                controller.window = engine::Ref<engine::SceneObject>(&content);
                controller.modal = engine::Ref<engine::SceneObject>(&modal);
            });
        opener = &Add<CreateBigSpinOnClick>(Create("SmallPanel", canvasObject));
        opener->windowTemplate = windowTemplate;
        input = Get<InputEnabledModel>();
    }

    const engine::ObjectTemplate* windowTemplate = nullptr;
    CreateBigSpinOnClick* opener = nullptr;
    std::shared_ptr<InputEnabledModel> input;
};

// The overlay flag has to cover the window's full life, including the time it takes to fade out,
// or input would reach the table beneath a window still in view.
TEST_F(BigWindowTest, TheWindowFlagsTheOverlayWhileItExists) {
    engine::SceneObject* window = opener->createBigSpin();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Parent(), canvasObject);
    Frame();
    EXPECT_TRUE(input->OverlayWindowOpened());
    Frames(30);
    auto* controller = window->GetComponent<SpinAimWindowController>();
    EXPECT_FLOAT_EQ(controller->window->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(controller->modal->GetComponent<engine::Image>()->Alpha(), 0.5f);
    // The raw pointer must not be used once the window is destroyed, so its life is followed
    // through a watch taken beforehand.
    auto watch = window->Watch();
    controller->onCloseButtonPressed();
    // After 0.2 seconds the window is still closing and the flag still set. The next 0.15 seconds
    // finish the closing, and one more frame sees the object gone.
    Frame({}, 0.2);
    EXPECT_TRUE(watch.Alive());
    EXPECT_TRUE(input->OverlayWindowOpened());
    Frame({}, 0.15);
    Frame();
    EXPECT_FALSE(watch.Alive());
    EXPECT_FALSE(input->OverlayWindowOpened());
}

// OverlayWindowOpened combines two sources: the flag of the spin window and the window stack.
// Destroying the spin window clears the flag alone, and the stacked window keeps the answer true.
TEST_F(BigWindowTest, AStackedWindowKeepsTheOverlayAnsweringTrue) {
    engine::SceneObject* window = opener->createBigSpin();
    Frame();
    auto stack = Get<shell::WindowManagerModel>();
    auto& stacked = Create("Stacked");
    stack->ShowWindow(
        std::make_shared<shell::WindowContentVO>(stacked, false, shell::Window::SHOP, false), 0.0f);
    root.engine.GetScene().Destroy(*window);
    Frame();
    EXPECT_FALSE(input->IsOverlayWindowOpened.Value());
    EXPECT_TRUE(input->OverlayWindowOpened());
}

// Callers have to expect null: with input off the opener creates nothing.
TEST_F(BigWindowTest, InputOffOpensNoWindow) {
    input->SetIsEnabled(false);
    EXPECT_EQ(opener->createBigSpin(), nullptr);
}

// The panel's layout position before the start is its resting place, which the controller
// remembers before it moves the panel out to x 50. Sliding in is over after 0.75 seconds and
// sliding out after 0.35.
TEST_F(SpinTest, TheSmallPanelSlidesInFromTheRight) {
    auto& panel = Create("SmallPanel", canvasObject);
    panel.AddRectLayout().anchoredPosition = {-150, 0};
    auto& slide = Add<SpinAimAnimationController>(panel);
    auto spin = Get<SpinAimModel>();
    Frame();
    slide.StartAfterPool();
    Frame();
    Frame();
    EXPECT_EQ(slide.StartPosition(), (engine::Vector2{-150, 0}));
    EXPECT_EQ(panel.Layout().anchoredPosition, (engine::Vector2{50, 0}));  // hidden to the right
    spin->IsVisible.SetValue(true);
    Frame({}, 0.75);
    EXPECT_EQ(panel.Layout().anchoredPosition, (engine::Vector2{-150, 0}));
    spin->IsVisible.SetValue(false);
    Frame({}, 0.35);
    // Once out, the panel is switched off as an object; showing it again has to switch it on at
    // once, before any frame runs.
    EXPECT_FALSE(panel.ActiveSelf());
    spin->IsVisible.SetValue(true);
    EXPECT_TRUE(panel.ActiveSelf());
}

// Puts a scroll wheel on a canvas with a reference size of 1920 x 1080 and a screen of 1000 x
// 2160, so screen pixels and reference pixels differ. The sizes are set before the controller is
// added and started.
class ScrollTest : public SpinTest {
protected:
    ScrollTest() {
        canvasObject->AddComponent<engine::CanvasScaler>().SetReferenceResolution({1920, 1080});
        engine::Screen::Set(1000, 2160);
        auto& wheel = Create("Wheel", canvasObject);
        measure = &wheel.AddComponent<engine::RawImage>();
        scroll = &Add<PreciseAimingScrollController>(wheel);
        scroll->Measure = engine::Ref<engine::RawImage>(measure);
        scroll->StartAfterPool();
    }
    void Drag(float pixels) {
        engine::PointerEventData d;
        d.delta = {0, pixels};
        scroll->OnDrag(d);
    }
    engine::RawImage* measure = nullptr;
    PreciseAimingScrollController* scroll = nullptr;
};

// 10 screen pixels turn the cue by 0.001 radians and move the picture by 0.005 the other way. A
// drag of zero changes neither.
TEST_F(ScrollTest, DragTurnsTheCueByTheReferencePixelsAndScrollsThePicture) {
    Drag(10);
    EXPECT_NEAR(cue->Alpha(), 0.001, 1e-7);
    EXPECT_NEAR(measure->GetUvRect().y, -0.005, 1e-7);
    Drag(0);
    EXPECT_NEAR(cue->Alpha(), 0.001, 1e-7);
    EXPECT_NEAR(measure->GetUvRect().y, -0.005, 1e-7);
    cue->SetAlpha(3.14159);
    Drag(20);  // +0.002 rad per 20 px at s = 10: five drags add 0.01
    Drag(20);
    Drag(20);
    Drag(20);
    Drag(20);
    // 3.14159 + 0.01 passes pi, so a full turn is taken off and the angle comes out near -3.1316;
    // Alpha stays between -pi and pi.
    EXPECT_NEAR(cue->Alpha(), 3.14159 + 0.01 - 2 * std::numbers::pi, 1e-5);
    EXPECT_NEAR(cue->Alpha(), -3.1316, 1e-4);
}

// The wheel is 120 wide and moves between half its width on either side of the anchor: 60 when
// hidden, -60 when shown.
TEST_F(ScrollTest, TheWheelSlidesWithInputFromTheOppositeSide) {
    auto& wheel = scroll->Object();
    wheel.AddRectLayout().sizeDelta = {120, 600};
    auto& slide = Add<PreciseAimingScrollAnimationController>(wheel);
    Frame();
    slide.StartAfterPool();
    EXPECT_FLOAT_EQ(wheel.Layout().anchoredPosition.x, 60.0f);
    auto precise = Get<PreciseAimingModel>();
    precise->IsVisible.SetValue(true);
    Frame({}, 0.75);
    EXPECT_FLOAT_EQ(wheel.Layout().anchoredPosition.x, -60.0f);
    precise->IsVisible.SetValue(false);
    Frame({}, 0.35);
    EXPECT_FLOAT_EQ(wheel.Layout().anchoredPosition.x, 60.0f);
    // Taken again while input is on already: it comes in without waiting for a change.
    slide.OnReturnToPool();
    precise->IsVisible.SetValue(true);
    slide.StartAfterPool();
    // A reused wheel starts from the hidden position again, although it was last asked to show,
    // and slides in from there.
    EXPECT_FLOAT_EQ(wheel.Layout().anchoredPosition.x, 60.0f);
    Frame({}, 0.75);
    EXPECT_FLOAT_EQ(wheel.Layout().anchoredPosition.x, -60.0f);
}

}  // namespace
}  // namespace baize::table::controls
