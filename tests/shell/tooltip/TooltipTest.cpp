/*
 * Checks the tooltip bubble from its geometry up to its life on a button. The factory hangs a
 * bubble at one of nine anchors and puts the given text inside, while the bubble's controller
 * sizes, mirrors and turns the background to suit the anchor. On top of that, the button's
 * controller fades a bubble in and out and can end it after a time-out. Those tests step through
 * simulated time, checking just before and just after each expected change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "shell/AppShellFixture.h"
#include "shell/layout/Anchor.h"
#include "shell/tooltip/ButtonTooltipController.h"
#include "shell/tooltip/TooltipController.h"
#include "shell/tooltip/TooltipFactory.h"

namespace baize::shell {
namespace {

using H = AnchorHorizontal;
using V = AnchorVertical;

// Degrees folded into [0, 360).
float Folded(float degrees) {
    // The remainder keeps the sign of its argument, so -90 stays -90 and needs a full turn added
    // to become 270. That makes equal turns compare equal however the engine reports them.
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

class TooltipTest : public AppShellFixture {
protected:
    // Goes through the bubble's controller, so it needs a bubble that the factory has made.
    engine::SceneObject& Background(engine::SceneObject& bubble) {
        return bubble.GetComponent<TooltipController>()->Background->Object();
    }
    // A text object of a fixed size, standing in for a laid-out caption.
    engine::SceneObject& Content(float w, float h) {
        // Created without a parent; the factory is expected to move it under the bubble.
        auto& content = engine.GetScene().CreateObject("Content");
        content.AddRectLayout().sizeDelta = {w, h};
        return content;
    }
};

// One anchor with the background expected for it: its size after any swap of width and height, its
// x scale (-1 when mirrored) and its turn about z.
struct TurnCase {
    H horizontal;
    V vertical;
    engine::Vector2 size;
    float xScale;
    float degrees;
};

// The enum values index the name tables, so the names must stand in the order of the enumerators.
// The vertical centre is called Middle, which gives names such as CenterMiddle.
std::string TurnName(const ::testing::TestParamInfo<TurnCase>& info) {
    static const char* const kH[] = {"Left", "Center", "Right"};
    static const char* const kV[] = {"Top", "Middle", "Bottom"};
    return std::string(kH[static_cast<int>(info.param.horizontal)]) +
           kV[static_cast<int>(info.param.vertical)];
}

class TooltipTurnTest : public TooltipTest, public ::testing::WithParamInterface<TurnCase> {};

// Background of 260 x 100 asked for; a background that starts unturned and unmirrored.
TEST_P(TooltipTurnTest, TheArrowTurnsToTheAnchor) {
    const TurnCase& c = GetParam();
    TooltipFactory& factory = *Get<TooltipFactory>();
    // Text of 200 x 40 leads to the 260 x 100 background, 60 more in each direction.
    engine::SceneObject* bubble = factory.CreateTooltip(Anchor(c.horizontal, c.vertical), 12.0f,
                                                        -34.0f, Content(200.0f, 40.0f));
    ASSERT_NE(bubble, nullptr);
    engine::SceneObject& background = Background(*bubble);
    EXPECT_FLOAT_EQ(background.Layout().sizeDelta.x, c.size.x);
    EXPECT_FLOAT_EQ(background.Layout().sizeDelta.y, c.size.y);
    EXPECT_FLOAT_EQ(background.LocalScale().x, c.xScale);
    EXPECT_FLOAT_EQ(background.LocalScale().y, 1.0f);
    // Folded on both sides, because an expected -90 may come back as 270.
    EXPECT_NEAR(Folded(background.LocalEulerAngles().z), Folded(c.degrees), 1e-3);
    EXPECT_NEAR(background.LocalEulerAngles().x, 0.0f, 1e-3);
    EXPECT_NEAR(background.LocalEulerAngles().y, 0.0f, 1e-3);
}

// The TOP and BOTTOM rows swap width and height, and the CENTER row keeps them. Mirroring occurs
// only at LEFT/BOTTOM and RIGHT/TOP. The sides are not symmetrical: LEFT/CENTER is turned by -90
// while RIGHT/CENTER is not turned, so one side cannot be derived from the other.
INSTANTIATE_TEST_SUITE_P(NineAnchors, TooltipTurnTest,
                         ::testing::Values(TurnCase{H::LEFT, V::TOP, {100, 260}, 1, -90},
                                           TurnCase{H::LEFT, V::CENTER, {260, 100}, 1, -90},
                                           TurnCase{H::LEFT, V::BOTTOM, {100, 260}, -1, -90},
                                           TurnCase{H::CENTER, V::TOP, {100, 260}, 1, 0},
                                           TurnCase{H::CENTER, V::CENTER, {260, 100}, 1, 0},
                                           TurnCase{H::CENTER, V::BOTTOM, {100, 260}, 1, 0},
                                           TurnCase{H::RIGHT, V::TOP, {100, 260}, -1, 90},
                                           TurnCase{H::RIGHT, V::CENTER, {260, 100}, 1, 0},
                                           TurnCase{H::RIGHT, V::BOTTOM, {100, 260}, 1, 90}),
                         TurnName);

TEST_F(TooltipTest, TheBubbleHangsAtItsAnchorWithTheTextInside) {
    engine::SceneObject& content = Content(200.0f, 40.0f);
    engine::SceneObject* bubble =
        Get<TooltipFactory>()->CreateTooltip(Anchor(H::RIGHT, V::TOP), 12.0f, -34.0f, content);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(content.Parent(), bubble);
    // RIGHT and TOP are both 1 in layout coordinates, and the two offsets given to the factory
    // become the anchored position unchanged.
    EXPECT_FLOAT_EQ(bubble->Layout().anchorMin.x, 1.0f);
    EXPECT_FLOAT_EQ(bubble->Layout().anchorMax.y, 1.0f);
    EXPECT_FLOAT_EQ(bubble->Layout().anchoredPosition.x, 12.0f);
    EXPECT_FLOAT_EQ(bubble->Layout().anchoredPosition.y, -34.0f);
    // The text does not sit at the bubble's centre: for this anchor it is moved by (-15, 5).
    EXPECT_FLOAT_EQ(content.Layout().anchoredPosition.x, -15.0f);
    EXPECT_FLOAT_EQ(content.Layout().anchoredPosition.y, 5.0f);
}

// A turn keeps what the anchor does not ask to change: a mirrored, tilted background stays so
// for the centre rows.
TEST_F(TooltipTest, UnchangedScaleAndTurnAreKept) {
    engine::SceneObject* bubble = Get<TooltipFactory>()->CreateTooltip(
        Anchor(H::CENTER, V::CENTER), 0.0f, 0.0f, Content(10.0f, 10.0f));
    ASSERT_NE(bubble, nullptr);
    engine::SceneObject& background = Background(*bubble);
    // Values no anchor would set, so any overwriting shows up.
    background.SetLocalScale({-1.0f, 0.5f, 1.0f});
    background.SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    bubble->GetComponent<TooltipController>()->SetRectLayoutToBackground(80.0f, 20.0f,
                                                                         Anchor(H::CENTER, V::TOP));
    EXPECT_FLOAT_EQ(background.LocalScale().x, -1.0f);
    EXPECT_FLOAT_EQ(background.LocalScale().y, 0.5f);
    EXPECT_NEAR(Folded(background.LocalEulerAngles().z), 30.0f, 1e-3);
    // CENTER/TOP still swaps the sides, so the width becomes the 20 passed as height. Scale and
    // turn are left alone, which means the 1 and 0 in the table's centre column come from the
    // fresh background.
    EXPECT_FLOAT_EQ(background.Layout().sizeDelta.x, 20.0f);
}

class ButtonTooltipTest : public TooltipTest {
protected:
    // Sets the controller's fields before the first frame, so it is configured by the time it
    // starts.
    ButtonTooltipTest() {
        button = &engine.GetScene().CreateObject("Button");
        button->AddRectLayout();
        controller = &button->AddComponent<ButtonTooltipController>();
        controller->tooltipIds = "IDS_OK";
        controller->tooltipPosition = {-40.0f, 20.0f};
        controller->anchroHorizontal = H::LEFT;
        controller->anchroVertical = V::BOTTOM;
        driver.RunFrames(1);
    }
    // Only usable while a tooltip exists, so the tests assert that first wherever it may be gone.
    float Alpha() { return controller->Tooltip()->GetComponent<engine::CanvasGroup>()->Alpha(); }

    engine::SceneObject* button = nullptr;
    ButtonTooltipController* controller = nullptr;
};

TEST_F(ButtonTooltipTest, ItFadesInBesideTheButtonAndOutAgain) {
    controller->ShowTooltip();
    ASSERT_NE(controller->Tooltip(), nullptr);
    EXPECT_EQ(controller->Tooltip()->Parent(), button);
    EXPECT_TRUE(controller->TooltipVisible());
    // The bubble exists at once but is fully transparent; the fade needs time to pass.
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(controller->Tooltip()->Layout().anchoredPosition.x, -40.0f);
    Wait(0.6);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    controller->HideTooltip();
    // Visibility reports the intention and changes at once, while the object lives on until its
    // fade ends.
    EXPECT_FALSE(controller->TooltipVisible());
    Wait(0.25);
    ASSERT_NE(controller->Tooltip(), nullptr) << "still fading";
    EXPECT_LT(Alpha(), 1.0f);
    // Together 0.65 s since hiding, which is past the half-second fade, so the bubble has been
    // destroyed.
    Wait(0.4);
    EXPECT_EQ(controller->Tooltip(), nullptr);
    EXPECT_EQ(button->ChildCount(), 0u);

    // Hiding and destroying without a tooltip must do nothing, also after time has passed.
    controller->HideTooltip();
    controller->DestroyTooltip();
    Wait(0.6);
    EXPECT_EQ(controller->Tooltip(), nullptr);
    EXPECT_FALSE(controller->TooltipVisible());
}

TEST_F(ButtonTooltipTest, WithTheTimeOutItFadesAtTenSecondsAndIsGoneHalfASecondLater) {
    controller->ShowTooltipWithTimeout();
    // Three moments around the time-out: at 9.9 s the bubble is still opaque, at 10.25 s it is
    // fading, and at 10.7 s it is gone.
    Wait(9.9);
    ASSERT_NE(controller->Tooltip(), nullptr);
    EXPECT_TRUE(controller->TooltipVisible());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    Wait(0.35);
    ASSERT_NE(controller->Tooltip(), nullptr);
    EXPECT_FALSE(controller->TooltipVisible());
    EXPECT_LT(Alpha(), 1.0f);
    Wait(0.45);
    EXPECT_EQ(controller->Tooltip(), nullptr);
}

TEST_F(ButtonTooltipTest, DestroyingTheButtonEndsItsTimeOut) {
    controller->ShowTooltipWithTimeout();
    Wait(1.0);
    // The reference turns false when its controller is destroyed, so it can be tested safely after
    // the button has gone.
    engine::Ref<ButtonTooltipController> watch(*controller);
    engine.GetScene().Destroy(*button);
    // Reaches 11 s after showing, beyond the ten-second time-out.
    Wait(10.0);  // the time-out would reach a destroyed controller
    EXPECT_FALSE(watch);
}

}  // namespace
}  // namespace baize::shell
