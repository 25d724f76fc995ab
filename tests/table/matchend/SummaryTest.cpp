/*
 * Follows the end of a match from the prepare signal to the result screen. A tournament opens the
 * screen at once; other matches wait out a short hold, show pending achievements of the current
 * game, and then open the screen together with a warmup bonus that is due. Listeners write each
 * signal into one shared log, so its order is the order of the steps, and Frames moves the time
 * on. Window tests register an empty template first, because without one the commands open
 * nothing.
 */
#include <string>
#include <vector>

#include "core/models/AchievementModel.h"
#include "core/models/MatchTypes.h"
#include "core/models/TableConnectionModel.h"
#include "table/matchend/MatchEndFixture.h"

namespace baize::table::testing {
namespace {

class SummaryTest : public MatchEndFixture {
protected:
    SummaryTest() {
        // Achievements are filed by game, so the tests that add them under Billiard8 depend on
        // this being the current game.
        root.Injector().Get<core::AppStateModel>()->SetCurrentGame(core::GameTypes::Billiard8);
        auto& r = root.Injector();
        connections +=
            Get<ShowResultsScreenSignal>()->AddListener([this] { log.push_back("screen"); });
        connections +=
            r.Get<core::ShowWarmupBonusSignal>()->AddListener([this] { log.push_back("warmup"); });
        connections +=
            r.Get<core::GetSpecialOfferSignal>()->AddListener([this] { log.push_back("offer"); });
    }

    void Prepare() { Get<PrepareEndGameSummarySignal>()->Dispatch(); }

    // Written by the listeners and therefore declared before their connections, which are
    // destroyed first.
    std::vector<std::string> log;
    engine::ConnectionSet connections;
};

TEST_F(SummaryTest, ACupOpensTheScreenAtOnceWithoutAchievementsOrWarmup) {
    root.connection->MatchType = core::MatchTypes::Tournament;
    extras->ShouldShowWarmupBonus = true;
    achievements->Add(core::GameTypes::Billiard8, core::AchievementModel(3, 1, 0));
    // No frames run before the checks, so the screen signal must come within this dispatch. The
    // bonus and the achievement are both pending on purpose: a cup leaves them unused.
    Prepare();
    EXPECT_EQ(log, std::vector<std::string>{"screen"});
    EXPECT_TRUE(extras->ShouldShowWarmupBonus);
    EXPECT_FALSE(achievements->AchievementsChecked);
}

TEST_F(SummaryTest, OtherwiseTheScreenAndTheWarmupFollowAfterTheHold) {
    extras->ShouldShowWarmupBonus = true;
    Prepare();
    // The hold ends somewhere between 0.3 and 0.4 seconds: nothing is logged after the first
    // stretch, and both signals are there after 0.1 more.
    Frames(0.3);
    EXPECT_TRUE(log.empty());
    Frames(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"screen", "warmup"}));
    EXPECT_FALSE(extras->ShouldShowWarmupBonus);

    log.clear();
    // The bonus flag was cleared when the bonus was shown, so a second summary brings the screen
    // alone.
    Prepare();
    Frames(0.4);
    EXPECT_EQ(log, std::vector<std::string>{"screen"});
}

TEST_F(SummaryTest, PendingAchievementsComeOnceBeforeTheScreen) {
    // No window template here: the achievements command goes straight on, and says so.
    achievements->Add(core::GameTypes::Billiard8, core::AchievementModel(3, 1, 0));
    int shown = 0;
    // The listener is handed the continuation but only counts; the screen follows because the
    // command itself goes on.
    auto c = Get<ShowPendingAchievementsScreenSignal>()->AddListener(
        [&](const std::function<void()>&) { ++shown; });
    Prepare();
    Frames(0.4);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(achievements->AchievementsChecked);
    EXPECT_EQ(log, std::vector<std::string>{"screen"});

    log.clear();
    // The achievements are marked as checked by now, so this summary passes them by and the count
    // stays at 1.
    Prepare();
    Frames(0.4);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(log, std::vector<std::string>{"screen"});
}

TEST_F(SummaryTest, AchievementsOfAnotherGameAreNotShown) {
    achievements->Add(core::GameTypes::Snooker, core::AchievementModel(3, 1, 0));
    Prepare();
    Frames(0.4);
    EXPECT_FALSE(achievements->AchievementsChecked);
    EXPECT_EQ(log, std::vector<std::string>{"screen"});
}

TEST_F(SummaryTest, TheAchievementsWindowHoldsTheScreenUntilItCloses) {
    // With a template registered, a real window opens, and the continuation waits for it instead
    // of running straight away.
    root.engine.Templates().Register(ShowPendingAchievementsScreenCommand::kTemplate,
                                     [](engine::SceneObject&) {});
    achievements->Add(core::GameTypes::Billiard8, core::AchievementModel(3, 1, 0));
    Prepare();
    Frames(0.4);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->Type(), shell::Window::OTHER);
    EXPECT_TRUE(opened[0]->Destroyable());
    EXPECT_TRUE(log.empty());
    // Destroying the window's object is what counts as closing it; the screen signal follows from
    // that and not from time passing.
    root.engine.GetScene().Destroy(*opened[0]->SceneObject());
    Frames(0.1);
    EXPECT_EQ(log, std::vector<std::string>{"screen"});
}

TEST_F(SummaryTest, ATableEndingDuringTheHoldReleasesTheCommand) {
    Prepare();
    Frames(0.1);
    // The hold runs as a tween. The check at the end only asks for fewer tweens than now, so
    // others may still be active.
    const int running = root.engine.Tweens().ActiveTweens();
    EXPECT_GE(running, 1);
    root.engine.GetScene().Destroy(view->Object());
    // Well past the end of the hold, so an empty log means the screen was dropped and not merely
    // late.
    Frames(0.5);
    EXPECT_TRUE(log.empty());
    EXPECT_LT(root.engine.Tweens().ActiveTweens(), running);
}

TEST_F(SummaryTest, TheResultScreenOpensUnderTheTableConnectionAndIsOnlyHidden) {
    root.engine.Templates().Register(ShowResultsScreenCommand::kTemplate,
                                     [](engine::SceneObject&) {});
    // The parent is found by name, so it has to exist before the screen is dispatched.
    auto& holder = root.engine.GetScene().CreateObject(ShowResultsScreenCommand::kParent);
    connections += Get<HideConcedeSignal>()->AddListener([this] { log.push_back("hide"); });
    Get<ShowResultsScreenSignal>()->Dispatch();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->Type(), shell::Window::RESULT_SCREEN);
    EXPECT_TRUE(opened[0]->IsFullScreen());
    EXPECT_FALSE(opened[0]->Destroyable());
    EXPECT_EQ(opened[0]->SceneObject()->Parent(), &holder);
    // The offer is requested only once the window has opened, which is why the tests without a
    // template never log it.
    EXPECT_EQ(log, (std::vector<std::string>{"screen", "hide", "offer"}));
}

}  // namespace
}  // namespace baize::table::testing
