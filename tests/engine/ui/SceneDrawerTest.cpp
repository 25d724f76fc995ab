/*
 * Draws whole scenes through SceneDrawer and checks the outcome at two levels. Some tests read the
 * draw list for sprite rectangles, clips and texture parts; others render that list off screen and
 * sample pixels or compare them with a golden image. The usual path is to build objects, refresh
 * the canvas, draw into a cleared list and then inspect or render it. World and camera coordinates
 * have y up while draw rectangles and pixels have y down, so many expected numbers are flipped
 * against the screen height of 120.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/SdlRuntime.h"
#include "engine/render/TextureLoader.h"
#include "engine/text/TextRasterizer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiGeometry.h"
#include "engine/world/SpriteRenderer.h"
#include "support/GoldenImage.h"

namespace baize::engine {
namespace {

class SceneDrawerTest : public UiFixture {
protected:
    // Runs once before the first test of the suite, so the headless drivers and software rendering
    // are chosen before any OffscreenRenderer exists.
    static void SetUpTestSuite() {
        SdlRuntime::UseHeadlessDrivers();
        SdlRuntime::UseSoftwareRendering();
    }
    // Replaces the 400 x 300 screen after the base constructor has already refreshed the canvas
    // for it. Tests that check exact rectangles or pixels therefore call canvas->Refresh() before
    // drawing.
    SceneDrawerTest() { Screen::Set(160, 120); }

    // The orthographic size is half the visible height: a size of 1 shows 2 units from bottom to
    // top.
    Camera& AddCamera(const std::string& name, Vector3 position, float size) {
        SceneObject& o = engine.GetScene().CreateObject(name);
        o.SetLocalPosition(position);
        auto& camera = o.AddComponent<Camera>();
        camera.SetOrthographicSize(size);
        return camera;
    }
    // Returns the first match in sorted order, or null when the sprite was not drawn. The pointer
    // refers to a command of the list, so it must not be used after the list is cleared.
    static const SpriteDraw* FindSprite(const DrawList& list, const std::string& name) {
        for (const DrawCommand* c : list.Sorted()) {
            if (auto* s = std::get_if<SpriteCommand>(&c->data); s && s->sprite.sprite == name) {
                return &s->sprite;
            }
        }
        return nullptr;
    }

    SceneDrawer drawer;
    DrawList list;
};

TEST_F(SceneDrawerTest, RenderTextureCameraIsShownScaledInsideTheRawImage) {
    Camera& rtCamera = AddCamera("Profile Camera", {100, 0, -10}, 1.0f);
    rtCamera.SetTargetTexture(RenderTexture{"Profile", 64, 64});
    SceneObject& ball = engine.GetScene().CreateObject("Ball");
    ball.SetLocalPosition({100, 0, 0});
    ball.SetLayer(8);
    ball.AddComponent<SpriteRenderer>().SetSprite("DynamicTextures/Balls/3");
    // The screen camera must not see the ball's layer.
    AddCamera("Main Camera", {0, 0, -10}, 5.0f).SetCullingMask(~LayerBit(8));

    SceneObject& view = Rect(Root(), "View", 20, 20, 32, 32);
    view.AddComponent<RawImage>().SetTexture("Profile");
    canvas->Refresh();
    drawer.Draw(engine.GetScene(), list, 160, 120);

    // An ASSERT, because at() on the next line would throw if the target were absent.
    ASSERT_EQ(drawer.RenderTargets().count("Profile"), 1u);
    // The camera shows 2 units over 64 pixels, 32 pixels a unit. The ball sits on the camera's
    // axis and is 1 unit wide, so it covers 16 to 48 on both axes.
    const SpriteDraw* inTarget =
        FindSprite(drawer.RenderTargets().at("Profile").list, "DynamicTextures/Balls/3");
    ASSERT_NE(inTarget, nullptr);
    EXPECT_EQ(inTarget->rect, (RectF{16, 16, 32, 32}));  // 1 unit of 2 across 64 pixels
    // On screen the 64 x 64 texture fills the 32 x 32 raw image (y down: 120 - 52 = 68).
    const SpriteDraw* onScreen = FindSprite(list, "DynamicTextures/Balls/3");
    ASSERT_NE(onScreen, nullptr);
    // The raw image halves the texture: the ball's offset 16 becomes 8 and its size 32 becomes 16,
    // giving x = 20 + 8 and y = 68 + 8.
    EXPECT_EQ(onScreen->rect, (RectF{28, 76, 16, 16}));
    // FindSprite returns only the sprite, so the commands are walked again to read the clip and to
    // count the copies. The clip is the raw image's own screen rectangle, which keeps the
    // texture's contents from spilling over its edge.
    int seen = 0;
    for (const DrawCommand& c : list.Commands()) {
        if (auto* s = std::get_if<SpriteCommand>(&c.data);
            s && s->sprite.sprite == "DynamicTextures/Balls/3") {
            ++seen;
            ASSERT_TRUE(c.clip.has_value());
            EXPECT_EQ(*c.clip, (RectF{20, 68, 32, 32}));
        }
    }
    EXPECT_EQ(seen, 1);  // not drawn by the main camera
}

TEST_F(SceneDrawerTest, DisabledCamerasAndHiddenGroupsDrawNothing) {
    Camera& camera = AddCamera("Main Camera", {0, 0, -10}, 5.0f);
    engine.GetScene().CreateObject("Ball").AddComponent<SpriteRenderer>().SetSprite("Ball");
    auto& group = Root().AddComponent<CanvasGroup>();
    Rect(Root(), "Panel", 0, 0, 50, 50).AddComponent<Image>().SetSprite("Panel");
    // This first draw proves that both sprites are visible at all; without it the null results
    // below would prove nothing.
    drawer.Draw(engine.GetScene(), list, 160, 120);
    EXPECT_NE(FindSprite(list, "Ball"), nullptr);
    EXPECT_NE(FindSprite(list, "Panel"), nullptr);

    // The two are switched off separately because the ball is drawn through the camera, while the
    // panel belongs to the overlay canvas and is hidden by the group on its root.
    camera.SetEnabled(false);
    group.SetAlpha(0.0f);
    // Cleared so that the commands of the first draw cannot be found again.
    list.Clear();
    drawer.Draw(engine.GetScene(), list, 160, 120);
    EXPECT_EQ(FindSprite(list, "Ball"), nullptr);
    EXPECT_EQ(FindSprite(list, "Panel"), nullptr);
}

// A small interface over a table: camera background, a world sprite, a sliced panel with a
// label, a radial fill, a toggle, a masked scroll list and a render texture.
void BuildWidgetScene(Engine& engine, SceneObject& root) {
    // The golden image depends on the positions, sizes and colours below, so a visible change to
    // them needs a new image.
    Scene& scene = engine.GetScene();
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    // Shows 6 units over 120 pixels, 20 pixels a unit: the 6 x 4 cloth covers 120 x 80 pixels in
    // the middle, and the ball's centre lies 20 right of and 10 above the screen's centre.
    camera.SetOrthographicSize(3.0f);
    // Keeps the preview ball on layer 3 out of the main view.
    camera.SetCullingMask(LayerBit(0));
    SceneObject& cloth = scene.CreateObject("Cloth");
    auto& clothSprite = cloth.AddComponent<SpriteRenderer>();
    clothSprite.SetSprite(ProceduralSprites::kCloth);
    clothSprite.SetSize({6, 4});
    SceneObject& ball = scene.CreateObject("Ball");
    ball.SetLocalPosition({1.0f, 0.5f, -1});
    auto& ballSprite = ball.AddComponent<SpriteRenderer>();
    ballSprite.SetSprite("DynamicTextures/Balls/9");
    // Places the ball after the cloth in the drawing order, so the cloth cannot cover it.
    ballSprite.SetSortingOrder(1);

    SceneObject& rtObject = scene.CreateObject("Preview Camera");
    // No culling mask is set on this camera; distance keeps the table out of its picture. It sees
    // x from 49 to 51, and the cloth ends at x = 3.
    rtObject.SetLocalPosition({50, 0, -10});
    auto& rt = rtObject.AddComponent<Camera>();
    rt.SetOrthographicSize(1.0f);
    rt.SetTargetTexture(RenderTexture{"Preview", 32, 32});
    rt.SetBackgroundColor(Color::FromRgba8(200, 200, 220));
    SceneObject& preview = scene.CreateObject("Preview Ball");
    preview.SetLocalPosition({50, 0, 0});
    preview.SetLayer(3);
    preview.AddComponent<SpriteRenderer>().SetSprite("DynamicTextures/Balls/snooker/7");

    // Does the same as the fixture's Rect, which is protected and so out of reach for a free
    // function.
    auto rect = [&](SceneObject& parent, const char* name, float x, float y, float w,
                    float h) -> SceneObject& {
        SceneObject& o = scene.CreateObject(name, &parent);
        RectLayout& l = o.AddRectLayout();
        l.anchorMin = l.anchorMax = l.pivot = {0, 0};
        l.anchoredPosition = {x, y};
        l.sizeDelta = {w, h};
        return o;
    };
    SceneObject& panel = rect(root, "Panel", 8, 8, 70, 26);
    auto& panelImage = panel.AddComponent<Image>();
    panelImage.SetSprite(ProceduralSprites::kButton);
    panelImage.SetType(Image::Type::Sliced);
    // Borders of 12 on each side leave 46 x 2 of the 70 x 26 panel for the stretched middle.
    panelImage.SetSliceBorder({12, 12, 12, 12});
    auto& label = rect(panel, "Label", 0, 0, 70, 26).AddComponent<Text>();
    label.SetText("Play");
    label.SetFontSize(14);
    label.SetColor(Color::White());
    label.SetAlignment(TextAnchor::MiddleCenter);

    auto& timer = rect(root, "Timer", 124, 84, 28, 28).AddComponent<Image>();
    timer.SetSprite(ProceduralSprites::kCircle);
    timer.SetColor(Color::FromRgba8(250, 200, 40));
    timer.SetType(Image::Type::Filled);
    timer.SetFillMethod(FillMethod::Radial360);
    // 0.65 of a full turn is 234 degrees.
    timer.SetFillAmount(0.65f);

    SceneObject& toggleObject = rect(root, "Toggle", 88, 12, 18, 18);
    auto& box = toggleObject.AddComponent<Image>();
    box.SetColor(Color::FromRgba8(240, 240, 240));
    auto& check = rect(toggleObject, "Check", 4, 4, 10, 10).AddComponent<Image>();
    check.SetColor(Color::FromRgba8(30, 160, 60));
    auto& toggle = toggleObject.AddComponent<Toggle>();
    toggle.SetCheckmark(&check);
    toggle.SetIsOn(true);

    SceneObject& list = rect(root, "List", 8, 50, 50, 40);
    list.AddComponent<Image>().SetColor(Color::FromRgba8(20, 20, 30, 200));
    list.AddComponent<Mask>();
    // The rows start at y = 30, 16, 2 and -12 in a list 40 high. The mask must cut the top 2 units
    // off the first row and hide the last one, which spans -12 to 0, completely.
    for (int i = 0; i < 4; ++i) {
        auto& row = rect(list, "Row", 2, 30.0f - i * 14.0f, 46, 12).AddComponent<Image>();
        row.SetColor(i % 2 ? Color::FromRgba8(90, 120, 200) : Color::FromRgba8(200, 90, 90));
    }
    rect(root, "Preview", 124, 40, 28, 28).AddComponent<RawImage>().SetTexture("Preview");
}

TEST_F(SceneDrawerTest, WidgetSceneMatchesTheGoldenImage) {
    // Each of these locals is built on the one before it, so the order of declaration matters:
    // they are destroyed in reverse.
    FontLibrary fonts;
    TextMetrics metrics(fonts);
    TextRasterizer text(metrics);
    // Hands out a pointer to a local, which must be withdrawn before this test returns.
    TextServices::SetMetrics(&metrics);
    BuildWidgetScene(engine, Root());
    canvas->Refresh();
    drawer.Draw(engine.GetScene(), list, 160, 120);
    OffscreenRenderer renderer(160, 120, &text, "");
    renderer.Render(list);
    // Reset right after rendering and ahead of the checks, because GTEST_SKIP and a failing ASSERT
    // leave the function at once and would otherwise keep a dangling pointer in place for later
    // tests.
    TextServices::SetMetrics(nullptr);

    const auto golden = testing::CompareWithGolden(renderer, "tests/engine/ui/golden/widgets.png");
    // When the image has just been written there was nothing to compare with, so the test reports
    // a skip instead of a pass.
    if (golden.updated) {
        GTEST_SKIP() << "golden image written";
    }
    ASSERT_TRUE(golden.error.empty()) << golden.error;
    // Tolerates 24 of the 19200 pixels, an eighth of a percent.
    EXPECT_LE(golden.badPixels, 24) << "pixels off the golden image";
}

TEST_F(SceneDrawerTest, AClipPositionInTheMaterialHidesTheImageAboveOrBelowIt) {
    // Red is the top byte of a pixel. The image is white on black, so this one channel tells drawn
    // from empty.
    auto red = [](std::uint32_t p) { return static_cast<int>(p >> 24); };
    // A white image over the whole canvas (160 x 120 units, one a pixel); pixels sampled 10 rows
    // from the top and from the bottom.
    SceneObject& o = Rect(Root(), "Meter", 0, 0, 160, 120);
    auto& image = o.AddComponent<Image>();
    // The centre is row 60, so a position p puts the edge at row 60 - p: 30 gives row 30, and -80
    // gives row 140, past the last row 119.
    const struct Case {
        bool clipped;
        float position;  // canvas units above the centre
        bool flip;
        bool topDrawn, bottomDrawn;
    } cases[] = {
        {false, 0, false, true, true},     // no clip parameters: drawn whole
        {true, 30, false, false, true},    // drawn below 30 above the centre (row 30)
        {true, 30, true, true, false},     // flipped: drawn above it
        {true, -30, false, false, true},   // row 90: only the bottom sample
        {true, -80, false, false, false},  // below the canvas: nothing
        {true, -80, true, true, true},     // flipped: all of it
        {true, 80, true, false, false},    // flipped, above the canvas: nothing
    };
    for (const Case& c : cases) {
        image.SetMaterial("StrengthMeter");
        // The unclipped case comes first in the table, before any clip parameter has been written
        // to this image's material.
        if (c.clipped) {
            image.Material().SetFloat(MaterialProperties::kClipPosition, c.position);
            image.Material().SetFloat(MaterialProperties::kFlip, c.flip ? 1.0f : 0.0f);
        }
        list.Clear();
        canvas->Refresh();
        drawer.Draw(engine.GetScene(), list, 160, 120);
        // A new renderer for each case, so pixels of the previous case cannot be sampled by
        // mistake.
        OffscreenRenderer renderer(160, 120, nullptr, "");
        renderer.Render(list);
        EXPECT_EQ(red(renderer.PixelAt(80, 10)) > 200, c.topDrawn) << c.position << " " << c.flip;
        EXPECT_EQ(red(renderer.PixelAt(80, 110)) > 200, c.bottomDrawn)
            << c.position << " " << c.flip;
    }
}

TEST_F(SceneDrawerTest, AClipRectangleInTheMaterialKeepsTheImageInsideIt) {
    auto red = [](std::uint32_t p) { return static_cast<int>(p >> 24); };
    // A white image over the whole canvas, clipped to the world corners of a window rectangle
    // (bottom-left and top-right, as a scroll list writes them).
    SceneObject& o = Rect(Root(), "List", 0, 0, 160, 120);
    auto& image = o.AddComponent<Image>();
    // The window has no graphic and draws nothing; it only supplies corners. It covers x from 40
    // to 100 and, counted from the top, rows 50 to 90. The points (45, 85) and (95, 55) lie just
    // inside opposite corners.
    SceneObject& window = Rect(Root(), "Window", 40, 30, 60, 40);
    const struct Case {
        bool clipped;
        Vector2 inside;   // pixel (top-down) expected drawn
        Vector2 outside;  // pixel expected empty, when clipped
    } cases[] = {
        {false, {10, 10}, {10, 10}},
        {true, {70, 70}, {10, 10}},
        {true, {45, 85}, {30, 85}},
        {true, {95, 55}, {110, 55}},
    };
    for (const Case& c : cases) {
        image.SetMaterial("Clip");
        if (c.clipped) {
            Vector3 corners[4];
            // Refreshed first, so that the corners are taken with the canvas at the current screen
            // size.
            canvas->Refresh();
            UiGeometry::GetWorldCorners(window, corners);
            // Corners 0 and 2 are diagonal opposites, enough to describe the upright rectangle.
            // Whatever the names of the two parameters suggest, the first receives the lower-left
            // corner and the second the upper-right.
            image.Material().SetVector(SceneDrawer::kClipRectLeftTop,
                                       {corners[0].x, corners[0].y, 0.0f, 0.0f});
            image.Material().SetVector(SceneDrawer::kClipRectRightBottom,
                                       {corners[2].x, corners[2].y, 0.0f, 0.0f});
        }
        list.Clear();
        canvas->Refresh();
        drawer.Draw(engine.GetScene(), list, 160, 120);
        OffscreenRenderer renderer(160, 120, nullptr, "");
        renderer.Render(list);
        const auto at = [&](Vector2 p) {
            return red(renderer.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)));
        };
        EXPECT_GT(at(c.inside), 200) << c.inside.x << "," << c.inside.y;
        // Without a clip the image covers the whole canvas, so there is no outside point to check.
        if (c.clipped) {
            EXPECT_LT(at(c.outside), 50) << c.outside.x << "," << c.outside.y;
        }
    }
}

TEST_F(SceneDrawerTest, RawImageCoordinatesBeyondOneRepeatTheTexture) {
    SceneObject& o = Rect(Root(), "Wheel", 0, 0, 40, 100);
    auto& raw = o.AddComponent<RawImage>();
    raw.SetTexture(ProceduralSprites::kButton);
    // The coordinates count up from the bottom, the expected values down from the top. An offset
    // of 0.25 shows 0.25 to 1 in the lower 75 pixels, which is 0 to 0.75 from the top of the
    // texture, and then 0 to 0.25 of the next repeat in the upper 25. An offset of -6.75 lies 0.25
    // above -7, hence the same pieces.
    const struct Case {
        UvRect uv;
        std::vector<RectF> rects;  // screen pieces, top-down
        std::vector<RectF> uvs;    // their texture parts, top-down
    } cases[] = {
        // Within the texture: one piece, unchanged.
        {{0, 0, 1, 1}, {{0, 20, 40, 100}}, {{0, 0, 1, 1}}},
        // Twice over the height: two pieces showing the whole texture each.
        {{0, 0, 1, 2}, {{0, 70, 40, 50}, {0, 20, 40, 50}}, {{0, 0, 1, 1}, {0, 0, 1, 1}}},
        // Scrolled by a quarter: three quarters of one repeat, then a quarter of the next.
        {{0, 0.25f, 1, 1},
         {{0, 45, 40, 75}, {0, 20, 40, 25}},
         {{0, 0, 1, 0.75f}, {0, 0.75f, 1, 0.25f}}},
        // Far down the wheel, the same as a quarter.
        {{0, -6.75f, 1, 1},
         {{0, 45, 40, 75}, {0, 20, 40, 25}},
         {{0, 0, 1, 0.75f}, {0, 0.75f, 1, 0.25f}}},
    };
    for (const Case& c : cases) {
        raw.SetUvRect(c.uv);
        list.Clear();
        canvas->Refresh();
        drawer.Draw(engine.GetScene(), list, 160, 120);
        // The wheel is the only thing in the scene that draws, so every sprite command is one of
        // its pieces. They are compared by index, so their order counts too: the lower piece comes
        // first.
        std::vector<const SpriteDraw*> pieces;
        for (const DrawCommand& d : list.Commands()) {
            if (auto* s = std::get_if<SpriteCommand>(&d.data)) {
                pieces.push_back(&s->sprite);
            }
        }
        // Must stop the test on a mismatch, since the loop below indexes the expected vectors by
        // piece.
        ASSERT_EQ(pieces.size(), c.rects.size()) << c.uv.y;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const RectF& r = pieces[i]->rect;
            const RectF& uv = pieces[i]->uv;
            EXPECT_NEAR(r.y, c.rects[i].y, 1e-3) << c.uv.y << " " << i;
            EXPECT_NEAR(r.height, c.rects[i].height, 1e-3) << c.uv.y << " " << i;
            EXPECT_NEAR(uv.y, c.uvs[i].y, 1e-5) << c.uv.y << " " << i;
            EXPECT_NEAR(uv.height, c.uvs[i].height, 1e-5) << c.uv.y << " " << i;
        }
    }
}

}  // namespace
}  // namespace baize::engine
