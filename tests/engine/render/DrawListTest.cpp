/*
 * Checks what DrawList records and what NullRenderer reports of it. A command keeps the layer and
 * the clip in force when it was added, and Sorted then orders the commands by layer. NullRenderer
 * counts the kinds of command per frame and in total, and carries an input queue that is tested
 * along with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/DrawList.h"
#include "engine/render/NullRenderer.h"
#include "support/LogCapture.h"

namespace baize::engine {
namespace {

TEST(DrawListTest, DrawsByLayerThenInTheOrderAdded) {
    DrawList list;
    list.SetLayer(2);
    list.FillRect({0, 0, 1, 1}, Color::White());  // a
    list.SetLayer(-1);
    list.Line({0, 0}, {1, 1}, Color::White());  // b
    list.SetLayer(2);
    list.Circle({0, 0}, 1.0f, Color::White());  // c
    list.SetLayer(0);
    list.Text({.text = "x"});  // d

    // The layers give b (-1), d (0), then a and c (2); a stays before c because both share a
    // layer.
    std::vector<CommandKind> kinds;
    for (const DrawCommand* c : list.Sorted()) {
        kinds.push_back(c->Kind());
    }
    EXPECT_EQ(kinds, (std::vector<CommandKind>{CommandKind::Line, CommandKind::Text,
                                               CommandKind::FillRect, CommandKind::Circle}));
}

TEST(DrawListTest, ClipsNestByIntersectionAndStayWithTheirCommands) {
    DrawList list;
    list.FillRect({0, 0, 1, 1}, Color::White());
    list.PushClip({0, 0, 100, 100});
    // Inside the first clip this leaves x 50 to 100 and y 40 to 100, so the clip stored is {50,
    // 40, 50, 60}.
    list.PushClip({50, 40, 100, 100});
    list.FillRect({0, 0, 1, 1}, Color::White());
    list.PopClip();
    list.FillRect({0, 0, 1, 1}, Color::White());
    list.PopClip();
    {
        testing::LogCapture log;
        list.PopClip();  // unmatched: ignored
        EXPECT_TRUE(log.Contains("clip"));
    }
    // The extra PopClip must leave the stack usable, with no clip on this command.
    list.FillRect({0, 0, 1, 1}, Color::White());

    const auto& c = list.Commands();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_FALSE(c[0].clip.has_value());
    EXPECT_EQ(c[1].clip, (RectF{50, 40, 50, 60}));
    EXPECT_EQ(c[2].clip, (RectF{0, 0, 100, 100}));
    EXPECT_FALSE(c[3].clip.has_value());

    list.PushClip({0, 0, 10, 10});
    list.PushClip({20, 20, 5, 5});  // disjoint: an empty clip, not the second rectangle
    list.FillRect({0, 0, 1, 1}, Color::White());
    // The clip must be present with zero width; having no clip at all would let the command draw
    // everywhere.
    EXPECT_EQ(list.Commands().back().clip->width, 0.0f);
}

TEST(DrawListTest, FillAmountIsClampedToZeroToOne) {
    const std::pair<float, float> cases[] = {{-0.5f, 0.0f},
                                             {0.0f, 0.0f},
                                             {0.25f, 0.25f},
                                             {1.0f, 1.0f},
                                             {7.0f, 1.0f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                             {std::numeric_limits<float>::infinity(), 1.0f}};
    // NaN compares false with both bounds, so a plain comparison could let it through; it must
    // become 0.
    for (const auto& [given, expected] : cases) {
        DrawList list;
        list.Sprite({.sprite = "x", .mode = SpriteMode::Filled, .fillAmount = given});
        const auto& sprite = std::get<SpriteCommand>(list.Commands()[0].data).sprite;
        EXPECT_EQ(sprite.fillAmount, expected) << given;
    }
}

TEST(NullRendererTest, CountsWhatEachFrameWasGiven) {
    NullRenderer renderer(800, 600, 160.0f);
    DrawList list;
    list.FillRect({0, 0, 1, 1}, Color::White());
    list.Sprite({.sprite = "a"});
    list.Sprite({.sprite = "b"});
    renderer.Render(list);
    // The list is emptied for reuse, while the renderer must keep its own counts: two sprites in
    // total, none in the last frame.
    list.Clear();
    list.Text({.text = "t"});
    renderer.Render(list);

    EXPECT_EQ(renderer.Frames(), 2u);
    EXPECT_EQ(renderer.LastFrame().size(), 1u);
    EXPECT_EQ(renderer.LastCount(CommandKind::Text), 1u);
    EXPECT_EQ(renderer.LastCount(CommandKind::Sprite), 0u);
    EXPECT_EQ(renderer.TotalCount(CommandKind::Sprite), 2u);
    EXPECT_EQ(renderer.Width(), 800);
    EXPECT_EQ(renderer.Dpi(), 160.0f);

    renderer.Events().Push({.type = InputEventType::PointerDown, .position = {3, 4}, .button = 1});
    renderer.Events().Push({.type = InputEventType::Back});
    // Drain hands the events over in the order pushed and leaves the queue empty.
    const auto events = renderer.Events().Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].position, (Vec2{3, 4}));
    EXPECT_EQ(events[1].type, InputEventType::Back);
    EXPECT_TRUE(renderer.Events().Empty());
}

}  // namespace
}  // namespace baize::engine
