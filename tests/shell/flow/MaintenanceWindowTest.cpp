/*
 * Builds the maintenance window from its template, counts it down and compares the drawing with a
 * stored image. The fixture supplies the title text, assets, a font service, the registered
 * templates and the text metrics. The test reads the texts and the bar from the scene, then passes
 * the scene through a draw list to an offscreen renderer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/render/DrawList.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlRuntime.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextMetrics.h"
#include "engine/text/TextRasterizer.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/Screen.h"
#include "inject/Context.h"
#include "shell/FixedVocabulary.h"
#include "shell/flow/FlowTemplates.h"
#include "shell/flow/MaintenanceWaitingController.h"
#include "shell/localization/FontFallbackService.h"
#include "shell/localization/MemoryAssets.h"
#include "support/GoldenImage.h"

namespace baize::shell {
namespace {

// The screen, the drawer and the renderer share this size, so changing it also changes the picture
// that is compared with the stored image.
constexpr int kWidth = 960;
constexpr int kHeight = 540;

class MaintenanceWindowTest : public ::testing::Test {
protected:
    // GoogleTest runs this once before the suite's first fixture is constructed, so the drivers
    // and the rendering mode are chosen before its engine and renderer exist.
    static void SetUpTestSuite() {
        engine::SdlRuntime::UseHeadlessDrivers();
        engine::SdlRuntime::UseSoftwareRendering();
    }
    MaintenanceWindowTest() {
        engine::Screen::Set(kWidth, kHeight);
        context.Start();
        auto& in = context.GetInjector();
        vocabulary->texts = {{FlowTemplates::kMaintenanceTitle, "Servers under maintenance"}};
        in.BindValue<IVocabularyService>(vocabulary);
        in.BindValue<core::IAssetsRepository>(std::make_shared<testing::MemoryAssets>());
        in.BindSingleton<FontFallbackService>();
        FlowTemplates::Register(engine.Templates());
        // Only the address is handed over, so the destructor clears it before metrics is
        // destroyed.
        engine::TextServices::SetMetrics(&metrics);
    }
    ~MaintenanceWindowTest() override {
        engine.GetScene().DestroyAll();
        engine::TextServices::SetMetrics(nullptr);
    }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine, 1.0 / 60.0};
    inject::Context context;
    std::shared_ptr<FixedVocabulary> vocabulary = std::make_shared<FixedVocabulary>();
    // Declared before metrics, whose constructor takes it.
    engine::FontLibrary fonts;
    engine::TextMetrics metrics{fonts};
};

// One frame takes 1/60 second off the 3725, which gives 01:02:04 and a bar of about 0.9999955,
// within the tolerance of a full one.
TEST_F(MaintenanceWindowTest, ShowsTheClockAndTheBarOfTheWaitLeft) {
    engine::SceneObject& window =
        engine.GetScene().Instantiate(*engine.Templates().Find(FlowTemplates::kCheckMaintenance));
    auto* clock = window.GetComponent<MaintenanceWaitingController>();
    ASSERT_NE(clock, nullptr);
    clock->SetLeftTime(3725.0f, nullptr);
    driver.RunFrame();
    EXPECT_EQ(window.FindChild("TimeLeft")->GetComponent<engine::Text>()->GetText(), "01:02:04");
    EXPECT_EQ(window.FindChild("Title")->GetComponent<engine::Text>()->GetText(),
              "Servers under maintenance");
    EXPECT_NEAR(window.FindChild("Slider")->GetComponent<engine::Slider>()->Value(), 1.0f, 1e-4f);

    engine::TextRasterizer text(metrics);
    engine::SceneDrawer drawer;
    engine::DrawList list;
    drawer.Draw(engine.GetScene(), list, kWidth, kHeight);
    engine::OffscreenRenderer renderer(kWidth, kHeight, &text, "");
    renderer.Render(list);
    const auto golden =
        baize::testing::CompareWithGolden(renderer, "tests/shell/flow/golden/maintenance.png");
    // GTEST_SKIP returns from the test, so on a run that writes the image the second part with the
    // shorter wait is not checked either.
    if (golden.updated) {
        GTEST_SKIP() << "golden image written";
    }
    ASSERT_TRUE(golden.error.empty()) << golden.error;
    // Of the 518400 pixels 40 may be off, which is less than 0.01 percent.
    EXPECT_LE(golden.badPixels, 40) << "pixels off the golden image";

    // Two thirds of the wait left: the bar is two thirds full.
    clock->secLeft = 3725.0f * 2.0f / 3.0f + 1.0f / 60.0f;
    // This frame takes off the sixtieth added above and leaves 2483.33 seconds, or 41 minutes and
    // 23 seconds. The bar is still measured against the 3725 given to SetLeftTime, because only
    // secLeft was changed.
    driver.RunFrame();
    EXPECT_EQ(window.FindChild("TimeLeft")->GetComponent<engine::Text>()->GetText(), "00:41:23");
    EXPECT_NEAR(window.FindChild("Slider")->GetComponent<engine::Slider>()->Value(), 2.0f / 3.0f,
                1e-4f);
}

}  // namespace
}  // namespace baize::shell
