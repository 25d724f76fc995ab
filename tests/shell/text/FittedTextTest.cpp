/*
 * Checks the components that adjust text and interface elements by themselves: font fitting for
 * one label and for a group, a pulsing alpha, a sweeping stripe and the drag threshold. LinearFont
 * replaces real glyph measurements with simple products, so each expected size can be worked out
 * by hand. The fixture supplies an engine, a headless driver and a canvas. Since much of the work
 * happens a frame or more after its cause, the tests count frames exactly where the delay is part
 * of the behaviour.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/world/Screen.h"
#include "shell/text/BestFitForGroupText.h"
#include "shell/text/EvnetSystemOptimizer.h"
#include "shell/text/RepeatFadeInOutController.h"
#include "shell/text/ShineController.h"
#include "shell/text/ZtBitmapFont.h"

namespace baize::shell {
namespace {

// A font whose text box grows linearly with the size: 30 units wide a character and 10 high at
// size 1, nothing for an empty text.
class LinearFont : public engine::Cloneable<LinearFont, ZtBitmapFont> {
public:
    // For example, "xx" at size 5 is 30 * 2 * 5 = 300 wide.
    float PreferredWidth() const override {
        return 30.0f * static_cast<float>(GetText().size()) * static_cast<float>(FontSize());
    }
    float PreferredHeight() const override {
        return GetText().empty() ? 0.0f : 10.0f * static_cast<float>(FontSize());
    }
};

class FittedTextTest : public ::testing::Test {
protected:
    FittedTextTest() {
        canvas = &engine.GetScene().CreateObject("Canvas");
        canvas->AddRectLayout();
        canvas->AddComponent<engine::Canvas>();
    }
    // A null parent puts the label directly on the canvas.
    LinearFont& Label(float w, float h, const std::string& text, engine::SceneObject* parent) {
        auto& o = engine.GetScene().CreateObject("Label", parent ? parent : canvas);
        o.AddRectLayout().sizeDelta = {w, h};
        auto& label = o.AddComponent<LinearFont>();
        // The qualified call goes straight to the base class and so bypasses the refit that the
        // label's own SetText makes at once. A test can then still set the size limits before the
        // first fit.
        label.engine::Text::SetText(text);
        return label;
    }

    engine::Engine engine;
    // Holds on to the engine, so it must be declared after it.
    engine::HeadlessDriver driver{engine};
    engine::SceneObject* canvas = nullptr;
};

TEST_F(FittedTextTest, TheLargestSizeThatFitsWithinTheLimits) {
    struct Case {
        float w, h;
        const char* text;
        int minimal, maximum;
        int size;
    };
    // The fit is the smaller of width / (30 * length) and height / 10, held between the limits.
    // "xxxx" needs 120 units at size 1 and has 60, so the minimum of 2 wins although it overflows
    // the box. The 3e12 box gives a quotient of 1e11, more than an int holds, so the maximum has
    // to apply before any conversion.
    const std::vector<Case> cases = {
        {300, 50, "x", 1, 999, 5},  // the height limits: 50 / 10 < 300 / 30
        {300, 50, "x", 1, 4, 4},    // the maximum
        {300, 50, "", 1, 999, 1},   // an empty text fits at any size: the minimum
        {300, 50, "", 3, 999, 3},
        {60, 500, "xxxx", 2, 999, 2},  // too long for even the minimum
        {3e12f, 3e12f, "x", 1, 999, 999},
        {0, 0, "", 1, 999, 1},  // 0 / 0
    };
    for (const auto& c : cases) {
        auto& label = Label(c.w, c.h, c.text, nullptr);
        label.minimalFontSize = c.minimal;
        label.maximumFontSize = c.maximum;
        label.SetResizeTextForBestFit(true);
        // Called directly, so this test needs no frames.
        label.AfterUpdateText();
        EXPECT_EQ(label.FontSize(), c.size) << c.w << " x " << c.h << " '" << c.text << "'";
        // The fit switches the engine's own best-fit flag off again, even though it was set just
        // before.
        EXPECT_FALSE(label.ResizeTextForBestFit());
    }
}

TEST_F(FittedTextTest, ItRefitsWhenItStartsWhenItsTextChangesAndWhenItIsResized) {
    auto& label = Label(300, 100, "x", nullptr);
    driver.RunFrame();
    // Both directions give 10 here: 300 / 30 and 100 / 10.
    EXPECT_EQ(label.FontSize(), 10);
    // Two characters need 60 units of width per size, so the width now decides: 300 / 60 = 5.
    label.SetText("xx");
    EXPECT_EQ(label.FontSize(), 5);  // at once
    driver.RunFrame();               // and again a tick later
    EXPECT_EQ(label.FontSize(), 5);

    // The wider box brings the width back to 600 / 60 = 10, level with the height's 100 / 10.
    label.Object().Layout().sizeDelta = {600, 100};
    driver.RunFrame();  // the size change is seen; the fit follows one tick later
    EXPECT_EQ(label.FontSize(), 5);
    driver.RunFrame();
    EXPECT_EQ(label.FontSize(), 10);
}

TEST_F(FittedTextTest, AGroupSharesTheSizeOfItsSmallestFit) {
    auto& group = engine.GetScene().CreateObject("Group", canvas);
    group.AddRectLayout();
    // A width of 1e6 never limits these labels, so each size is simply the height divided by 10.
    auto& a = Label(1e6f, 300, "x", &group);
    auto& b = Label(1e6f, 240, "x", &group);
    auto& c = Label(1e6f, 280, "x", &group);
    auto& fit = group.AddComponent<BestFitForGroupText>();
    fit.Texts = {engine::Ref<ZtBitmapFont>(a), engine::Ref<ZtBitmapFont>(b),
                 engine::Ref<ZtBitmapFont>(c)};
    driver.RunFrame();  // each label fits itself
    EXPECT_EQ(a.FontSize(), 30);
    EXPECT_EQ(b.FontSize(), 24);
    EXPECT_EQ(c.FontSize(), 28);
    driver.RunFrame();  // the group takes the smallest; the labels' second fit keeps to it
    for (auto* label : {&a, &b, &c}) {
        // The group passes its size on through each label's maximum, which is why later fits
        // cannot grow past it.
        EXPECT_EQ(label->maximumFontSize, 24);
        EXPECT_EQ(label->FontSize(), 24);
    }

    // A label that now fits larger keeps to the group's size.
    a.Object().Layout().sizeDelta = {1e6f, 500};
    // The box alone would now allow 500 / 10 = 50, but the maximum of 24 set by the group still
    // holds. The three frames leave time for the delayed fits to run.
    fit.AfterUpdateText();
    driver.RunFrames(3);
    EXPECT_EQ(a.BestFit(), 24);
    EXPECT_EQ(a.FontSize(), 24);
}

TEST_F(FittedTextTest, APulseGoesToOutAndBackToInEverySecondForEver) {
    auto& o = engine.GetScene().CreateObject("Glow", canvas);
    o.AddRectLayout();
    auto& image = o.AddComponent<engine::Image>();
    // Built apart and attached only when configured, so the component has its alpha range before
    // it first runs.
    auto pulse = std::make_unique<RepeatFadeInOutController>();
    pulse->Out = 0.2f;
    pulse->In = 1.0f;
    o.AddComponent(std::move(pulse));
    for (int cycle = 0; cycle < 3; ++cycle) {
        // One second leads to Out and the next back to In, so a full cycle takes two. Repeating it
        // three times shows that the pulse does not stop after one round.
        driver.RunFor(1.0);
        EXPECT_NEAR(image.Alpha(), 0.2f, 0.05f) << cycle;
        driver.RunFor(1.0);
        EXPECT_NEAR(image.Alpha(), 1.0f, 0.05f) << cycle;
    }
    engine.GetScene().DestroyImmediate(*o.GetComponent<RepeatFadeInOutController>());
    const float stopped = image.Alpha();
    driver.RunFor(0.5);
    // Removing the component must end the animation too: the alpha stays where it was instead of
    // running on to its target.
    EXPECT_EQ(image.Alpha(), stopped);
}

TEST_F(FittedTextTest, AShineSweepsOnceEveryIntervalPlusDuration) {
    auto& stripe = engine.GetScene().CreateObject("Shine", canvas);
    // The sweep runs from this x to its mirror image at +120; y must stay at 7 throughout.
    stripe.AddRectLayout().anchoredPosition = {-120, 7};
    auto& image = stripe.AddComponent<engine::Image>();
    image.SetEnabled(false);
    auto shine = std::make_unique<ShineController>();
    shine->initialDelay = 0.5f;
    stripe.AddComponent(std::move(shine));

    std::vector<double> starts;
    bool wasOn = false;
    float furthest = -120;
    // Twenty seconds at 60 frames a second. The fourth sweep starts at about 18.9 s and ends 0.8 s
    // later, so it is over before the loop ends, and a fifth would start only at about 23.7 s.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        driver.RunFrame();
        // A sweep is counted when the image changes from off to on, not for each frame it is
        // visible.
        if (image.Enabled() && !wasOn) {
            starts.push_back(engine.GetTime().TimeSeconds());
        }
        wasOn = image.Enabled();
        furthest = std::max(furthest, stripe.Layout().anchoredPosition.x);
        EXPECT_EQ(stripe.Layout().anchoredPosition.y, 7.0f);
    }
    ASSERT_EQ(starts.size(), 4u);  // at about 4.5, 9.3, 14.1 and 18.9 s
    EXPECT_NEAR(starts[0], 4.5, 0.05);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        EXPECT_NEAR(starts[i] - starts[i - 1], 4.8, 0.05) << i;
    }
    // Crossing 240 units in 0.8 s is 5 units a frame, so the last visible position may fall that
    // far short of the end.
    EXPECT_NEAR(furthest, 120.0f, 5.1f);  // to -x0, within a frame's travel
    EXPECT_FALSE(image.Enabled());
}

TEST_F(FittedTextTest, TheDragThresholdFollowsTheScreenDensity) {
    struct Case {
        float dpi;
        int threshold;
    };
    // The thresholds follow 10 * dpi / 90 in whole pixels: 360 gives 40, and 100 gives 11.1 and so
    // 11. A density of 0 leaves 10.
    for (const Case c : {Case{360, 40}, Case{100, 11}, Case{90, 10}, Case{0, 10}}) {
        engine::Screen::Set(1280, 720, c.dpi);
        auto& o = engine.GetScene().CreateObject("Events");
        auto& events = o.AddComponent<engine::EventSystem>();
        // Set before the optimizer is added, because this is the value it scales.
        events.SetPixelDragThreshold(10);
        o.AddComponent<EvnetSystemOptimizer>();
        driver.RunFrame();
        EXPECT_EQ(events.PixelDragThreshold(), c.threshold) << c.dpi;
        engine.GetScene().DestroyImmediate(o);
    }
    // The screen is static state shared between tests, so the last density must not carry over.
    engine::Screen::Set(1280, 720, 0.0f);
}

}  // namespace
}  // namespace baize::shell
