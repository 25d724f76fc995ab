/*
 * Exercises the standard widgets mostly as a user would: pointer events go in through the fixture,
 * and values, notifications, layout or tints are read back. Toggles, sliders and scroll views are
 * also driven through their setters, to check clamping and which changes are reported. Frames are
 * run only where time matters, for inertia, elastic return and colour fades. The last test looks
 * at text instead, comparing its fitted size with the text metrics and its draw command with the
 * canvas scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFrame.h"

namespace baize::engine {
namespace {

class WidgetTest : public UiFixture {};

TEST_F(WidgetTest, FillAmountIsClampedToTheUnitRange) {
    auto& image = Rect(Root(), "Bar", 0, 0, 10, 10).AddComponent<Image>();
    struct Case {
        float in;
        float out;
    };
    // NaN needs its own handling: every comparison with it is false, so an ordinary clamp would
    // let it through. It is expected to become 0, while infinity clamps to 1.
    for (const Case& c : {Case{-1.0f, 0.0f}, Case{0.25f, 0.25f}, Case{1.5f, 1.0f},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          Case{std::numeric_limits<float>::infinity(), 1.0f}}) {
        image.SetFillAmount(c.in);
        EXPECT_EQ(image.FillAmount(), c.out) << c.in;
    }
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOnUnlessSwitchOffIsAllowed) {
    SceneObject& panel = Rect(Root(), "Panel", 0, 0, 300, 100);
    auto& group = panel.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> heard;
    std::vector<Connection> wires;
    // The toggles are 90 wide and start 100 apart, so x = 10 falls on the first and x = 110 on the
    // second.
    for (int i = 0; i < 3; ++i) {
        SceneObject& o = Rect(panel, "T" + std::to_string(i), i * 100.0f, 0, 90, 90);
        auto& mark = Rect(o, "Mark", 0, 0, 10, 10).AddComponent<Image>();
        auto& t = o.AddComponent<Toggle>();
        t.SetCheckmark(&mark);
        t.SetGroup(&group);
        // The index is captured by value because the loop variable is gone when the handler runs;
        // heard is shared by all three.
        wires.push_back(t.AddOnValueChanged(
            [&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); }));
        toggles.push_back(&t);
    }
    Click(10, 10);
    EXPECT_TRUE(toggles[0]->IsOn());
    Click(110, 10);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    // The order is part of the check: the toggle that loses its place reports "0-" before the new
    // one reports "1+".
    EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-", "1+"}));
    EXPECT_EQ(toggles[0]->Checkmark()->RendererAlpha(), 0.0f);
    EXPECT_EQ(toggles[1]->Checkmark()->RendererAlpha(), 1.0f);

    Click(110, 10);  // the only one on cannot be switched off
    EXPECT_TRUE(toggles[1]->IsOn());
    group.SetAllowSwitchOff(true);
    Click(110, 10);
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(WidgetTest, SliderFollowsThePointerWithinItsRangeAndMovesItsFill) {
    SceneObject& o = Rect(Root(), "Slider", 100, 100, 200, 20);
    o.AddComponent<Image>();
    SceneObject& fill = Rect(o, "Fill", 0, 0, 0, 0);
    // With a zero size delta the fill spans exactly its anchors, so moving anchorMax.x is enough
    // to resize it.
    fill.Layout().sizeDelta = {0, 0};
    // Keeps the fill from taking presses meant for the slider's own image.
    fill.AddComponent<Image>().SetRaycastTarget(false);
    auto& slider = o.AddComponent<Slider>();
    slider.SetFillRect(&fill);
    slider.SetRange(0, 10);
    std::vector<float> heard;
    auto wire = slider.AddOnValueChanged([&](float v) { heard.push_back(v); });

    // The slider runs from x = 100 to 300, so 150 is 50 / 200 = 0.25 of the way, or 2.5 in the
    // range 0 to 10.
    Feed({At(InputEventType::PointerDown, 150, 110)});  // a quarter along
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    EXPECT_FLOAT_EQ(fill.Layout().anchorMax.x, 0.25f);
    Feed({At(InputEventType::PointerMove, 500, 110)});  // far past the end
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
    Feed({At(InputEventType::PointerUp, 500, 110)});

    slider.SetWholeNumbers(true);
    // Whole numbers round 3.6 to 4, and the range still applies, so -3 ends at 0.
    slider.SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider.Value(), 4.0f);
    slider.SetValue(-3.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
    slider.SetValueWithoutNotify(7.0f);
    // The silent change to 7 is not in the list, and neither the release nor the switch to whole
    // numbers added an entry.
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 10.0f, 4.0f, 0.0f}));

    slider.SetDirection(Slider::Direction::RightToLeft);
    slider.SetInteractable(false);
    Feed({At(InputEventType::PointerDown, 150, 110), At(InputEventType::PointerUp, 150, 110)});
    EXPECT_FLOAT_EQ(slider.Value(), 7.0f);  // not interactable: unchanged
    slider.SetInteractable(true);
    // Measured from the right, 150 is three quarters along: 7.5, which rounds to 8.
    Feed({At(InputEventType::PointerDown, 150, 110), At(InputEventType::PointerUp, 150, 110)});
    EXPECT_FLOAT_EQ(slider.Value(), 8.0f);  // a quarter from the right end, rounded
}

class ScrollTest : public UiFixture {
protected:
    // The content hangs from the top edge of the view by its anchors and pivot, so
    // anchoredPosition.y is the distance scrolled down. With 400 units in a view of 100 it runs
    // from 0 to 300.
    ScrollTest() {
        SceneObject& view = Rect(Root(), "View", 0, 0, 100, 100);
        view.AddComponent<Image>();
        view.AddComponent<Mask>();
        content = &Rect(view, "Content", 0, 0, 100, 400);
        content->Layout().anchorMin = content->Layout().anchorMax = {0, 1};
        content->Layout().pivot = {0, 1};
        content->Layout().anchoredPosition = {0, 0};
        scroll = &view.AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetAxes(false, true);
    }
    void Frames(int n, double seconds = 0.1) {
        for (int i = 0; i < n; ++i) {
            engine.RunFrame(seconds);
        }
    }
    SceneObject* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, NormalizedPositionMapsTheHiddenLength) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);  // at the top
    // Normalised 0 is the bottom end and 1 the top, so the offset is (1 - position) * 300.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->Layout().anchoredPosition.y, 300.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->Layout().anchoredPosition.y, 150.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
    // The horizontal axis is off: nothing moves along it.
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(content->Layout().anchoredPosition.x, 0.0f);
}

TEST_F(ScrollTest, ContentNarrowerThanTheViewHasNothingToScroll) {
    // The content is now 40 shorter than the view, so the hidden length would be negative. Setting
    // a position must not move it, and reading one gives 0.
    content->Layout().sizeDelta = {100, 60};
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->Layout().anchoredPosition.y, 0.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    // Velocity can still push short content away; the 20 frames give it 2 s to come back.
    scroll->SetVelocity({0, 500});
    Frames(20);
    EXPECT_NEAR(content->Layout().anchoredPosition.y, 0.0f, 0.01f);  // elastic pulls it back
}

TEST_F(ScrollTest, InertiaDecaysAndStops) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetVelocity({0, 100});
    // The decay is applied before the step: 100 * 0.135^0.1 is about 81.9, and a tenth of a second
    // of it moves the content by about 8.19, to 158.19.
    Frames(1);
    // One tenth of a second at 100 after the decay of that tenth.
    EXPECT_NEAR(content->Layout().anchoredPosition.y,
                150.0f + 100.0f * std::pow(0.135f, 0.1f) * 0.1f, 1e-3f);
    Frames(100);
    // Decay alone would leave about 2e-7 after these ten seconds, so an exact zero means that
    // small speeds are cut off.
    EXPECT_EQ(scroll->Velocity(), (Vector2{0, 0}));
    const float rest = content->Layout().anchoredPosition.y;
    EXPECT_LE(rest, 300.0f);
    // Fast enough to pass the end within a single frame. Hitting the limit must also clear the
    // velocity, not just hold the position.
    scroll->SetVelocity({0, 100000});
    Frames(5);
    EXPECT_FLOAT_EQ(content->Layout().anchoredPosition.y, 300.0f);  // clamped at the end
    EXPECT_EQ(scroll->Velocity(), (Vector2{0, 0}));
    scroll->SetVelocity({0, 50});
    scroll->StopMovement();
    Frames(1);
    EXPECT_FLOAT_EQ(content->Layout().anchoredPosition.y, 300.0f);
}

TEST_F(ScrollTest, DraggingMovesTheContent) {
    Feed({At(InputEventType::PointerDown, 50, 50)});
    // The move that starts the drag is its reference point; later moves scroll.
    Feed({At(InputEventType::PointerMove, 50, 80)});
    EXPECT_TRUE(scroll->Dragging());
    EXPECT_FLOAT_EQ(content->Layout().anchoredPosition.y, 0.0f);
    // The pointer rises from 80 to 110, and the content follows it one to one.
    Feed({At(InputEventType::PointerMove, 50, 110)});
    EXPECT_FLOAT_EQ(content->Layout().anchoredPosition.y, 30.0f);
    Feed({At(InputEventType::PointerUp, 50, 110)});
    EXPECT_FALSE(scroll->Dragging());
}

TEST_F(WidgetTest, ButtonTintsItsGraphicOnPressAndWhenDisabled) {
    Button& button = AddButton(Root(), "Button", 0, 0, 50, 50);
    ColorBlock colors;
    colors.pressedColor = Color{0.5f, 0.5f, 0.5f, 1.0f};
    colors.disabledColor = Color{0.2f, 0.2f, 0.2f, 0.5f};
    colors.fadeDuration = 0.1f;
    button.SetColors(colors);
    Graphic& graphic = *button.TargetGraphic();
    // The press only chooses the tint; frames carry out the fade. Together the two frames last
    // 0.25 s, well beyond the fade of 0.1 s, so the target colour is reached exactly.
    Feed({At(InputEventType::PointerDown, 10, 10)});
    engine.RunFrame(0.05);
    engine.RunFrame(0.2);
    EXPECT_EQ(graphic.TransitionTint(), colors.pressedColor);
    // The graphic's own colour is left alone; only the drawn colour changes.
    EXPECT_EQ(graphic.GetColor(), Color::White());
    // The drawn colour is the product of both: white times the pressed tint gives 0.5.
    EXPECT_FLOAT_EQ(graphic.DrawColor(1.0f).r, 0.5f);
    // Released before the button is disabled, so that the second fade does not begin with a press
    // still held.
    Feed({At(InputEventType::PointerUp, 10, 10)});
    button.SetInteractable(false);
    engine.RunFrame(0.05);
    engine.RunFrame(0.2);
    EXPECT_NEAR(graphic.TransitionTint().r, colors.disabledColor.r, 1e-5f);
    EXPECT_NEAR(graphic.TransitionTint().a, colors.disabledColor.a, 1e-5f);
}

}  // namespace
}  // namespace baize::engine

namespace baize::engine {
namespace {

TEST_F(WidgetTest, TextBestFitsItsRectangleAndDrawsAtTheCanvasScale) {
    auto& text = Rect(Root(), "Label", 0, 0, 60, 20).AddComponent<Text>();
    text.SetText("A rather long label");
    text.SetFontSize(30);
    // Without wrapping the label must fit on one line, which makes the width of 60 the tight
    // limit.
    text.SetWrap(false);
    EXPECT_EQ(text.DisplayedFontSize(), 30);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextRange(4, 30);
    // The fitted size is checked three ways: it agrees with the metrics for the same box and
    // range, it is below the requested 30, and the label measured at that size really fits the
    // width.
    const int fitted = text.DisplayedFontSize();
    EXPECT_EQ(fitted, TextServices::Metrics().BestFitSize(text.GetText(), "", 60, 20, 4, 30));
    EXPECT_LT(fitted, 30);
    EXPECT_LE(TextServices::Metrics().PreferredSize(text.GetText(), "", fitted).width, 60.0f);

    // A canvas scaled by two draws the same label twice as large on screen.
    text.SetResizeTextForBestFit(false);
    text.SetFontSize(10);
    text.SetAlignment(TextAnchor::LowerRight);
    Root().AddComponent<CanvasScaler>().SetScaleFactor(2.0f);
    // The scaler was added after the last refresh, so the canvas must be refreshed for the factor
    // to count.
    canvas->Refresh();
    DrawList list;
    text.Draw(UiDrawContext{list, static_cast<float>(kHeight)});
    ASSERT_EQ(list.Commands().size(), 1u);
    const TextDraw& draw = std::get<TextCommand>(list.Commands()[0].data).text;
    EXPECT_EQ(draw.size, 20);
    // The 60 x 20 label becomes 120 x 40 pixels at the lower-left corner; counted from the top, it
    // starts at 300 - 40 = 260. The font size doubles likewise, from 10 to 20.
    EXPECT_EQ(draw.rect, (RectF{0, kHeight - 40.0f, 120, 40}));
    EXPECT_EQ(draw.horizontal, HorizontalAlign::Right);
    EXPECT_EQ(draw.vertical, VerticalAlign::Bottom);
    // No colour was set, so this is the text's default.
    EXPECT_EQ(draw.color, Color::Black());
}

}  // namespace
}  // namespace baize::engine
