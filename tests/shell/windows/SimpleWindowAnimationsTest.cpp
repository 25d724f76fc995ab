/*
 * Checks how a window's panel slides off and on screen by a chosen side, and when the opening and
 * closing hooks run relative to that slide. The fixture builds one window with its panel and an
 * entry, which the tests push with Show and take off with CloseTop. Wait then moves time on, so
 * that positions can be read in mid-slide and after its end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/spawn/Initializers.h"
#include "engine/scene/Scene.h"
#include "shell/ShellFixture.h"
#include "shell/windows/SimpleWindowAnimations.h"
#include "shell/windows/SimpleWindowController.h"
#include "shell/windows/WindowContentVO.h"

namespace baize::shell {
namespace {

struct HookCounts : engine::Cloneable<HookCounts>,
                    IAfterWindowAnimationIn,
                    IAfterWindowAnimationOut {
    int in = 0;
    int out = 0;
    void AfterAnimationIn() override { ++in; }
    void AfterAnimationOut() override { ++out; }
};

class SimpleWindowAnimationsTest : public ShellFixture {
protected:
    // A window whose 400 x 300 panel slides; the hooks sit on the panel.
    void Build(Side side) {
        // Each call makes new objects and repoints the members, so the first test can build once
        // per side; earlier windows are not removed here.
        window = &engine.GetScene().CreateObject("Window");
        window->AddRectLayout();
        window->AddComponent<SimpleWindowController>();
        panel = &engine.GetScene().CreateObject("Panel", window);
        panel->AddRectLayout().sizeDelta = {400.0f, 300.0f};
        hooks = &panel->AddComponent<HookCounts>();
        auto& content = window->AddComponent<common::GetContent>();
        content.Content = *panel;
        animations = &window->AddComponent<SimpleWindowAnimations>();
        animations->Content = content;
        animations->Side = side;
        entry = std::make_shared<WindowContentVO>(*window, true, Window::OTHER, true);
    }
    engine::Vector2 PanelPosition() const { return panel->Layout().anchoredPosition; }

    engine::SceneObject* window = nullptr;
    engine::SceneObject* panel = nullptr;
    HookCounts* hooks = nullptr;
    SimpleWindowAnimations* animations = nullptr;
    WindowEntry entry;
};

TEST_F(SimpleWindowAnimationsTest, ThePanelLeavesByItsSide) {
    // The offset is the panel's own size along the axis of its side: 400 wide gives x = -400 for
    // LEFT, 300 high gives y = 300 for TOP.
    const std::pair<Side, engine::Vector2> cases[] = {
        {Side::LEFT, {-400.0f, 0.0f}},
        {Side::TOP, {0.0f, 300.0f}},
        {Side::RIGHT, {400.0f, 0.0f}},
        {Side::BOTTOM, {0.0f, -300.0f}},
    };
    for (const auto& [side, offset] : cases) {
        SCOPED_TRACE(static_cast<int>(side));
        Build(side);
        EXPECT_EQ(animations->OffScreenOffset(), offset);
        // Called directly, with nothing on the stack: the panel jumps to its offset without a
        // slide, and the closing hook still runs.
        animations->Deactivate();
        EXPECT_EQ(PanelPosition(), offset);
        EXPECT_EQ(hooks->out, 1);
    }
}

TEST_F(SimpleWindowAnimationsTest, SlidesInThenRunsTheOpeningHooksAndOutWithTheClosingHooksFirst) {
    Build(Side::RIGHT);
    Show(entry);
    EXPECT_EQ(PanelPosition(), (engine::Vector2{400.0f, 0.0f}));
    Wait(0.2);
    EXPECT_GT(PanelPosition().x, 0.0f);
    EXPECT_LT(PanelPosition().x, 400.0f);
    EXPECT_EQ(hooks->in, 0);
    // 0.2 s fell inside the slide; 0.45 s in total lies past its end.
    Wait(0.25);
    EXPECT_EQ(PanelPosition(), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(hooks->in, 1);
    EXPECT_FALSE(AnimationPlays());

    engine::Ref<engine::SceneObject> alive = *window;
    CloseTop();
    EXPECT_EQ(hooks->out, 1) << "at once, before the slide";
    Wait(0.2);
    EXPECT_TRUE(alive);
    Wait(0.3);
    EXPECT_FALSE(alive);
}

TEST_F(SimpleWindowAnimationsTest, DestroyedMidSlideItStillFinishesTheWindow) {
    Build(Side::LEFT);
    Show(entry);
    Wait(0.5);
    CloseTop();
    Wait(0.1);
    ASSERT_TRUE(AnimationPlays());
    engine::Ref<engine::SceneObject> alive = *window;
    // Only the animation component goes, not the window, so the window's finish has to survive the
    // loss of the component that was sliding it.
    engine.GetScene().DestroyImmediate(*animations);
    EXPECT_FALSE(AnimationPlays());
    EXPECT_EQ(PanelPosition(), (engine::Vector2{-400.0f, 0.0f})) << "the slide was completed";
    EXPECT_TRUE(alive);
    driver.RunFrame();
    EXPECT_FALSE(alive) << "and the window finished";
}

}  // namespace
}  // namespace baize::shell
