/*
 * Draws a fixed scene with the offscreen renderer, compares its pixels with a stored image, and
 * checks that screenshots are either written as readable PNG files or reported as failed. Scene
 * builds the same DrawList for each test, and each test renders it on its own 160 by 120 renderer.
 * The text member comes from RenderFixture.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "RenderFixture.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/TextureLoader.h"
#include "support/GoldenImage.h"
#include "support/TempDir.h"

namespace baize::engine {
namespace {

// A small frame with one of everything the table and the interface draw.
DrawList Scene() {
    DrawList list;
    list.FillRect({0, 0, 160, 120}, Color::FromRgba8(24, 28, 36));
    list.SetLayer(1);
    list.Sprite({.rect = {10, 10, 90, 50}, .sprite = ProceduralSprites::kCloth});
    list.OutlineRect({10, 10, 90, 50}, Color::FromRgba8(120, 70, 30), 3.0f);
    list.Sprite({.rect = {20, 20, 24, 24}, .sprite = "DynamicTextures/Balls/9"});
    list.Sprite({.rect = {50, 20, 24, 24}, .sprite = "DynamicTextures/Balls/snooker/7"});
    list.Line({30, 50}, {95, 25}, Color{1, 1, 1, 0.8f}, 2.0f);
    list.CircleOutline({80, 35}, 8.0f, Color::White(), 1.5f);
    list.Sprite({.rect = {110, 10, 12, 90},
                 .sprite = ProceduralSprites::kStrengthMeter,
                 .mode = SpriteMode::Filled,
                 .fillMethod = FillMethod::Vertical,
                 .fillAmount = 0.6f});
    list.Sprite({.rect = {128, 10, 26, 26},
                 .sprite = ProceduralSprites::kCircle,
                 .tint = Color::FromRgba8(250, 200, 40),
                 .mode = SpriteMode::Filled,
                 .fillMethod = FillMethod::Radial360,
                 .fillAmount = 0.7f});
    list.Sprite({.rect = {10, 70, 90, 24},
                 .sprite = ProceduralSprites::kButton,
                 .mode = SpriteMode::Sliced,
                 .slice = {12, 12, 12, 12}});
    list.Text({.rect = {10, 70, 90, 24},
               .text = "1.5 K",
               .size = 14,
               .color = Color::White(),
               .horizontal = HorizontalAlign::Center,
               .vertical = VerticalAlign::Middle});
    // The clip ends at y 63, the height of the circle's centre, so only its upper half is shown.
    list.PushClip({128, 50, 26, 13});
    list.Circle({141, 63}, 12.0f, Color::FromRgba8(220, 40, 40));
    list.PopClip();
    list.SetLayer(0);  // added last, drawn under layer 1
    list.Circle({140, 100}, 14.0f, Color::FromRgba8(40, 120, 220));
    list.SetLayer(2);
    // Half transparent and on top of the blue circle from layer 0, so the image also depends on
    // blending and layer order.
    list.TriangleFan({{128, 92}, {152, 92}, {128, 112}}, Color{1, 1, 1, 0.5f});
    return list;
}

class GoldenImageTest : public RenderFixture {};

TEST_F(GoldenImageTest, SceneMatchesTheGoldenImage) {
    OffscreenRenderer renderer(160, 120, &text, "");
    renderer.Render(Scene());
    // Small tolerance: a channel may differ by a few levels, and a handful of edge pixels more.
    const auto golden =
        testing::CompareWithGolden(renderer, "tests/engine/render/golden/scene.png");
    // A run that writes the golden image has nothing independent to compare with, so it is skipped
    // and not counted as a pass.
    if (golden.updated) {
        GTEST_SKIP() << "golden image written";
    }
    ASSERT_TRUE(golden.error.empty()) << golden.error;
    EXPECT_LE(golden.badPixels, 24) << "pixels off the golden image";
}

TEST_F(GoldenImageTest, ScreenshotIsAReadablePng) {
    OffscreenRenderer renderer(160, 120, &text, "");
    renderer.Render(Scene());
    testing::TempDir dir;
    const std::string path = (dir.Path() / "shot.png").string();
    ASSERT_TRUE(renderer.SaveScreenshot(path));
    const ImageResult back = TextureLoader::DecodeFile(path);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.surface->w, 160);
    std::string error;
    // The parent folder does not exist, so the call must fail and fill in the error text.
    EXPECT_FALSE(renderer.SaveScreenshot((dir.Path() / "no/such/dir/x.png").string(), &error));
    EXPECT_FALSE(error.empty());
}

// A file the file system cuts short (here a size limit) is reported and not left behind.
TEST_F(GoldenImageTest, PartlyWrittenScreenshotIsRemoved) {
    OffscreenRenderer renderer(160, 120, &text, "");
    renderer.Render(Scene());
    testing::TempDir dir;
    const std::string path = (dir.Path() / "shot.png").string();
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
    // the write fails with EFBIG instead, whose text is the "File too large" expected below.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool written = renderer.SaveScreenshot(path, &error);
    // Restored before the expectations, as the limit holds for the whole process and would also
    // cut short other files it writes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "File too large");
    EXPECT_FALSE(std::filesystem::exists(path));
    // The same path works once the limit is back, and a size above 100 shows that the limit did
    // fall inside the file.
    EXPECT_TRUE(renderer.SaveScreenshot(path, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 100u);
}

}  // namespace
}  // namespace baize::engine
