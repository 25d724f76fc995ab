/*
 * Renders the notice for two granted achievements over a plain backdrop and compares the frame
 * with a stored image. Texts, pending achievements and the current game are all in place before
 * the window is instantiated, because it is filled from them; it is then shown through the
 * ordinary window signal.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/spawn/SceneObjectHelper.h"
#include "core/models/AchievementsConfigModel.h"
#include "core/models/PendingAchievementsModel.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "shell/ShellFixture.h"
#include "shell/ShellScreenshot.h"
#include "shell/windows/WindowContentVO.h"
#include "table/achievements/AchievementNotificationTemplates.h"

namespace baize::table {
namespace {

TEST(AchievementNoticeScreenshotTest, TwoAchievementsMatchTheGoldenImage) {
    shell::ShellScreenshot shot;
    engine::Engine& engine = shot.engine;
    shell::ShellRoot& root = shot.root;
    shot.SetTexts(
        "IDS_OK=OK\nIDS_SHARE=Share\nIDS_CONGRATULATIONS=Congratulations!\n"
        "IDS_ACHIEVEMENT_1_0_TITLE=First break\n"
        "IDS_ACHIEVEMENT_1_0_COLLECTED=You made your first break\n"
        "IDS_ACHIEVEMENT_2_1_TITLE=Century II\n"
        "IDS_ACHIEVEMENT_2_1_COLLECTED=Two century breaks made\n");
    auto& injector = root.context.GetInjector();
    auto pending = std::make_shared<core::PendingAchievementsModel>();
    // The second number is the granted level, counted from 1, while text keys count from 0: level
    // 1 of achievement 1 reads IDS_ACHIEVEMENT_1_0, level 2 of achievement 2 reads
    // IDS_ACHIEVEMENT_2_1.
    pending->Add(core::GameTypes::Snooker, core::AchievementModel(1, 1, 0));
    pending->Add(core::GameTypes::Snooker, core::AchievementModel(2, 2, 0));
    injector.BindValue<core::PendingAchievementsModel>(pending, inject::Scope::CrossContext);
    auto state = std::make_shared<core::AppStateModel>();
    // Reuses a state that is already bound, so the game set below lands in the instance the window
    // receives.
    if (injector.HasBinding<core::AppStateModel>()) {
        state = injector.Get<core::AppStateModel>();
    } else {
        injector.BindValue<core::AppStateModel>(state, inject::Scope::CrossContext);
    }
    state->SetCurrentGame(core::GameTypes::Snooker);
    injector.BindSingleton<core::AchievementsConfigModel>(inject::Scope::CrossContext);
    AchievementNotificationTemplates::Register(engine.Templates());

    shot.AddBackdrop(engine::Color::FromRgba8(32, 110, 64));
    auto& object = common::SceneObjectHelper::InstantiateWithSubTemplates(
        *engine.Templates().Find(AchievementNotificationTemplates::kWindow), injector);
    root.Get<core::ShowWindowSignal>()->Dispatch(
        std::make_shared<shell::WindowContentVO>(object, true, shell::Window::OTHER, true));
    // The cards are in, the missing pictures replaced by their backups.
    shot.RunFrames(90);

    shot.ExpectGolden("tests/table/achievements/golden/two_achievements.png");
}

}  // namespace
}  // namespace baize::table
