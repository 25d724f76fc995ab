#include <gtest/gtest.h>

#include <cstdint>

#include "UiFixture.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/SdlRuntime.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/UiGeometry.h"

namespace baize::engine {
namespace {

class TurnedAndGreyTest : public UiFixture {
protected:
    static void SetUpTestSuite() {
        SdlRuntime::UseHeadlessDrivers();
        SdlRuntime::UseSoftwareRendering();
    }
    TurnedAndGreyTest() {
        Screen::Set(160, 120);
        canvas->Refresh();
    }

    // A centred 100 x 60 image.
    SceneObject& Card() {
        SceneObject& o = Rect(Root(), "Card", 30, 30, 100, 60);
        o.Layout().pivot = {0.5f, 0.5f};
        o.Layout().anchoredPosition = {80, 60};
        return o;
    }

    // Columns of the middle row that are drawn red (the background is black).
    int RedColumns(OffscreenRenderer& renderer) {
        list.Clear();
        canvas->Refresh();
        drawer.Draw(engine.GetScene(), list, 160, 120);
        renderer.Render(list);
        int count = 0;
        for (int x = 0; x < 160; ++x) {
            if ((renderer.PixelAt(x, 60) >> 24) > 128) {
                ++count;
            }
        }
        return count;
    }

    SceneDrawer drawer;
    DrawList list;
};

TEST_F(TurnedAndGreyTest, TurnsAboutXAndYForeshortenTheRectangleForHitTests) {
    SceneObject& card = Card();
    const struct Case {
        Vector3 euler;
        float width, height;  // on screen
    } cases[] = {
        {{0, 0, 0}, 100, 60},
        {{0, 60, 0}, 50, 60},   // about the vertical axis: cos 60 of the width
        {{0, -60, 0}, 50, 60},  // either way
        {{60, 0, 0}, 100, 30},  // about x: the height
        {{0, 0, 90}, 60, 100},  // in the plane, as before
    };
    for (const Case& c : cases) {
        card.SetLocalEulerAngles(c.euler);
        const RectF bounds = UiGeometry::ScreenBounds(card);
        EXPECT_NEAR(bounds.width, c.width, 0.01f) << c.euler.x << " " << c.euler.y;
        EXPECT_NEAR(bounds.height, c.height, 0.01f) << c.euler.x << " " << c.euler.y;
    }
    // A point inside the flat card but outside the narrowed one no longer hits it.
    card.SetLocalEulerAngles({0, 60, 0});
    EXPECT_FALSE(UiGeometry::RectangleContainsScreenPoint(card, {80 + 40, 60}));
    EXPECT_TRUE(UiGeometry::RectangleContainsScreenPoint(card, {80 + 20, 60}));
    // Edge-on there is nothing to hit, and no division by zero.
    card.SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(UiGeometry::RectangleContainsScreenPoint(card, {80, 60}));
}

TEST_F(TurnedAndGreyTest, ACardTurnedAboutTheVerticalAxisIsDrawnNarrower) {
    SceneObject& card = Card();
    card.AddComponent<Image>().SetColor(Color{1, 0, 0, 1});
    OffscreenRenderer renderer(160, 120, nullptr, "");
    EXPECT_NEAR(RedColumns(renderer), 100, 1);
    card.SetLocalEulerAngles({0, 60, 0});
    EXPECT_NEAR(RedColumns(renderer), 50, 1);
    card.SetLocalEulerAngles({0, 89.9f, 0});
    EXPECT_LE(RedColumns(renderer), 1);
}

TEST_F(TurnedAndGreyTest, TheDesaturatedMaterialDrawsTextureAndColourInGrey) {
    SceneObject& card = Card();
    auto& image = card.AddComponent<Image>();
    OffscreenRenderer renderer(160, 120, nullptr, "");
    // A textured red image and a plain one: both come out grey with the material, red without.
    SurfacePtr red = MakeRgbaSurface(4, 4);
    SDL_FillRect(red.get(), nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
    ASSERT_TRUE(renderer.Sprites().Register("Red", red.get()));
    struct Case {
        const char* sprite;
        Color color;
    };
    for (const Case& c : {Case{"Red", Color::White()}, Case{"", Color{1, 0, 0, 1}}}) {
        image.SetSprite(c.sprite);
        image.SetColor(c.color);
        image.SetMaterial("");
        RedColumns(renderer);
        std::uint32_t p = renderer.PixelAt(80, 60);
        EXPECT_EQ(p >> 24, 255u) << c.sprite;
        EXPECT_EQ((p >> 16) & 0xff, 0u) << c.sprite;
        image.SetMaterial(MaterialProperties::kDesaturated);
        RedColumns(renderer);
        p = renderer.PixelAt(80, 60);
        const auto r = p >> 24, g = (p >> 16) & 0xff, b = (p >> 8) & 0xff;
        EXPECT_NEAR(static_cast<int>(r), 76, 2) << c.sprite;  // the luminance of pure red
        EXPECT_EQ(r, g) << c.sprite;
        EXPECT_EQ(g, b) << c.sprite;
    }
    // Back to the normal material: the colour returns (the grey copy is not reused).
    image.SetSprite("Red");
    image.SetColor(Color::White());
    image.SetMaterial("");
    RedColumns(renderer);
    EXPECT_EQ(renderer.PixelAt(80, 60) >> 24, 255u);
}

}  // namespace
}  // namespace baize::engine
