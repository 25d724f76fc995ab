#include <gtest/gtest.h>

#include <memory>

#include "common/spawn/SceneObjectHelper.h"
#include "core/signals/WindowSignals.h"
#include "engine/app/Application.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/world/Camera.h"
#include "lobby/bonus/BonusTemplates.h"
#include "lobby/bonus/BonusWindowController.h"
#include "shell/ShellFixture.h"
#include "shell/windows/WindowContentVO.h"
#include "support/GoldenImage.h"

namespace baize::lobby {
namespace {

TEST(BonusWindowScreenshotTest, TheWarmupAwardMatchesTheGoldenImage) {
    engine::ApplicationOptions options;
    options.display = engine::ApplicationOptions::Display::Offscreen;
    options.width = 960;
    options.height = 540;
    options.artDir = "";
    options.http = false;
    engine::Application app(options);
    engine::Engine& engine = app.GetEngine();
    shell::ShellRoot root(engine);
    root.assets->AddText("Languages/vocabulary_en_us",
                         "IDS_WARMUP_BONUS_TITLE=Warm-up bonus\n"
                         "IDS_KEEP_ON_PLAYING=Keep on playing!\nIDS_COLLECT=Collect\n");
    root.Get<shell::IVocabularyService>()->Initialize("en_US");
    BonusTemplates::Register(engine.Templates());

    auto& backdrop = engine.GetScene().CreateObject("Backdrop").AddComponent<engine::Camera>();
    backdrop.SetBackgroundColor(engine::Color::FromRgba8(32, 110, 64));

    auto& object = common::SceneObjectHelper::InstantiateWithSubTemplates(
        *engine.Templates().Find(BonusTemplates::kBonusWindow), root.context.GetInjector());
    auto* window = object.GetComponent<BonusWindowController>();
    window->SetAwardValue("2,500");
    window->SetTitleIds("IDS_WARMUP_BONUS_TITLE");
    window->SetDescriptionIds("IDS_KEEP_ON_PLAYING");
    window->SetUseGoldCurrency(false);
    root.Get<core::ShowWindowSignal>()->Dispatch(
        std::make_shared<shell::WindowContentVO>(object, true, shell::Window::OTHER, true));
    for (int frame = 0; frame < 20; ++frame) {
        app.RunFrame(1.0 / 60.0);
    }

    const auto golden = baize::testing::CompareWithGolden(
        *app.Offscreen(), "tests/lobby/screen/golden/bonus_window.png");
    if (golden.updated) {
        GTEST_SKIP() << "golden image written";
    }
    ASSERT_TRUE(golden.error.empty()) << golden.error;
    EXPECT_LE(golden.badPixels, 24) << "pixels off the golden image";
}

}  // namespace
}  // namespace baize::lobby
