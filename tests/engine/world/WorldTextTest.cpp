/*
 * Tests the text command that a WorldText component produces through a camera, and the states in
 * which it produces none. Each test places an object in the scene, sets up its text and draws
 * straight into a fresh DrawList, with no engine frame in between. The results are in pixels, so
 * the expected values follow from the scale and origin that the fixture sets up.
 */
#include <gtest/gtest.h>

#include <variant>

#include "engine/loop/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/world/Camera.h"
#include "engine/world/Screen.h"
#include "engine/world/WorldText.h"

namespace baize::engine {
namespace {

// 600 pixels span 6 units: 100 pixels a unit, the origin at (400, 300).
class WorldTextTest : public ::testing::Test {
protected:
    WorldTextTest() {
        Screen::Set(800, 600);
        SceneObject& o = engine.GetScene().CreateObject("Main Camera");
        o.SetLocalPosition({0, 0, -10});
        camera = &o.AddComponent<Camera>();
        camera->SetOrthographicSize(3.0f);
    }
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(WorldTextTest, DrawsCentredOnItsObjectAtItsWorldHeight) {
    SceneObject& o = engine.GetScene().CreateObject("Number");
    o.SetLocalPosition({1, -0.5f, 0});
    o.SetLocalScale({2, 2, 2});
    auto& text = o.AddComponent<WorldText>();
    text.SetText("7");
    text.SetHeight(0.25f);
    text.SetColor({1, 1, 1, 0.5f});
    DrawList list;
    text.Draw(WorldDrawContext{*camera, list, 600});
    ASSERT_EQ(list.Commands().size(), 1u);
    const TextDraw& draw = std::get<TextCommand>(list.Commands()[0].data).text;
    EXPECT_EQ(draw.text, "7");
    // 0.25 units at scale 2: 50 pixels.
    EXPECT_EQ(draw.size, 50);
    // The middle of the rect is compared, so the test does not depend on how large a box the text
    // gets. One unit right gives 400 + 100 = 500; half a unit down gives 300 + 50 = 350.
    EXPECT_FLOAT_EQ(draw.rect.x + draw.rect.width * 0.5f, 500.0f);
    EXPECT_FLOAT_EQ(draw.rect.y + draw.rect.height * 0.5f, 350.0f);
    EXPECT_EQ(draw.horizontal, HorizontalAlign::Center);
    EXPECT_EQ(draw.vertical, VerticalAlign::Middle);
    EXPECT_EQ(draw.color, (Color{1, 1, 1, 0.5f}));
}

TEST_F(WorldTextTest, NothingToDrawWhenEmptyFadedOrFlat) {
    SceneObject& o = engine.GetScene().CreateObject("Number");
    auto& text = o.AddComponent<WorldText>();
    struct Case {
        const char* text;
        float alpha;
        float scale;
    };
    // Each case breaks one condition and keeps the other two valid: no text, zero alpha, zero
    // scale.
    const Case cases[] = {{"", 1, 1}, {"3", 0, 1}, {"3", 1, 0}};
    // The component is reused, so all three values are set on every pass; otherwise a case could
    // pass because of the one before it.
    for (const Case& c : cases) {
        text.SetText(c.text);
        text.SetColor({1, 1, 1, c.alpha});
        o.SetLocalScale({c.scale, c.scale, c.scale});
        DrawList list;
        text.Draw(WorldDrawContext{*camera, list, 600});
        EXPECT_TRUE(list.Empty()) << c.text << c.alpha << c.scale;
    }
}

}  // namespace
}  // namespace baize::engine
