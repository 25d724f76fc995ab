/*
 * Draws into a 100x100 software target and reads single pixels back. Each test fills a DrawList,
 * passes it to Render and probes the result through PixelAt, whose value packs red, green, blue
 * and alpha from the highest byte down. Nothing reaches the target until Render runs, so the order
 * is always record, render, probe. Probe points sit a little inside or outside the expected edges,
 * so that a shape in the wrong place fails.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/ProceduralSprites.h"

namespace baize::engine {
namespace {

class OffscreenRendererTest : public RenderFixture {
protected:
    OffscreenRenderer renderer{100, 100, &text, ""};
    DrawList list;

    void SetUp() override { renderer.SetClearColor(Color::Black()); }
    // The mask drops the alpha byte, so the opaque black background (0x000000FF) counts as unlit
    // while pure blue (0x0000FFFF) counts as lit. This only works while the clear colour is black.
    bool Lit(int x, int y) { return (renderer.PixelAt(x, y) & 0xFFFFFF00u) != 0; }
};

TEST_F(OffscreenRendererTest, LowerLayersDrawUnderHigherOnes) {
    // The upper layer is recorded first on purpose: painting in recording order would leave blue
    // on top, so a red pixel shows that the layer number decides.
    list.SetLayer(1);
    list.FillRect({0, 0, 50, 50}, Color{1, 0, 0, 1});
    list.SetLayer(0);
    list.FillRect({0, 0, 50, 50}, Color{0, 0, 1, 1});
    renderer.Render(list);
    EXPECT_EQ(renderer.PixelAt(25, 25), 0xFF0000FFu);
}

TEST_F(OffscreenRendererTest, ClipRectangleLimitsDrawing) {
    // The clip starts at 10 and is 20 wide, so it covers pixels 10 to 29 on both axes; 29 is the
    // last lit one and 30 the first dark one.
    list.PushClip({10, 10, 20, 20});
    list.FillRect({0, 0, 100, 100}, Color::White());
    list.PopClip();
    list.PushClip({60, 60, 0, 10});  // nothing may be drawn through an empty clip
    list.FillRect({0, 0, 100, 100}, Color::White());
    renderer.Render(list);
    EXPECT_TRUE(Lit(15, 15));
    EXPECT_TRUE(Lit(29, 29));
    EXPECT_FALSE(Lit(30, 30));
    EXPECT_FALSE(Lit(5, 15));
    EXPECT_FALSE(Lit(65, 65));
}

TEST_F(OffscreenRendererTest, CirclesLinesAndOutlines) {
    // (50,32) is 18 from the centre, within the radius of 20. (34,34) is 16 away on both axes,
    // about 22.6 in all, so it stays dark.
    list.Circle({50, 50}, 20.0f, Color::White());
    // The width is centred on the line: 4 around y = 90 covers 88 to 92, which lights rows 89 and
    // 91 but not 94.
    list.Line({0, 90}, {100, 90}, Color::White(), 4.0f);
    // The border lies inside the rectangle, so the right edge of a 30 wide box with a 2 wide
    // border fills columns 28 and 29.
    list.OutlineRect({0, 0, 30, 30}, Color::White(), 2.0f);
    renderer.Render(list);
    EXPECT_TRUE(Lit(50, 50));
    EXPECT_TRUE(Lit(50, 32));
    EXPECT_FALSE(Lit(34, 34));  // inside the square around the circle, outside the circle
    EXPECT_TRUE(Lit(50, 89));
    EXPECT_TRUE(Lit(50, 91));
    EXPECT_FALSE(Lit(50, 94));
    EXPECT_TRUE(Lit(0, 15));
    EXPECT_TRUE(Lit(28, 15));
    EXPECT_FALSE(Lit(15, 15));
}

TEST_F(OffscreenRendererTest, FilledSpritesShowOnlyTheirAmount) {
    struct Case {
        FillMethod method;
        float amount;
        bool clockwise;
        std::vector<std::pair<int, int>> lit;
        std::vector<std::pair<int, int>> dark;
    };
    // Horizontal fills grow from the left and vertical ones from the bottom: 0.25 of 100 rows
    // lights y from 75 down, so 80 is lit and 70 is dark.
    const Case cases[] = {
        {FillMethod::Horizontal, 0.5f, true, {{10, 50}, {45, 50}}, {{60, 50}, {90, 50}}},
        {FillMethod::Vertical, 0.25f, true, {{50, 90}, {50, 80}}, {{50, 70}, {50, 10}}},
        // A quarter from twelve o'clock clockwise is the top-right quadrant.
        {FillMethod::Radial360, 0.25f, true, {{70, 30}, {95, 5}}, {{30, 30}, {70, 70}, {30, 70}}},
        {FillMethod::Radial360, 0.25f, false, {{30, 30}, {5, 5}}, {{70, 30}, {70, 70}, {30, 70}}},
        {FillMethod::Radial360, 0.75f, true, {{70, 30}, {70, 70}, {30, 70}}, {{30, 30}, {5, 5}}},
        {FillMethod::Horizontal, 0.0f, true, {}, {{10, 50}, {90, 50}}},
    };
    for (const Case& c : cases) {
        DrawList fill;
        fill.Sprite({.rect = {0, 0, 100, 100},
                     .sprite = ProceduralSprites::kWhite,
                     .mode = SpriteMode::Filled,
                     .fillMethod = c.method,
                     .fillAmount = c.amount,
                     .fillClockwise = c.clockwise});
        // The renderer is shared by the cases, so Render must wipe the previous picture: (70,30)
        // is lit by the clockwise quarter and must be dark again for the counter-clockwise one.
        renderer.Render(fill);
        for (auto [x, y] : c.lit) {
            EXPECT_TRUE(Lit(x, y))
                << static_cast<int>(c.method) << " " << c.amount << " at " << x << "," << y;
        }
        for (auto [x, y] : c.dark) {
            EXPECT_FALSE(Lit(x, y))
                << static_cast<int>(c.method) << " " << c.amount << " at " << x << "," << y;
        }
    }
}

TEST_F(OffscreenRendererTest, TintAndUvRectangleApply) {
    // The strength meter runs red at the top to green at the bottom; show only its top tenth.
    list.Sprite({.rect = {0, 0, 100, 100},
                 .sprite = ProceduralSprites::kStrengthMeter,
                 .uv = {0.0f, 0.0f, 1.0f, 0.1f}});
    renderer.Render(list);
    // Row 95 samples only about 0.095 of the way down the meter, because the uv rectangle
    // stretches the top tenth over the whole target. Ignoring uv would show the green end here.
    const std::uint32_t bottom = renderer.PixelAt(50, 95);
    EXPECT_GT(Red(bottom), 150);
    EXPECT_LT(Green(bottom), 150);

    DrawList tinted;
    tinted.Sprite(
        {.rect = {0, 0, 100, 100}, .sprite = ProceduralSprites::kWhite, .tint = Color{0, 1, 0, 1}});
    renderer.Render(tinted);
    // A white sprite multiplied by the tint gives exactly the tint.
    EXPECT_EQ(renderer.PixelAt(50, 50), 0x00FF00FFu);
}

TEST_F(OffscreenRendererTest, MeshesMapTheirTextureAndTintByVertex) {
    // A quad showing the strength meter's top half (red) on the left, flat blue on the right.
    const std::vector<MeshVertex> quad = {
        {{0, 0}, {0, 0}}, {{50, 0}, {1, 0}}, {{50, 100}, {1, 0.5f}}, {{0, 100}, {0, 0.5f}}};
    list.Mesh(ProceduralSprites::kStrengthMeter, quad, {0, 1, 2, 0, 2, 3});
    const Color blue{0, 0, 1, 1};
    list.Mesh("", {{{50, 0}, {}, blue}, {{100, 0}, {}, blue}, {{100, 100}, {}, blue}},
              {0, 1, 2, 7, 0});  // the index past the end and the partial triangle go
    renderer.Render(list);
    // The quad spans v from 0 to 0.5 over 100 rows, so row 5 samples near v = 0.03, close to the
    // red end.
    EXPECT_GT(Red(renderer.PixelAt(25, 5)), 150);
    EXPECT_LT(Green(renderer.PixelAt(25, 5)), 120);
    // The triangle's slanted edge runs from (50,0) to (100,100). At x = 95 it reaches down to y =
    // 90, so row 20 is inside; at x = 55 it reaches only y = 10, so row 90 is outside.
    EXPECT_EQ(renderer.PixelAt(95, 20), 0x0000FFFFu);
    EXPECT_EQ(renderer.PixelAt(55, 90), 0x000000FFu);  // outside the blue triangle
    EXPECT_EQ(list.Count(CommandKind::Mesh), 2u);
    list.Mesh("", {{{0, 0}}}, {0, 0, 5});  // nothing valid: not added
    EXPECT_EQ(list.Count(CommandKind::Mesh), 2u);
}

TEST_F(OffscreenRendererTest, RotatedSpritesTurnAboutTheirPivot) {
    // A horizontal bar turned a quarter about its centre stands upright.
    list.Sprite({.rect = {10, 45, 80, 10}, .sprite = ProceduralSprites::kWhite, .rotation = 90.0f});
    // Turned about its left end it points down from there.
    list.Sprite({.rect = {0, 0, 40, 4},
                 .sprite = ProceduralSprites::kWhite,
                 .rotation = 90.0f,
                 .pivot = {0.0f, 0.5f}});
    renderer.Render(list);
    // The first bar turns about (50,50) and then covers x 45 to 55 and y 10 to 90, so its old ends
    // at x = 15 and 85 go dark.
    EXPECT_TRUE(Lit(50, 15));
    EXPECT_TRUE(Lit(50, 85));
    EXPECT_FALSE(Lit(15, 50));
    EXPECT_FALSE(Lit(85, 50));
    // The second bar's pivot is (0,2), so it now runs down the left edge from y = 2 to 42.
    EXPECT_TRUE(Lit(0, 30));
    EXPECT_FALSE(Lit(30, 2));
}

TEST_F(OffscreenRendererTest, TextIsDrawnInItsColourAndAlignment) {
    list.Text({.rect = {0, 0, 100, 100},
               .text = "WWW",
               .size = 20,
               .color = Color{1, 0, 0, 1},
               .horizontal = HorizontalAlign::Right,
               .vertical = VerticalAlign::Bottom});
    renderer.Render(list);
    // The bounds start outside the target, so if no red is found maxX and maxY stay at -1 and the
    // edge checks fail.
    int minX = 100, maxX = -1, minY = 100, maxY = -1;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const std::uint32_t p = renderer.PixelAt(x, y);
            // Half strength is the threshold, which keeps faint glyph edges out of the measured
            // box.
            if (Red(p) > 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
            EXPECT_EQ(Green(p), 0);
        }
    }
    // Against the right and bottom edges, one line high, narrower than the box.
    EXPECT_GE(maxX, 95);
    EXPECT_GE(maxY, 85);
    EXPECT_GE(minY, 70);
    EXPECT_GE(minX, 20);
}

TEST_F(OffscreenRendererTest, UnknownSpritesDrawNothing) {
    list.Sprite({.rect = {0, 0, 100, 100}, .sprite = "Nowhere/ToBeFound"});
    renderer.Render(list);
    EXPECT_FALSE(Lit(50, 50));
}

}  // namespace
}  // namespace baize::engine
