/*
 * Drives the strength meter through its controller, sliders and shared models and checks what a
 * pull turns into: a force on the cue model, lit segments and a shot signal. Input goes in through
 * a slider value, a model field or a dispatched signal, and the result is read back from the
 * models, sliders or image alphas. Anything that moves by tween needs frames first, so checks made
 * without a frame prove an immediate effect. The later tests attach the gate, slide and clipper
 * components to the same scene setup, and several repeat the return to and start from the pool to
 * cover reuse.
 */
#include "ControlsFixture.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "table/models/CueModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/PreciseAimingModel.h"
#include "table/models/SpinAimModel.h"
#include "table/models/StateInTable.h"
#include "table/models/StrengthMetterModel.h"
#include "table/signals/TableSignals.h"
#include "table/strength/InputEnableController.h"
#include "table/strength/StrenghtMetterAnimationController.h"
#include "table/strength/StrengthMetterClipper.h"
#include "table/strength/StrengthMetterController.h"
#include "table/strength/StrengthMetterPart.h"

namespace baize::table::controls {
namespace {

// The meter with segments of heights 10, 20 and 10, its two sliders, input on.
class StrengthMeterTest : public ControlsFixture {
protected:
    // Both sliders are assigned before the first frame and StartAfterPool runs before input is
    // turned on, so each test begins with a settled limit line, a bonus of 0 and a slider that can
    // be pulled.
    StrengthMeterTest() {
        meterObject = &Create("Meter");
        meterObject->AddRectLayout().sizeDelta = {80, 400};
        // The uneven heights matter: with equal ones, a threshold computed from the segment's
        // index would pass as well as one computed from its height. The controller is never handed
        // these segments, it finds them itself.
        for (float h : {10.0f, 20.0f, 10.0f}) {
            auto& segment = Create("Segment", meterObject);
            segment.AddRectLayout().sizeDelta = {20, h};
            auto& image = segment.AddComponent<engine::Image>();
            segment.AddComponent<StrengthMetterPart>().image = engine::Ref<engine::Image>(&image);
        }
        force = &Create("Force", meterObject).AddComponent<engine::Slider>();
        limit = &Create("Limit", meterObject).AddComponent<engine::Slider>();
        meter = &Add<StrengthMetterController>(*meterObject);
        meter->slider = engine::Ref<engine::Slider>(force);
        meter->limitLine = engine::Ref<engine::Slider>(limit);
        cue = Get<CueModel>();
        powers = Get<PowerUpModel>();
        model = Get<StrengthMetterModel>();
        input = Get<InputEnabledModel>();
        cue->PowerLimitValue.SetValue(0.0f);
        Frame();
        meter->StartAfterPool();
        Settle();
        input->SetIsEnabled(true);
        model->IsActive.SetValue(true);
    }

    // Lets the limit line's tween finish.
    void Settle() {
        // Ten default frames have to cover the line's 0.1 second tween; a check made sooner could
        // read a line that is still moving.
        for (int i = 0; i < 10; ++i) {
            Frame();
        }
    }

    // The raw pointers refer to objects and components created in the fixture's scene, so they
    // must not be used after that scene is gone.
    engine::SceneObject* meterObject = nullptr;
    engine::Slider* force = nullptr;
    engine::Slider* limit = nullptr;
    StrengthMetterController* meter = nullptr;
    std::shared_ptr<CueModel> cue;
    std::shared_ptr<PowerUpModel> powers;
    std::shared_ptr<StrengthMetterModel> model;
    std::shared_ptr<InputEnabledModel> input;
};

TEST_F(StrengthMeterTest, SegmentsLightFromTheMiddleOfTheirHeight) {
    ASSERT_EQ(meter->Thresholds().size(), 3u);
    // The heights add up to 40, and a threshold is the height below a segment plus half its own,
    // over the total: 5 / 40 = 0.125, 20 / 40 = 0.5 and 35 / 40 = 0.875.
    EXPECT_FLOAT_EQ(meter->Thresholds()[0], 0.125f);
    EXPECT_FLOAT_EQ(meter->Thresholds()[1], 0.5f);
    EXPECT_FLOAT_EQ(meter->Thresholds()[2], 0.875f);
}

TEST_F(StrengthMeterTest, TheBonusSetsTheLineAndTheForceAtTheLine) {
    struct Case {
        float bonus;
        bool power;
        float line;
        double force;
    };
    // The line stands at 0.8 plus 0.2 times the bonus, the power shot adds 0.2, and the sum is
    // capped at 1. The greatest force runs along with it from 0.3 at 0.8 to 0.45 at 1.0, so a
    // bonus of 0.5 gives 0.9 and 0.375. The last row shows the cap: 0.9 + 0.2 still ends at 1.0
    // and 0.45.
    const Case cases[] = {
        {0.0f, false, 0.8f, 0.3}, {0.5f, false, 0.9f, 0.375}, {1.0f, false, 1.0f, 0.45},
        {0.0f, true, 1.0f, 0.45}, {0.5f, true, 1.0f, 0.45},
    };
    for (const Case& c : cases) {
        powers->PowerShotActive.SetValue(c.power);
        cue->PowerLimitValue.SetValue(c.bonus);
        // The force is the slider's share of the line, so the line must have arrived before the
        // slider is pulled against it.
        Settle();
        EXPECT_FLOAT_EQ(limit->Value(), c.line) << c.bonus << " " << c.power;
        force->SetValue(1.0f);  // stops at the line
        EXPECT_FLOAT_EQ(force->Value(), c.line);
        EXPECT_NEAR(cue->Force.Value(), c.force, 1e-6) << c.bonus << " " << c.power;
        // Half the line gives half the force.
        force->SetValue(c.line / 2);
        EXPECT_NEAR(cue->Force.Value(), c.force / 2, 1e-6);
        // Empties the pull so that the next case changes the limit with the slider at rest.
        force->SetValue(0.0f);
    }
}

TEST_F(StrengthMeterTest, ALowerLimitDropsTheSliderAtOnceAndMovesTheLineIn0_1Seconds) {
    powers->PowerShotActive.SetValue(true);
    Settle();
    // 0.95 lies between the two limits, allowed while the line is at 1.0 and too high once it has
    // to go to 0.8.
    force->SetValue(0.95f);
    powers->PowerShotActive.SetValue(false);
    // No frame has run since the power shot ended, so the slider is cut to the new limit itself
    // and does not wait for the line, which still shows 1.0.
    EXPECT_FLOAT_EQ(force->Value(), 0.8f);
    EXPECT_FLOAT_EQ(limit->Value(), 1.0f);
    // Two frames make 0.06 seconds, inside the 0.1 second tween, and the third brings it to 0.11,
    // just past its end.
    Frame({}, 0.03);
    Frame({}, 0.03);
    EXPECT_GT(limit->Value(), 0.8f);
    EXPECT_LT(limit->Value(), 1.0f);
    Frame({}, 0.05);
    EXPECT_FLOAT_EQ(limit->Value(), 0.8f);
}

TEST_F(StrengthMeterTest, AZeroLimitGivesNoForceInsteadOfDividingByZero) {
    // Written straight to the line, because the lowest value the bonus can give is 0.8.
    limit->SetValue(0.0f);
    force->SetValue(0.0f);
    // Called directly so the calculation runs at 0 / 0 even if writing 0 over 0 notifies nobody.
    meter->CurrentProgress();
    EXPECT_EQ(cue->Force.Value(), 0.0);
    // While the line tweens up from 0 the force stays finite and within the maximum.
    cue->PowerLimitValue.SetValue(1.0f);
    // 0.04 of the 0.1 seconds leaves the line on its way, so the pull below is measured against a
    // line short of its target.
    Frame({}, 0.02);
    Frame({}, 0.02);
    force->SetValue(1.0f);
    EXPECT_TRUE(std::isfinite(cue->Force.Value()));
    EXPECT_LE(cue->Force.Value(), 0.45 + 1e-6);
}

TEST_F(StrengthMeterTest, ReleaseRules) {
    int shots = 0;
    auto c = Get<MakeShootSignal>()->AddListener([&] { ++shots; });
    // At 0: no shot and the meter is free again.
    meter->OnBeginDrag();
    EXPECT_TRUE(model->IsUsed.Value());
    meter->PerformShot();
    EXPECT_FALSE(model->IsUsed.Value());
    EXPECT_EQ(shots, 0);
    // Pulled: the shot, and the meter stays in use until 0.5 s after the simulation stops.
    meter->OnBeginDrag();
    force->SetValue(0.4f);
    meter->PerformShot();
    EXPECT_EQ(shots, 1);
    EXPECT_TRUE(model->IsUsed.Value());
    Get<SimulationStopSignal>()->Dispatch();
    // At a scale of 0.1 the two frames of 0.3 seconds amount to only 0.06 scaled seconds, so a
    // wait on scaled time would still hold the meter at the end. In real time 0.3 is short of the
    // 0.5 and 0.6 is past it.
    root.engine.GetTime().SetTimeScale(0.1f);
    Frame({}, 0.3);
    EXPECT_TRUE(model->IsUsed.Value());
    Frame({}, 0.3);  // real time counts, not the scaled time
    EXPECT_FALSE(model->IsUsed.Value());
    root.engine.GetTime().SetTimeScale(1.0f);
    // Input off: a drag does not mark the meter, a release does nothing.
    input->SetIsEnabled(false);
    meter->OnBeginDrag();
    EXPECT_FALSE(model->IsUsed.Value());
    // The pull is above 0, so the missing shot comes from the input being off and not from the
    // rule for an empty pull.
    force->SetValue(0.4f);
    meter->PerformShot();
    EXPECT_EQ(shots, 1);
}

TEST_F(StrengthMeterTest, OutsideMoveTheSegmentsLightButTheForceStays) {
    // At 0.3 only the first threshold, 0.125, is passed; moving to 0.6 also passes 0.5 but not
    // 0.875, so the second segment shows that the lights follow the slider while the force keeps
    // its earlier value.
    force->SetValue(0.3f);
    const double before = cue->Force.Value();
    Get<StateInTable>()->TableState = TableStates::Simulation;
    force->SetValue(0.6f);
    EXPECT_EQ(cue->Force.Value(), before);
    // Gives the segments' fades time to end, since the exact alphas are compared.
    Frame({}, 0.6);
    const auto& parts = meter->Parts();
    EXPECT_FLOAT_EQ(parts[0]->image->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(parts[1]->image->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(parts[2]->image->Alpha(), StrengthMetterPart::kDimAlpha);
    // The struck shot dims them all.
    Get<MoveEndSignal>()->Dispatch();
    Frame({}, 0.6);
    EXPECT_FLOAT_EQ(parts[0]->image->Alpha(), StrengthMetterPart::kDimAlpha);
}

TEST_F(StrengthMeterTest, InputAndTheActiveFlagDecideTheSlider) {
    EXPECT_TRUE(force->Interactable());
    force->SetValue(0.5f);
    input->SetIsEnabled(false);
    // Turning input off also empties the pull, without a frame in between.
    EXPECT_EQ(force->Value(), 0.0f);
    EXPECT_FALSE(force->Interactable());
    model->IsActive.SetValue(false);
    // Input coming back is not enough while the meter is inactive.
    input->SetIsEnabled(true);
    EXPECT_FALSE(force->Interactable());
    model->IsActive.SetValue(true);  // whatever the input state
    EXPECT_TRUE(force->Interactable());
}

// The online table's first turn turns input on before its interface is taken from the pool; a
// meter taken then must be pullable at once, not only from the next turn on.
TEST_F(StrengthMeterTest, TakenFromThePoolTheSliderFollowsTheInputAlreadyThere) {
    struct Case {
        bool input;
        bool active;
        bool interactable;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                         Case{false, false, false}}) {
        SCOPED_TRACE(::testing::Message() << "input " << c.input << ", active " << c.active);
        // While returned, the meter does not follow the two changes below, so StartAfterPool has
        // to read the values as they stand.
        meter->OnReturnToPool();
        input->SetIsEnabled(c.input);
        model->IsActive.SetValue(c.active);
        // Starts from the opposite of the expected result, so a start that leaves the slider
        // untouched fails in all four cases.
        force->SetInteractable(!c.interactable);
        meter->StartAfterPool();
        Settle();
        EXPECT_EQ(force->Interactable(), c.interactable);
    }
    // And the later changes still apply.
    input->SetIsEnabled(true);
    model->IsActive.SetValue(true);
    EXPECT_TRUE(force->Interactable());
}

TEST_F(StrengthMeterTest, TakenFromThePoolTwiceEachHandlerRunsOncePerChange) {
    // The constructor has already started the meter once, so this is its second start; the return
    // in between must drop the first subscriptions.
    meter->OnReturnToPool();
    meter->StartAfterPool();
    Settle();
    int changes = 0;
    auto c = cue->Force.ValueChanged.Subscribe([&] { ++changes; });
    force->SetValue(0.2f);
    EXPECT_EQ(changes, 1);
    // Counted as a difference, because other tweens such as a segment's fade may still be running.
    int lineTweens = root.engine.Tweens().ActiveTweens();
    powers->PowerShotActive.SetValue(true);
    EXPECT_EQ(root.engine.Tweens().ActiveTweens(), lineTweens + 1);
    // Returned: nothing follows any more.
    meter->OnReturnToPool();
    force->SetValue(0.4f);
    EXPECT_EQ(changes, 1);
}

TEST_F(StrengthMeterTest, TheGateShowsTheMeterWheelAndBarButKeepsTheSpinPanel) {
    // Input is already on when the gate is created, so the meter's visibility has to come from the
    // current state and not from a later change.
    auto& gate = Add<InputEnableController>(Create("Gate"));
    Frame();
    auto precise = Get<PreciseAimingModel>();
    auto spin = Get<SpinAimModel>();
    EXPECT_TRUE(model->IsVisible.Value());
    EXPECT_TRUE(precise->IsVisible.Value());
    EXPECT_TRUE(powers->IsVisible.Value());
    EXPECT_TRUE(spin->IsVisible.Value());
    input->SetIsEnabled(false);
    EXPECT_FALSE(model->IsVisible.Value());
    EXPECT_FALSE(precise->IsVisible.Value());
    EXPECT_FALSE(powers->IsVisible.Value());
    EXPECT_TRUE(spin->IsVisible.Value());
    (void)gate;
}

TEST_F(StrengthMeterTest, TheMeterSlidesWithItsVisibility) {
    auto& slide = Add<StrenghtMetterAnimationController>(*meterObject);
    Frame();
    slide.StartAfterPool();
    // The two resting places are 40 to either side of 0, half of the 80 width the fixture gives
    // the meter.
    EXPECT_FLOAT_EQ(meterObject->Layout().anchoredPosition.x, -40.0f);  // hidden at once
    model->IsVisible.SetValue(true);
    Frame({}, 0.35);
    // Only asks that the slide in has not ended after 0.35 seconds; it has by 0.75. The slide out
    // is shorter, done within 0.31.
    EXPECT_NE(meterObject->Layout().anchoredPosition.x, 40.0f);
    Frame({}, 0.4);
    EXPECT_FLOAT_EQ(meterObject->Layout().anchoredPosition.x, 40.0f);
    model->IsVisible.SetValue(false);
    Frame({}, 0.31);
    EXPECT_FLOAT_EQ(meterObject->Layout().anchoredPosition.x, -40.0f);
    // After the return a change of visibility must not move the meter, even over a full second.
    slide.OnReturnToPool();
    model->IsVisible.SetValue(true);
    Frame({}, 1.0);
    EXPECT_FLOAT_EQ(meterObject->Layout().anchoredPosition.x, -40.0f);
    // Taken while shown already (the online first turn): out at once, then in.
    slide.StartAfterPool();
    EXPECT_FLOAT_EQ(meterObject->Layout().anchoredPosition.x, -40.0f);
    Frame({}, 0.75);
    EXPECT_FLOAT_EQ(meterObject->Layout().anchoredPosition.x, 40.0f);
}

TEST_F(StrengthMeterTest, TheClipperFollowsTheCamera) {
    auto& canvasObject = Create("MainCanvas");
    canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddRectLayout().sizeDelta = {1920, 1080};
    auto& image = Create("MeterImage", &canvasObject).AddComponent<engine::Image>();
    auto& base = Create("ClipBase");
    base.SetLocalPosition({0, 2.5f, 0});
    auto& clipper = Add<StrengthMetterClipper>(image.Object());
    clipper.Renderer = engine::Ref<engine::Image>(&image);
    clipper.clipBase = engine::Ref<engine::SceneObject>(&base);
    clipper.Flip = true;
    clipper.StartAfterPool();
    // The camera moves after the start, so the right value can only come from an update in a later
    // frame. The expected clip position is 2 / 5 * 540 = 216.
    cameraObject->SetLocalPosition({0, 0.5f, -10});
    Frame();
    // (2.5 - 0.5) / 5 of half the canvas height.
    EXPECT_FLOAT_EQ(image.Material().GetFloat(StrengthMetterClipper::kClipPosition),
                    2.0f / 5.0f * 540.0f);
    EXPECT_FLOAT_EQ(image.Material().GetFloat(StrengthMetterClipper::kFlip), 1.0f);
}

}  // namespace
}  // namespace baize::table::controls
