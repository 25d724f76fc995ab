/*
 * Opens a practice table for each listed game, lets it run on the driver until the rack is ready,
 * and compares an offscreen picture of it with a stored image. The scene becomes a draw list, the
 * list goes through the renderer, and the renderer itself is handed to the comparison. Screen size
 * and text metrics are set through static calls, so the fixture puts them in place before a table
 * opens.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlRuntime.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextMetrics.h"
#include "engine/text/TextRasterizer.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/Text.h"
#include "engine/world/Screen.h"
#include "support/GoldenImage.h"
#include "table/content/PracticeFixture.h"

namespace baize::table {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// The opened practice table once it waits for the first shot, drawn by the offscreen renderer.
class RackGoldenTest
    : public ::testing::TestWithParam<std::pair<core::RealGameTypes, const char*>> {
protected:
    static void SetUpTestSuite() {
        engine::SdlRuntime::UseHeadlessDrivers();
        engine::SdlRuntime::UseSoftwareRendering();
    }
    RackGoldenTest() {
        engine::Screen::Set(kWidth, kHeight);
        engine::TextServices::SetMetrics(&metrics);
    }
    // The static pointer refers to a member of this fixture, so it is withdrawn before that member
    // is destroyed.
    ~RackGoldenTest() override { engine::TextServices::SetMetrics(nullptr); }

    // Declaration order matters here: metrics is built on fonts, and text on metrics.
    engine::FontLibrary fonts;
    engine::TextMetrics metrics{fonts};
    engine::TextRasterizer text{metrics};
};

TEST_P(RackGoldenTest, TheRackMatchesItsGoldenImage) {
    support::PracticeFixture practice(kWidth, kHeight);
    ASSERT_NE(practice.Open(GetParam().first), nullptr);
    practice.driver.RunFor(1.2);
    engine::DrawList list;
    engine::SceneDrawer drawer;
    drawer.Draw(practice.root.engine.GetScene(), list, kWidth, kHeight);
    engine::OffscreenRenderer renderer(kWidth, kHeight, &text, "");
    renderer.Render(list);
    const auto golden = testing::CompareWithGolden(
        renderer, std::string("tests/table/content/golden/") + GetParam().second + ".png");
    if (golden.updated) {
        GTEST_SKIP() << "golden image written";
    }
    ASSERT_TRUE(golden.error.empty()) << golden.error;
    // Of the 320 x 180 = 57600 pixels, 40 may be off; 41 fail the test.
    EXPECT_LE(golden.badPixels, 40) << "pixels off the golden image";
}

INSTANTIATE_TEST_SUITE_P(
    Racks, RackGoldenTest,
    ::testing::Values(std::make_pair(core::RealGameTypes::Billiard8, "pool8_rack"),
                      std::make_pair(core::RealGameTypes::Snooker, "snooker_rack")),
    [](const auto& info) { return std::string(info.param.second); });

}  // namespace
}  // namespace baize::table
