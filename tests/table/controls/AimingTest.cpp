/*
 * Feeds pointer and touch events, given in world units, to the aiming controllers of a small table
 * and checks the cue angle, the shot signal and the models they share. A press goes to
 * AimingController, which aims once on a quick release or hands over to PreciseAimingController
 * when the press lasts or moves far enough. Both write the angle to CueModel, and
 * PreciseAimingModel tells whether precise aiming is running. Time passes only through Frame, so
 * each tap time below is a count of frames of 1/60 s.
 */
#include <cmath>
#include <numbers>

#include "ControlsFixture.h"
#include "common/ui/RaycastedObjectsModel.h"
#include "core/models/TableConfigData.h"
#include "engine/ui/Image.h"
#include "shell/settings/SettingsModel.h"
#include "table/aiming/AimingController.h"
#include "table/aiming/ISelectBallMarker.h"
#include "table/aiming/PracticeAimController.h"
#include "table/aiming/PreciseAimingController.h"
#include "table/aiming/WebShootController.h"
#include "table/models/AimAssistModel.h"
#include "table/models/CueModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/PreciseAimingModel.h"
#include "table/models/StateInTable.h"
#include "table/models/StrengthMetterModel.h"
#include "table/models/TableModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table::controls {
namespace {

using engine::InputEventType;

// Has no behaviour of its own: all that matters is that the object carries the marker interface.
struct SelectionMarker : engine::Cloneable<SelectionMarker>, ISelectBallMarker {};

// Table bounds 14 x 8 around the origin, the cue ball at (1, 0), input on.
class AimingTest : public ControlsFixture {
protected:
    AimingTest() {
        auto& bounds = Create("TableBounds");
        tableBounds = &bounds.AddComponent<engine::BoxCollider2D>();
        tableBounds->SetSize({14, 8});
        auto& balls = Create("BallsContainer");
        Create("White", &balls).SetLocalPosition({1, 0, 0});

        auto& preciseObject = Create("Precise");
        precise = &Add<PreciseAimingController>(preciseObject);
        precise->SetBallsHolder(&balls);
        // Starts switched off; the aiming controller turns it on through its reference once a
        // press becomes precise aiming.
        precise->SetEnabled(false);

        auto& area = Create("AimArea");
        // The camera looks along z from -10, so an element with z below 1 lies in front of this
        // area and one above 1 behind it.
        area.SetLocalPosition({0, 0, 1});
        area.AddComponent<engine::BoxCollider2D>().SetSize({12, 6});
        aiming = &Add<AimingController>(area);
        aiming->TableBounds = engine::Ref<engine::Collider2D>(tableBounds);
        aiming->preciseAimingController = engine::Ref<PreciseAimingController>(precise);
        aiming->SetBallsHolder(&balls);
        // One frame runs before the pool start and input goes on last, so a test begins with the
        // controllers set up and no press held.
        Frame();
        aiming->StartAfterPool();
        Get<InputEnabledModel>()->SetIsEnabled(true);
        cue = Get<CueModel>();
        model = Get<PreciseAimingModel>();
    }

    void Press(float x, float y) { Frame({Mouse(InputEventType::PointerDown, x, y)}); }
    void MoveTo(float x, float y) { Frame({Mouse(InputEventType::PointerMove, x, y)}); }
    void Release(float x, float y) { Frame({Mouse(InputEventType::PointerUp, x, y)}); }

    engine::BoxCollider2D* tableBounds = nullptr;
    PreciseAimingController* precise = nullptr;
    AimingController* aiming = nullptr;
    std::shared_ptr<CueModel> cue;
    std::shared_ptr<PreciseAimingModel> model;
};

TEST_F(AimingTest, TapAimsOnceAtTheTappedPointWithoutPreciseAiming) {
    Press(4, 3);
    EXPECT_TRUE(aiming->HasPress());
    // The release comes in the fourth frame after the press, about 0.07 s, with the pointer
    // unmoved, so it counts as a tap.
    Frames(3);
    Release(4, 3);
    // From the cue ball at (1, 0) to (4, 3) is 3 right and 3 up: a quarter of pi, about 0.785.
    EXPECT_NEAR(cue->Alpha(), std::atan2(3.0, 3.0), 1e-5);
    EXPECT_FALSE(aiming->HasPress());
    EXPECT_FALSE(model->IsBeingAimed.Value());
    EXPECT_FALSE(precise->Enabled());
    // The pointer on the cue ball's centre aims at 0.
    Press(1, 0);
    Release(1, 0);
    // The offset is zero on both axes and so has no direction; the exact 0 also has to replace the
    // 0.785 of the first tap.
    EXPECT_EQ(cue->Alpha(), 0.0);
}

TEST_F(AimingTest, HoldingOrMovingStartsPreciseAiming) {
    Press(4, 3);
    // The press took one frame and the loop adds ten, 11/60 = 0.183 s in all. It stops early if
    // precise aiming begins, and the check after it then fails.
    for (int i = 0; i < 10 && !model->IsBeingAimed.Value(); ++i) {
        Frame();
    }
    EXPECT_FALSE(model->IsBeingAimed.Value());  // 11 frames of 1/60 s: still a tap
    // 13 frames make 0.217 s, so the tap time has to end between 0.183 and 0.217 s.
    Frames(2);
    EXPECT_TRUE(model->IsBeingAimed.Value());
    EXPECT_TRUE(precise->Enabled());
    Release(4, 3);
    EXPECT_FALSE(model->IsBeingAimed.Value());
    EXPECT_FALSE(precise->Enabled());

    // Moved more than 0.5 units: at once, and the cue follows the held pointer.
    Press(4, 3);
    MoveTo(4, 3.4f);
    EXPECT_FALSE(model->IsBeingAimed.Value());
    // Only 0.2 units from the last position but 0.6 from the press: the distance is measured from
    // where the press began, not from move to move.
    MoveTo(4, 3.6f);
    EXPECT_TRUE(model->IsBeingAimed.Value());
    Release(4, 3.6f);
    EXPECT_FALSE(model->IsBeingAimed.Value());
}

TEST_F(AimingTest, PressOnASelectionMarkerOrOnTheInterfaceDoesNothing) {
    auto& marker = Create("SelectView");
    marker.SetLocalPosition({-3, 2, 0});
    marker.AddComponent<SelectionMarker>();
    // The collider is on a child and the marker on its parent, so the check must look upwards from
    // the object that was hit.
    auto& child = Create("Hit", &marker);
    child.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
    Frame();
    Press(-3, 2);
    Release(-3, 2);
    // A tap that got through would have aimed at about 2.68, the angle of 2 up and 4 left of the
    // cue ball.
    EXPECT_EQ(cue->Alpha(), 0.0);
    EXPECT_FALSE(aiming->HasPress());

    auto raycast = Get<common::RaycastedObjectsModel>();
    engine::RaycastResult element;
    element.worldPosition = {0, 0, 0};  // in front of the aim area at z 1
    raycast->RaycastedObjects = {element};
    Press(4, 3);
    Release(4, 3);
    EXPECT_EQ(cue->Alpha(), 0.0);
    // Behind the table it does not count.
    raycast->RaycastedObjects.front().worldPosition.z = 5;
    Press(4, 3);
    Release(4, 3);
    EXPECT_NE(cue->Alpha(), 0.0);
}

TEST_F(AimingTest, PickingUpABallBeforeTheTapTimeNeverStartsPreciseAiming) {
    Press(4, 3);
    // The ball reference is empty: the signal alone has to cancel the wait.
    Get<BallMoveStartSignal>()->Dispatch(engine::Ref<BallController>());
    // With the press this makes 21 frames, 0.35 s, well past the tap time.
    Frames(20);
    EXPECT_FALSE(model->IsBeingAimed.Value());
}

TEST_F(AimingTest, ReleaseOutsideTheBoundsDuringTheTapTimeIsNoTap) {
    Press(6.8f, 0);
    Release(7.2f, 0);  // just outside the table bounds, 0.4 units from the press
    // The press stays held, and the 0.4 units moved are under the 0.5 that would start precise
    // aiming, so only time can start it here.
    EXPECT_TRUE(aiming->HasPress());
    Frames(12);
    EXPECT_TRUE(model->IsBeingAimed.Value());  // the tap time ended: precise aiming
    // Once precise aiming runs, a release outside the bounds does end the press.
    Release(7.2f, 0);
    EXPECT_FALSE(model->IsBeingAimed.Value());
    EXPECT_FALSE(aiming->HasPress());
}

TEST_F(AimingTest, PreciseTurnFollowsTheAngleAroundTheCueBallAtHalfRateWithTwoFingers) {
    constexpr double kTen = 10.0 * std::numbers::pi / 180.0;
    // Outside the table bounds, so only the precise controller turns the cue.
    auto around = [](double degrees) {
        const double a = degrees * std::numbers::pi / 180.0;
        // A circle of radius 9 around the cue ball: 0 degrees is (10, 0) and 40 degrees is (7.9,
        // 5.8), both beyond the table edge at x 7.
        return std::pair<float, float>{static_cast<float>(1 + 9 * std::cos(a)),
                                       static_cast<float>(9 * std::sin(a))};
    };
    auto [x0, y0] = around(0);
    Frame({Finger(InputEventType::TouchDown, 1, x0, y0)});
    // Called directly, which skips the press and its tap time. The frame after it runs before the
    // baseline is read, so only later turns are measured.
    precise->StartAiming();
    Frame();
    const double start = cue->Alpha();
    auto [x1, y1] = around(10);
    Frame({Finger(InputEventType::TouchMove, 1, x1, y1)});
    EXPECT_NEAR(cue->Alpha() - start, kTen, 1e-4);
    EXPECT_NEAR(cue->Alpha() - start, 0.1745, 1e-4);

    // The frame a second finger lands turns nothing; after that, half the angle.
    auto [x2, y2] = around(20);
    // The first finger also goes from 10 to 20 degrees in this frame. Those 10 degrees are
    // dropped, and measuring goes on from 20.
    Frame({Finger(InputEventType::TouchMove, 1, x2, y2),
           Finger(InputEventType::TouchDown, 2, -5, -3)});
    EXPECT_NEAR(cue->Alpha() - start, kTen, 1e-4);
    EXPECT_TRUE(model->PreciseAimingEnabled.Value());
    auto [x3, y3] = around(30);
    Frame({Finger(InputEventType::TouchMove, 1, x3, y3)});
    // From 20 to 30 degrees at half rate adds 5 to the 10 already turned: 15 degrees, about 0.262.
    EXPECT_NEAR(cue->Alpha() - start, 1.5 * kTen, 1e-4);
    // Lifting it turns nothing either.
    auto [x4, y4] = around(40);
    Frame(
        {Finger(InputEventType::TouchMove, 1, x4, y4), Finger(InputEventType::TouchUp, 2, -5, -3)});
    EXPECT_NEAR(cue->Alpha() - start, 1.5 * kTen, 1e-4);
    EXPECT_FALSE(model->PreciseAimingEnabled.Value());
}

TEST_F(AimingTest, DraggingTheMeterTurnsNothingAndTheCueDoesNotJumpAfter) {
    Frame({Mouse(InputEventType::PointerMove, 10, 0)});
    precise->StartAiming();
    Frame();
    Get<StrengthMetterModel>()->IsUsed.SetValue(true);
    // The pointer swings 90 degrees around the cue ball, from (10, 0) to (1, 9), while the meter
    // is in use.
    Frame({Mouse(InputEventType::PointerMove, 1, 9)});
    EXPECT_EQ(cue->Alpha(), 0.0);
    Get<StrengthMetterModel>()->IsUsed.SetValue(false);
    // The first frame after the drag must measure from where the pointer is now; measured from its
    // old place, the cue would jump by about 1.571.
    Frame();
    EXPECT_EQ(cue->Alpha(), 0.0);
}

TEST_F(AimingTest, PreciseAimingWrapsAcrossTheBackDirection) {
    cue->SetAlpha(3.1);
    Frame({Mouse(InputEventType::PointerMove, -8, 0.5f)});
    precise->StartAiming();
    Frame();
    // Around the cue ball the pointer goes from 3.086 to -3.086, a turn of only 0.111 through pi.
    // Added to 3.1 this gives 3.211, which is the same direction as -3.072.
    Frame({Mouse(InputEventType::PointerMove, -8, -0.5f)});
    EXPECT_LT(cue->Alpha(), -3.0);
}

TEST_F(AimingTest, InputSwitchedOffMidPressEndsEverythingInThatFrame) {
    Press(4, 3);
    MoveTo(4, 4);
    ASSERT_TRUE(model->IsBeingAimed.Value());
    Get<InputEnabledModel>()->SetIsEnabled(false);
    Frame();
    EXPECT_FALSE(aiming->HasPress());
    EXPECT_FALSE(model->IsBeingAimed.Value());
    EXPECT_FALSE(precise->Enabled());
}

TEST_F(AimingTest, NoCameraOrNoCueBallDoesNothing) {
    aiming->CameraObject = nullptr;
    // The pool start runs again so that the controller goes through its setup without a camera.
    aiming->StartAfterPool();
    Press(4, 3);
    Release(4, 3);
    EXPECT_EQ(cue->Alpha(), 0.0);
    aiming->SetBallsHolder(nullptr);
    aiming->AimAtPosition();
    EXPECT_EQ(cue->Alpha(), 0.0);
}

// The browser build's predicate, answering yes.
class WebShot : public engine::Cloneable<WebShot, WebShootController> {
public:
    bool CanWebAim() const override { return true; }
};

TEST_F(AimingTest, WebShotPullsTheForceAndShootsOnRelease) {
    auto& web = Add<WebShot>(Create("Web"));
    int shots = 0;
    auto c = Get<MakeShootSignal>()->AddListener([&] { ++shots; });
    cue->PowerLimitValue.SetValue(0.0f);
    engine::InputEvent release = Mouse(InputEventType::PointerUp, 0, 0);
    // Presses, moves the pointer sideways by window pixels rather than world units, and returns
    // the resulting force. It also puts release at the pulled point, so the pointer goes up where
    // it last was.
    auto pull = [&](float pixels) {
        Frame({Mouse(InputEventType::PointerDown, 0, 0)});
        engine::InputEvent move = Mouse(InputEventType::PointerMove, 0, 0);
        move.position.x += pixels;
        release.position = move.position;
        Frame({move});
        return cue->Force.Value();
    };
    struct Case {
        float pixels;
        bool power;
        double force;
    };
    // The force doubles from 25 to 80 pixels although the pull is 3.2 times as long, and the power
    // shot raises the longer pull by half, from 0.3 to 0.45.
    for (const Case& k : {Case{25, false, 0.15}, Case{80, false, 0.3}, Case{80, true, 0.45}}) {
        Get<PowerUpModel>()->PowerShotActive.SetValue(k.power);
        EXPECT_NEAR(pull(k.pixels), k.force, 1e-6) << k.pixels;
        EXPECT_TRUE(cue->WebAimingMouseDown.Value());
        Frame({release});
        EXPECT_FALSE(cue->WebAimingMouseDown.Value());
        // The practice table's shot command took the table out of aiming: back to it.
        Get<StateInTable>()->TableState = TableStates::Move;
        Get<InputEnabledModel>()->SetIsEnabled(true);
    }
    EXPECT_EQ(shots, 3);
    // Released without a pull: no shot.
    Get<PowerUpModel>()->PowerShotActive.SetValue(false);
    Frame({Mouse(InputEventType::PointerDown, 0, 0)});
    Frame({Mouse(InputEventType::PointerUp, 0, 0)});
    // The counter runs on from the three rounds above, so 3 means no new shot.
    EXPECT_EQ(shots, 3);
    // A ball in hand put down resets the force.
    pull(25);
    Get<BallMoveStopSignal>()->Dispatch(engine::Ref<BallController>());
    EXPECT_EQ(cue->Force.Value(), 0.0);
    EXPECT_FALSE(web.DownPosition().has_value());
}

TEST_F(AimingTest, WebShotStaysIdleWithTheBuildsSettings) {
    Add<WebShootController>(Create("Web"));
    int shots = 0;
    auto c = Get<MakeShootSignal>()->AddListener([&] { ++shots; });
    Frame({Mouse(InputEventType::PointerDown, 0, 0)});
    // Two units are 120 pixels, longer than the 80 pixel pull above, so the drag is not too short
    // to shoot.
    Frame({Mouse(InputEventType::PointerMove, 2, 0)});
    Frame({Mouse(InputEventType::PointerUp, 2, 0)});
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(cue->Force.Value(), 0.0);
}

TEST_F(AimingTest, PracticeSwitchFlipsTheAssistAndShowsItsMark) {
    auto& switchObject = Create("AimSwitch");
    auto& mark = Create("On", &switchObject).AddComponent<engine::Image>();
    auto& practice = Add<PracticeAimController>(switchObject);
    practice.radioon = engine::Ref<engine::Image>(&mark);
    practice.StartAfterPool();
    auto assist = Get<AimAssistModel>();
    EXPECT_TRUE(mark.Enabled());
    practice.OnClick();
    EXPECT_FALSE(assist->AimAssistIsOn());
    EXPECT_FALSE(mark.Enabled());

    // A stake that hides the ruler: the stored flag turns on, the answer and the mark stay off.
    auto config = std::make_shared<core::TableConfigData>();
    config->ShowRuler = false;
    Get<TableModel>()->TableConfig.SetValue(config);
    practice.OnClick();
    EXPECT_FALSE(assist->AimAssistIsOn());
    EXPECT_FALSE(mark.Enabled());
    // Without a config the flag stored by the second click answers alone, so the assist reads on
    // with no further click.
    Get<TableModel>()->TableConfig.SetValue(nullptr);
    EXPECT_TRUE(assist->AimAssistIsOn());
}

}  // namespace
}  // namespace baize::table::controls
