/*
 * Renders the shared shell components, and then an advert placeholder, into offscreen images and
 * compares both with stored pictures. The fixture picks headless software rendering, sets the
 * screen size, binds the repository for the source tree's resources and installs text metrics.
 * BuildScene places the objects, a frame lets the components do their first work, and Shoot draws
 * the scene as it stands. The advert is shot later on the same engine, so the second picture
 * depends on the time run in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ComponentFixture.h"
#include "common/ui/AvatarRawImage.h"
#include "core/assets/BilliardsAssetManager.h"
#include "core/assets/ResourcesRepository.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/SdlRuntime.h"
#include "engine/text/TextRasterizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/world/Screen.h"
#include "platform/ads/DesktopAdMediation.h"
#include "shell/components/CounterValueChanger.h"
#include "shell/components/DefaultAvatarSetter.h"
#include "shell/components/DonutImage.h"
#include "shell/components/FlagImageController.h"
#include "shell/components/ProgressController.h"
#include "shell/components/WaitingButtonController.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "support/GoldenImage.h"

namespace baize::shell {
namespace {

// The screen, the background and the renderer share this size, so changing it changes both golden
// images.
constexpr int kWidth = 320;
constexpr int kHeight = 200;

class GoldenSceneTest : public ComponentFixture {
protected:
    // GoogleTest runs this once before it constructs the first fixture object, so the drivers are
    // chosen before the font and drawing members exist.
    static void SetUpTestSuite() {
        engine::SdlRuntime::UseHeadlessDrivers();
        engine::SdlRuntime::UseSoftwareRendering();
    }
    GoldenSceneTest() {
        engine::Screen::Set(kWidth, kHeight);
        // Set names the folder that Init then works with, so the two calls keep this order.
        resources->Set(nullptr, folder);
        resources->Init();
        context.GetInjector().BindValue<core::ResourcesRepository>(resources,
                                                                   inject::Scope::CrossContext);
        context.GetInjector().BindValue<core::BilliardsAssetManager>(
            std::make_shared<core::BilliardsAssetManager>(), inject::Scope::CrossContext);
        engine::TextServices::SetMetrics(&metrics);
    }
    // TextServices was given a pointer to a member. This body runs before the members are
    // destroyed, so the pointer is cleared while metrics is still alive.
    ~GoldenSceneTest() override { engine::TextServices::SetMetrics(nullptr); }

    // Lower-left corner (x, y) in the canvas, size w x h.
    engine::SceneObject& At(const std::string& name, float x, float y, float w, float h,
                            engine::SceneObject* parent = nullptr) {
        auto& o = Rect(name, w, h, parent);
        auto& l = o.Layout();
        // With anchors and pivot at the lower-left corner, anchoredPosition is the distance
        // between the two corners and not between centres.
        l.anchorMin = l.anchorMax = l.pivot = {0, 0};
        l.anchoredPosition = {x, y};
        return o;
    }
    engine::Text& Label(engine::SceneObject& o, int size) {
        auto& text = o.AddComponent<engine::Text>();
        text.SetFontSize(size);
        text.SetColor(engine::Color::White());
        text.SetAlignment(engine::TextAnchor::MiddleCenter);
        return text;
    }
    void BuildScene() {
        At("Background", 0, 0, kWidth, kHeight)
            .AddComponent<engine::Image>()
            .SetColor(engine::Color::FromRgba8(16, 70, 44));

        // A framed avatar: the frame's hole shows the picture behind it.
        auto& avatar = At("Avatar", 24, 60, 100, 100);
        avatar.AddComponent<common::AvatarRawImage>();
        avatar.AddComponent<DefaultAvatarSetter>();
        // The pivot moves to the centre on the next line, so (50, 50) puts the frame's centre in
        // the middle of the 100 x 100 avatar.
        auto& frameObject = At("Frame", 50, 50, 100, 100, &avatar);
        frameObject.Layout().pivot = {0.5f, 0.5f};  // the frame is made about its centre
        auto& frame = frameObject.AddComponent<DonutImage>();
        frame.SetSprite(engine::ProceduralSprites::kButton);

        auto& counter = At("Counter", 140, 130, 160, 30);
        Label(counter, 22);
        // Set at once, so no count is running when the picture is taken.
        counter.AddComponent<CounterValueChanger>().SetValueImmediatelly(1250000);

        auto& poland = At("FlagPL", 150, 80, 60, 40);
        poland.AddComponent<engine::Image>();
        poland.AddComponent<FlagImageController>().SetFlag("PL");
        auto& britain = At("FlagGB", 230, 80, 60, 40);
        britain.AddComponent<engine::Image>();
        britain.AddComponent<FlagImageController>().SetFlag("GB");

        auto& track = At("Progress", 24, 30, 272, 14);
        track.AddComponent<engine::Image>().SetColor(engine::Color::FromRgba8(30, 30, 30));
        // The fill is as large as its track; being of the Filled type, it can show a part of
        // itself without being resized.
        auto& fill = At("Fill", 0, 0, 272, 14, &track).AddComponent<engine::Image>();
        fill.SetColor(engine::Color::FromRgba8(250, 200, 40));
        fill.SetType(engine::Image::Type::Filled);
        auto& progress = track.AddComponent<ProgressController>();
        progress.ProgressBarImage = engine::Ref<engine::Image>(fill);
        progress.SetValue(0.6f);

        auto& button = At("Continue", 150, 50, 150, 26);
        auto& plate = button.AddComponent<engine::Image>();
        plate.SetSprite(engine::ProceduralSprites::kButton);
        plate.SetType(engine::Image::Type::Sliced);
        // Two borders of 12 take 24 of the plate's height of 26, which leaves 2 for the stretched
        // middle.
        plate.SetSliceBorder({12, 12, 12, 12});
        button.AddComponent<engine::Button>().SetTargetGraphic(&plate);
        auto& caption = At("Label", 0, 0, 150, 26, &button);
        Label(caption, 16);
        caption.AddComponent<VocabularyTextSetter>().SetIDS("IDS_SKIP");
        // The caption counts down, so the picture depends on how much time has run before the
        // shot.
        button.AddComponent<WaitingButtonController>().WaitingTime = 3.0f;
    }
    // Draws the scene's current state and advances no time; the caller has to run a frame first
    // for changes to take effect.
    testing::GoldenComparison Shoot(const std::string& golden) {
        engine::DrawList list;
        drawer.Draw(engine.GetScene(), list, kWidth, kHeight);
        engine::OffscreenRenderer renderer(kWidth, kHeight, &text, folder.string());
        renderer.Render(list);
        return testing::CompareWithGolden(renderer, golden);
    }

    // Built from the source directory, so the test does not depend on the directory it is started
    // from.
    std::filesystem::path folder = std::filesystem::path(BAIZE_SOURCE_DIR) / "resources";
    std::shared_ptr<core::ResourcesRepository> resources =
        std::make_shared<core::ResourcesRepository>();
    // The metrics refer to the library and the rasterizer to the metrics, so this order of
    // declaration has to stay.
    engine::FontLibrary fontLibrary;
    engine::TextMetrics metrics{fontLibrary};
    engine::TextRasterizer text{metrics};
    engine::SceneDrawer drawer;
};

TEST_F(GoldenSceneTest, SharedComponentsAndTheAdPlaceholderMatchTheirGoldenImages) {
    BuildScene();
    driver.RunFrame();
    const auto components = Shoot("tests/shell/components/golden/shared_components.png");

    platform::DesktopAdMediation mediation(engine);
    auto ad = mediation.CreateRewardedAd("baizeplaceholder");
    ad->LoadAd();
    // Runs 0.1 s past the loading time, so the advert is ready when ShowAd is called.
    driver.RunFor(platform::DesktopRewardedAd::kLoadSeconds + 0.1);
    ad->ShowAd("RetentionBonus");
    driver.RunFrame();
    const auto placeholder = Shoot("tests/shell/components/golden/ad_placeholder.png");

    // A picture that has just been written has nothing older to be compared with, so the test
    // reports a skip instead of a pass. GTEST_SKIP also returns here.
    if (components.updated || placeholder.updated) {
        GTEST_SKIP() << "golden images written";
    }
    // The error is checked first, as a pixel count says nothing if the comparison itself failed.
    // Up to 40 of the 64000 pixels may differ.
    ASSERT_TRUE(components.error.empty()) << components.error;
    EXPECT_LE(components.badPixels, 40);
    ASSERT_TRUE(placeholder.error.empty()) << placeholder.error;
    EXPECT_LE(placeholder.badPixels, 40);
}

}  // namespace
}  // namespace baize::shell
