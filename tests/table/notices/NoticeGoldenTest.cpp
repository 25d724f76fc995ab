/*
 * Draws the snooker prompt and the eight-ball bars into an offscreen image and compares them with
 * stored golden images. The fixture gives the table's canvas a scaler and real text metrics, and
 * each test brings the scene to a chosen moment by running frames. Shoot then refreshes the
 * canvas, gathers a draw list, renders it and compares the pixels. Shoot runs no frames itself, so
 * the scene must already stand as it should look. A run that wrote the golden image ends as
 * skipped, not passed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlRuntime.h"
#include "engine/text/TextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/Text.h"
#include "engine/world/Screen.h"
#include "support/GoldenImage.h"
#include "table/models/EBallType.h"
#include "table/notices/NoticesFixture.h"
#include "table/opponent/OpponentContent.h"
#include "table/signals/SnookerFaulSignalData.h"

namespace baize::table::testing {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

// The path starts at the build's source directory, so the working directory does not matter. A
// file that cannot be opened yields an empty string, and the table then starts with an empty
// vocabulary.
std::string EnglishTexts() {
    std::ifstream file(std::string(BAIZE_SOURCE_DIR) + "/resources/Languages/vocabulary_en_us.txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The rules pieces drawn on an interface canvas laid out for 1920 x 1080, shown at half size.
class NoticeGoldenTest : public NoticesFixture {
protected:
    // googletest runs this once, before the suite's first fixture is built, so the drivers are
    // chosen before the constructor touches the engine.
    static void SetUpTestSuite() {
        engine::SdlRuntime::UseHeadlessDrivers();
        engine::SdlRuntime::UseSoftwareRendering();
    }
    NoticeGoldenTest() : NoticesFixture(EnglishTexts()) {
        engine::Screen::Set(kWidth, kHeight);
        // The engine gets a pointer to a member here, so the destructor takes it back before
        // metrics is destroyed.
        engine::TextServices::SetMetrics(&metrics);
        auto& object = root.engine.GetScene().CreateObject("Canvas", &view->Object());
        object.AddRectLayout();
        screenCanvas = &object.AddComponent<engine::Canvas>();
        auto& scaler = object.AddComponent<engine::CanvasScaler>();
        scaler.SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1920.0f, 1080.0f});
        canvasObject = &object;
        table->PlayerSide = 0;
        table->PlayerTurnID.SetValue(kMe);
    }
    ~NoticeGoldenTest() override { engine::TextServices::SetMetrics(nullptr); }

    baize::testing::GoldenComparison Shoot(const std::string& golden) {
        screenCanvas->Refresh();
        engine::DrawList list;
        drawer.Draw(root.engine.GetScene(), list, kWidth, kHeight);
        engine::OffscreenRenderer renderer(kWidth, kHeight, &text, folder.string());
        renderer.Render(list);
        return baize::testing::CompareWithGolden(renderer, golden);
    }

    std::filesystem::path folder = std::filesystem::path(BAIZE_SOURCE_DIR) / "resources";
    // The order of these three matters: metrics is built from fontLibrary and text from metrics,
    // and C++ builds members from top to bottom.
    engine::FontLibrary fontLibrary;
    engine::TextMetrics metrics{fontLibrary};
    engine::TextRasterizer text{metrics};
    engine::SceneDrawer drawer;
    engine::Canvas* screenCanvas = nullptr;
    engine::SceneObject* canvasObject = nullptr;
};

TEST_F(NoticeGoldenTest, TheSnookerPromptWithItsCountDownMatchesTheGoldenImage) {
    auto& panelRoot = NoticeTemplates::AddNotificationPanel(*canvasObject, root.engine.Templates());
    controller = panelRoot.GetComponent<OnTableNotificationsController>();
    panelView = panelRoot.GetComponent<OnTableNotificationsView>();
    Frames(5.0);
    auto data = std::make_shared<SnookerFaulSignalData>();
    data->FreeBall = false;
    data->RepeatShotLocked = false;
    data->EventID = 77;
    // With no free ball and the repeat not locked, Repeat is the button that counts down.
    Get<SnookerFaulSignal>()->Dispatch(data, 1);
    // Slid in, flipped, moved up, and two seconds into the count-down.
    Frames(3.5);
    const auto golden = Shoot("tests/table/notices/golden/snooker_prompt.png");
    if (golden.updated) {
        GTEST_SKIP() << "golden image written";
    }
    ASSERT_TRUE(golden.error.empty()) << golden.error;
    // Up to 40 of the 518,400 pixels (960 x 540) may differ; 41 fail the test.
    EXPECT_LE(golden.badPixels, 40) << "pixels off the golden image";
}

TEST_F(NoticeGoldenTest, TheEightBallBarsMidGameMatchTheGoldenImage) {
    // Placed as the online scene places them, built in a template as it builds them.
    auto& bars = root.engine.Templates().Register("Test/Bars", [](engine::SceneObject& r) {
        auto& layout = r.AddRectLayout();
        layout.anchorMin = {0.0f, 0.0f};
        layout.anchorMax = {1.0f, 1.0f};
        layout.sizeDelta = {0.0f, 0.0f};
        auto& mine = OpponentContent::AddBallsLeftBar(r, true);
        // Both anchors lie on one corner, which pins the bar there; 230 units in from the side are
        // 115 pixels in the half-size image.
        mine.Layout().anchorMin = mine.Layout().anchorMax = {0.0f, 1.0f};
        mine.Layout().pivot = {0.0f, 1.0f};
        mine.Layout().anchoredPosition = {230.0f, -95.0f};
        auto& theirs = OpponentContent::AddBallsLeftBar(r, false);
        theirs.Layout().anchorMin = theirs.Layout().anchorMax = {1.0f, 1.0f};
        theirs.Layout().pivot = {1.0f, 1.0f};
        theirs.Layout().anchoredPosition = {-230.0f, -95.0f};
    });
    root.engine.GetScene().Instantiate(bars, canvasObject);
    Frame();
    // By eight-ball numbering these are two solids and three stripes, which leaves five and four
    // of the seven in each group.
    for (int id : {2, 5, 11, 12, 14}) {
        root.physics->At(id).underTable = true;
    }
    table->SetPlayerBalls(EBallType::BALL_TYPE_FULL);
    table->SetOpponentBalls(EBallType::BALL_TYPE_HALF);
    Frame();
    const auto golden = Shoot("tests/table/notices/golden/eight_ball_bars.png");
    if (golden.updated) {
        GTEST_SKIP() << "golden image written";
    }
    ASSERT_TRUE(golden.error.empty()) << golden.error;
    EXPECT_LE(golden.badPixels, 40) << "pixels off the golden image";
}

}  // namespace
}  // namespace baize::table::testing
