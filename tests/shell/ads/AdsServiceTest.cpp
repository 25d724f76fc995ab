/*
 * Exercises the rewarded-ad service against a scripted mediation and a headless engine. A test
 * initialises the service, reports the outcome through the mediation, and then either scripts the
 * steps of a show beforehand or fires them by hand. The service answers a show request with a
 * handle that is polled, awaited or asked for its result, and the tests compare that with what the
 * scripted ad recorded. Engine time moves when a test runs frames, which is how the break between
 * ads and the session limits are reached without real waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/routine/Routine.h"
#include "platform/ads/ScriptedAdMediation.h"
#include "shell/ads/AdsBuildSettings.h"
#include "shell/ads/AdsService.h"
#include "shell/ads/RewardedVideoResult.h"
#include "support/LogCapture.h"

namespace baize::shell {
namespace {

using Step = platform::ScriptedRewardedAd::Step;

class AdsServiceTest : public ::testing::Test {
protected:
    AdsServiceTest() {
        ads.Mediation = mediation;
        // The aliasing constructor with an empty owner yields a shared_ptr that points at the
        // fixture's engine without owning it, so releasing it never deletes the member.
        ads.Engine = std::shared_ptr<engine::Engine>(std::shared_ptr<void>(), &engine);
    }

    // Initialised, with a loaded ad.
    platform::ScriptedRewardedAd& Ready() {
        // The order matters: the mediation has no ad until initialisation is reported, so Ad()
        // would still be null if it were read earlier.
        ads.Init(true, "");
        mediation->ReportInitialized();
        auto* ad = mediation->Ad();
        ad->ready = true;
        ad->OnAdLoadedEvent.Invoke(ad->AdUnitId());
        return *ad;
    }
    void Wait(double seconds) {
        driver.Script({seconds});
        driver.RunFrame();
    }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    std::shared_ptr<platform::ScriptedAdMediation> mediation =
        std::make_shared<platform::ScriptedAdMediation>();
    // Declared last and so destroyed first, while the engine it points to without owning still
    // exists.
    AdsService ads;
};

TEST_F(AdsServiceTest, InitGivesConsentFirstThenCreatesAndLoadsTheAdOnSuccess) {
    testing::LogCapture log;
    ads.Init(false, "");
    ASSERT_EQ(mediation->consents, (std::vector<bool>{false}));
    EXPECT_EQ(mediation->consentsBeforeInit, (std::vector<std::size_t>{1}));
    EXPECT_EQ(mediation->applicationKeys,
              (std::vector<std::string>{AdsBuildSettings::MediationApplicationKey()}));
    EXPECT_EQ(mediation->userIds, (std::vector<std::string>{""}));
    EXPECT_EQ(mediation->Ad(), nullptr);
    EXPECT_FALSE(ads.IsAdReady());

    mediation->ReportInitialized();
    ASSERT_NE(mediation->Ad(), nullptr);
    EXPECT_EQ(mediation->Ad()->AdUnitId(), AdsBuildSettings::RewardedVideoAdUnitId());
    EXPECT_EQ(mediation->Ad()->loadCalls, 1);
    mediation->Ad()->OnAdLoadedEvent.Invoke(mediation->Ad()->AdUnitId());
    EXPECT_TRUE(log.Contains("Rewarded ad loaded successfully. AdUnitId: " +
                             AdsBuildSettings::RewardedVideoAdUnitId()));
    mediation->Ad()->OnAdLoadFailedEvent.Invoke(204, "no fill");
    EXPECT_TRUE(log.Contains("Rewarded ad load failed. ErrorCode: 204, ErrorMessage: no fill"));
    EXPECT_EQ(mediation->Ad()->loadCalls, 1);  // no retry after a failed load
}

TEST_F(AdsServiceTest, AGivenAdUnitIdIsUsedAndTheBuildOnesAreWellFormed) {
    ads.Init(true, "abcdefgh12345678");
    mediation->ReportInitialized();
    EXPECT_EQ(mediation->Ad()->AdUnitId(), "abcdefgh12345678");
    EXPECT_EQ(AdsBuildSettings::RewardedVideoAdUnitId().size(), 16u);
    EXPECT_EQ(AdsBuildSettings::MediationApplicationKey().size(), 9u);
}

TEST_F(AdsServiceTest, AFailedInitialisationLeavesNothingToShowForTheRun) {
    testing::LogCapture log;
    ads.Init(true, "");
    mediation->ReportInitializationFailed("bad key");
    EXPECT_TRUE(log.Contains("bad key"));
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_FALSE(ads.IsAdReady());
    // The refusal comes back as a finished handle with an empty result, not as an exception or a
    // handle that stays pending, so a waiting caller is released at once.
    auto shown = ads.ShowRewardedVideo("RetentionBonus");
    ASSERT_TRUE(shown->IsDone());
    EXPECT_FALSE(shown->Result().has_value());
    EXPECT_TRUE(log.Contains("Cannot show rewarded video: SDK not initialized yet"));
    EXPECT_EQ(mediation->Ad(), nullptr);
}

TEST_F(AdsServiceTest, WhatThePlayerDidDecidesTheResult) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* status;
        bool clicked;
    };
    // A close ends the session, and what came before it picks the status: no reward gives
    // partial_showed, a reward gives showed, and a display failure gives failed. A click changes
    // the AdClicked flag but not the status.
    const std::vector<Case> cases = {
        {"closed before the reward", {Step::Displayed, Step::Closed}, "partial_showed", false},
        {"watched to the reward", {Step::Displayed, Step::Rewarded, Step::Closed}, "showed", false},
        {"clicked, then rewarded",
         {Step::Displayed, Step::Clicked, Step::Rewarded, Step::Closed},
         "showed",
         true},
        {"display failure, then closed", {Step::DisplayFailed, Step::Closed}, "failed", false},
    };
    auto& ad = Ready();
    for (const auto& c : cases) {
        // The scripted steps are played during the show call itself, which is why the handle is
        // done without running a frame.
        ad.ScriptShow(c.steps);
        auto shown = ads.ShowRewardedVideo("SpecialOffer");
        ASSERT_TRUE(shown->IsDone()) << c.what;
        ASSERT_TRUE(shown->Result().has_value()) << c.what;
        EXPECT_EQ(shown->Result()->GetStatus(), c.status) << c.what;
        EXPECT_EQ(shown->Result()->AdClicked, c.clicked) << c.what;
        EXPECT_NEAR(static_cast<double>(shown->Result()->ShowTimestamp),
                    static_cast<double>(RewardedVideoResult::UnixNow()), 2.0)
            << c.what;
    }
    EXPECT_EQ(ad.shownPlacements.size(), cases.size());
    EXPECT_EQ(ad.shownPlacements.back(), "SpecialOffer");
    // With four cases this is 5: the load made on initialisation plus one after each session, the
    // failed one included.
    EXPECT_EQ(ad.loadCalls, 1 + static_cast<int>(cases.size()));  // reloaded after each close
}

TEST_F(AdsServiceTest, TheResultCanBeAwaitedFromAFrameRoutine) {
    auto& ad = Ready();
    std::optional<std::string> status;
    // The lambda's captures live in the closure and not in the coroutine frame, so the closure is
    // kept in a named local that outlasts the routine's last resumption.
    auto routine = [&]() -> engine::Routine {
        auto shown = ads.ShowRewardedVideo("RetentionBonus");
        co_await shown;
        status = shown->Result() ? shown->Result()->GetStatus() : "none";
    };
    engine.Routines().Start(routine());
    driver.RunFrames(3);
    EXPECT_FALSE(status.has_value());  // the ad is still on screen
    ad.Run(Step::Displayed);
    ad.Run(Step::Rewarded);
    ad.Run(Step::Closed);
    // The waiting routine gets its turn in a frame, so one is run after the close before the
    // status is read.
    driver.RunFrame();
    EXPECT_EQ(status, "showed");
}

TEST_F(AdsServiceTest, WithoutALoadedAdNothingShowsAndALoadStarts) {
    testing::LogCapture log;
    auto& ad = Ready();
    ad.ready = false;
    EXPECT_FALSE(ads.IsAdReady());
    auto shown = ads.ShowRewardedVideo("RetentionBonus");
    ASSERT_TRUE(shown->IsDone());
    EXPECT_FALSE(shown->Result().has_value());
    EXPECT_EQ(ad.loadCalls, 2);
    EXPECT_TRUE(ad.shownPlacements.empty());
    EXPECT_TRUE(log.Contains("Cannot show rewarded video: Ad not ready. Attempting to load..."));
}

TEST_F(AdsServiceTest, TheBreakHoldsForTenMinutesAfterAShownAdButNotAfterAFailedOne) {
    auto& ad = Ready();
    ad.ScriptShow({Step::DisplayFailed, Step::Closed});
    ads.ShowRewardedVideo("SpecialOffer");
    EXPECT_TRUE(ads.IsAdReady());  // a failed display does not count

    Wait(30.0);
    ad.ScriptShow({Step::Displayed, Step::Closed});
    ads.ShowRewardedVideo("SpecialOffer");
    EXPECT_FLOAT_EQ(ads.LastShowTime, 30.0f);
    EXPECT_FALSE(ads.IsAdReady());
    // The ad was shown at 30 s: this wait ends at 629, 599 s later and still inside the 600 s
    // break, and the next one ends at 631, 601 s later and past it.
    Wait(599.0);
    EXPECT_FALSE(ads.IsAdReady());
    Wait(2.0);
    EXPECT_TRUE(ads.IsAdReady());
}

TEST_F(AdsServiceTest, ASessionThatIsNeverClosedEndsAsFailed) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        double stillOpenAt;
        // Further seconds after stillOpenAt, not a time from the start: 0.9 + 0.2 puts the first
        // limit between 0.9 and 1.1 s, and 119 + 1.5 puts the second between 119 and 120.5 s.
        double doneBy;
    };
    const std::vector<Case> cases = {
        {"display failure without a close", {Step::DisplayFailed}, 0.9, 0.2},
        {"shown but never closed", {Step::Displayed}, 119.0, 1.5},
    };
    auto& ad = Ready();
    for (const auto& c : cases) {
        ad.ScriptShow(c.steps);
        auto shown = ads.ShowRewardedVideo("RetentionBonus");
        Wait(c.stillOpenAt);
        EXPECT_FALSE(shown->IsDone()) << c.what;
        Wait(c.doneBy);
        ASSERT_TRUE(shown->IsDone()) << c.what;
        ASSERT_TRUE(shown->Result().has_value()) << c.what;
        EXPECT_EQ(shown->Result()->GetStatus(), "failed") << c.what;
        ad.Run(Step::Closed);  // a late close changes nothing
        EXPECT_EQ(shown->Result()->GetStatus(), "failed") << c.what;
    }
    EXPECT_TRUE(ads.IsAdReady());  // neither counts as shown
}

TEST_F(AdsServiceTest, AnErrorWhileShowingReachesTheCaller) {
    class ThrowingAd : public platform::ScriptedRewardedAd {
    public:
        using ScriptedRewardedAd::ScriptedRewardedAd;
        void ShowAd(const std::string&) override { throw std::runtime_error("no window"); }
    };
    class ThrowingMediation : public platform::ScriptedAdMediation {
    public:
        // The ad is marked ready as it is created, because the show would otherwise be refused
        // before reaching the ShowAd that throws.
        std::shared_ptr<platform::IRewardedAd> CreateRewardedAd(const std::string& id) override {
            auto ad = std::make_shared<ThrowingAd>(id);
            ad->ready = true;
            return ad;
        }
    };
    auto throwing = std::make_shared<ThrowingMediation>();
    ads.Mediation = throwing;
    ads.Init(true, "");
    throwing->ReportInitialized();
    auto shown = ads.ShowRewardedVideo("RetentionBonus");
    ASSERT_TRUE(shown->IsDone());
    // The show call returns normally; the exception is kept in the handle and thrown again when
    // the result is asked for.
    EXPECT_THROW(shown->Result(), std::runtime_error);
}

TEST_F(AdsServiceTest, DisposeDestroysTheAdAndForgetsTheInitialisation) {
    auto& ad = Ready();
    ads.Dispose();
    EXPECT_TRUE(ad.destroyed);
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_FALSE(ads.IsAdReady());
    ad.Run(Step::Closed);  // unsubscribed: no reload
    EXPECT_EQ(ad.loadCalls, 1);
}

TEST(RewardedVideoResultTest, StatusAndDuration) {
    // The third flag outranks the others and gives failed. With it clear, these cases give showed
    // when the second flag is set and partial_showed when it is not.
    EXPECT_EQ(RewardedVideoResult(true, true, true, 0).GetStatus(), "failed");
    EXPECT_EQ(RewardedVideoResult(false, true, false, 0).GetStatus(), "showed");
    EXPECT_EQ(RewardedVideoResult(true, false, false, 0).GetStatus(), "partial_showed");
    const RewardedVideoResult result(false, true, false, RewardedVideoResult::UnixNow() - 30);
    EXPECT_NEAR(static_cast<double>(result.GetDuration()), 30.0, 2.0);
}

}  // namespace
}  // namespace baize::shell
