#include <gtest/gtest.h>

#include <memory>

#include "common/spawn/SceneObjectHelper.h"
#include "core/models/AchievementsConfigModel.h"
#include "core/models/PendingAchievementsModel.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/app/Application.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/world/Camera.h"
#include "shell/ShellFixture.h"
#include "shell/windows/WindowContentVO.h"
#include "support/GoldenImage.h"
#include "table/achievements/AchievementNotificationTemplates.h"

namespace baize::table {
namespace {

TEST(AchievementNoticeScreenshotTest, TwoAchievementsMatchTheGoldenImage) {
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
                         "IDS_OK=OK\nIDS_SHARE=Share\nIDS_CONGRATULATIONS=Congratulations!\n"
                         "IDS_ACHIEVEMENT_1_0_TITLE=First break\n"
                         "IDS_ACHIEVEMENT_1_0_COLLECTED=You made your first break\n"
                         "IDS_ACHIEVEMENT_2_1_TITLE=Century II\n"
                         "IDS_ACHIEVEMENT_2_1_COLLECTED=Two century breaks made\n");
    root.Get<shell::IVocabularyService>()->Initialize("en_US");
    auto& injector = root.context.GetInjector();
    auto pending = std::make_shared<core::PendingAchievementsModel>();
    pending->Add(core::GameTypes::Snooker, core::AchievementModel(1, 1, 0));
    pending->Add(core::GameTypes::Snooker, core::AchievementModel(2, 2, 0));
    injector.BindValue<core::PendingAchievementsModel>(pending, inject::Scope::CrossContext);
    auto state = std::make_shared<core::AppStateModel>();
    if (injector.HasBinding<core::AppStateModel>()) {
        state = injector.Get<core::AppStateModel>();
    } else {
        injector.BindValue<core::AppStateModel>(state, inject::Scope::CrossContext);
    }
    state->SetCurrentGame(core::GameTypes::Snooker);
    injector.BindSingleton<core::AchievementsConfigModel>(inject::Scope::CrossContext);
    AchievementNotificationTemplates::Register(engine.Templates());

    auto& backdrop = engine.GetScene().CreateObject("Backdrop").AddComponent<engine::Camera>();
    backdrop.SetBackgroundColor(engine::Color::FromRgba8(32, 110, 64));
    auto& object = common::SceneObjectHelper::InstantiateWithSubTemplates(
        *engine.Templates().Find(AchievementNotificationTemplates::kWindow), injector);
    root.Get<core::ShowWindowSignal>()->Dispatch(
        std::make_shared<shell::WindowContentVO>(object, true, shell::Window::OTHER, true));
    // The cards are in, the missing pictures replaced by their backups.
    for (int frame = 0; frame < 90; ++frame) {
        app.RunFrame(1.0 / 60.0);
    }

    const auto golden = baize::testing::CompareWithGolden(
        *app.Offscreen(), "tests/table/achievements/golden/two_achievements.png");
    if (golden.updated) {
        GTEST_SKIP() << "golden image written";
    }
    ASSERT_TRUE(golden.error.empty()) << golden.error;
    EXPECT_LE(golden.badPixels, 24) << "pixels off the golden image";
}

}  // namespace
}  // namespace baize::table
