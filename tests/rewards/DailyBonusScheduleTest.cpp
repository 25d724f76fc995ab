/*
 * Checks when the next bonus request is sent and under which conditions the two bonus screens
 * open. In the schedule tests the clock is set, a reply arms a check, the driver runs frames, and
 * the service's load count shows whether the check has fired. The clock has to be set before the
 * reply or the scheduling signal, because the wait is worked out at that moment. In the screen
 * tests a signal either adds a window to the root's list or leaves the list empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "DailyBonusRoot.h"
#include "core/models/WebGLIntegrationModel.h"
#include "engine/scene/SceneObject.h"
#include "rewards/DailyBonusAnimationModel.h"
#include "rewards/ShowDailyBonusScreenCommands.h"
#include "support/LogCapture.h"

namespace baize::rewards {
namespace {

using fixture::DailyBonusRoot;
using fixture::Week;
using Json = nlohmann::ordered_json;

// Must equal the timestamp in the fixture's week, or the offsets given to At lose their meaning.
constexpr std::int64_t kLastAward = 1700000000;

class DailyBonusSchedule : public ::testing::Test {
protected:
    // The server clock `seconds` after the last award of the fixture's week.
    void At(std::int64_t seconds) { root.clock->SetTimestamp(kLastAward + seconds); }
    // Schedules without a new reply, from the timestamp the model already holds.
    void Schedule() { root.Get<core::ScheduleDailyBonusCheckSignal>()->Dispatch(); }
    int Loads() const { return root.service->loads; }

    DailyBonusRoot root;
};

TEST_F(DailyBonusSchedule, AskingAgainWhenTheNextBonusIsDueInRealTime) {
    // The interval is 86400 seconds by default, so the next bonus is due ten seconds from here.
    At(86400 - 10);
    // At scale zero, scaled time stands still and a check that followed it would never fire.
    root.engine.GetTime().SetTimeScale(0.0f);
    root.Reply(Week(true).dump());
    root.driver.RunFor(9.5);
    EXPECT_EQ(Loads(), 0);
    root.driver.RunFor(1.0);
    EXPECT_EQ(Loads(), 1) << "ten seconds of real time, whatever the time scale";
    // The check fires once. Without a further reply no other request follows.
    root.driver.RunFor(60.0);
    EXPECT_EQ(Loads(), 1);
}

TEST_F(DailyBonusSchedule, NothingIsScheduledWhileABonusWaits) {
    At(-100000);
    root.Reply(Week(false).dump());
    root.driver.RunFor(100.0);
    EXPECT_EQ(Loads(), 0);
}

TEST_F(DailyBonusSchedule, EachSchedulingKillsTheOneBefore) {
    At(86400 - 5);
    root.Reply(Week(true).dump());
    // A copy of the handle, so the old tween can still be asked about after the model has let go
    // of it.
    const engine::Tween first = *root.Model().ScheduledDailyBonusCheckTween;
    // The new wait is 20 seconds. After 10 the old five-second check would have fired, and after
    // 20.5 in total the new one has.
    At(86400 - 20);
    Schedule();
    EXPECT_FALSE(first.IsActive());
    root.driver.RunFor(10.0);
    EXPECT_EQ(Loads(), 0) << "the five-second check is gone";
    root.driver.RunFor(10.5);
    EXPECT_EQ(Loads(), 1);

    At(86400 - 5);
    root.Reply(Week(true).dump());
    // The first of these replies arms a five-second check; this one offers a bonus and has to take
    // it away again.
    root.Reply(Week(false).dump());
    root.driver.RunFor(10.0);
    EXPECT_EQ(Loads(), 1) << "a waiting bonus kills the pending check";
    EXPECT_FALSE(root.Model().ScheduledDailyBonusCheckTween);
}

TEST_F(DailyBonusSchedule, TheCheckEndsWithTheModelThatOwnsIt) {
    At(86400 - 5);
    root.Reply(Week(true).dump());
    // The tween is registered under the model's Watch() as owner, and the result 1 says that
    // exactly one was.
    EXPECT_EQ(root.engine.Tweens().KillByOwner(root.Model().Watch()), 1);
    root.driver.RunFor(10.0);
    EXPECT_EQ(Loads(), 0);
}

TEST_F(DailyBonusSchedule, AnOverdueBonusIsAskedForOnTheNextFrameThenEveryThirtySeconds) {
    At(86400 + 1);  // overdue, and the server keeps refusing it
    root.Reply(Week(true).dump());
    root.driver.RunFrame();
    EXPECT_EQ(Loads(), 1) << "at once";
    // The first refusal led to a request on the next frame. This is the second in a row, so the
    // wait becomes 30 seconds; 29.5 and then 1.0 more step across that limit.
    root.Reply(Week(true).dump());
    root.driver.RunFor(29.5);
    EXPECT_EQ(Loads(), 1) << "the second refusal in a row waits";
    root.driver.RunFor(1.0);
    EXPECT_EQ(Loads(), 2);
    // A third refusal waits 30 seconds again; the delay does not grow.
    root.Reply(Week(true).dump());
    root.driver.RunFor(29.5);
    EXPECT_EQ(Loads(), 2);
    root.driver.RunFor(1.0);
    EXPECT_EQ(Loads(), 3) << "and so on while it repeats";

    // A reply that offers the bonus resets the count.
    root.Reply(Week(false).dump());
    // After the offer this counts as a first refusal again, so one frame is enough.
    root.Reply(Week(true).dump());
    root.driver.RunFrame();
    EXPECT_EQ(Loads(), 4);

    // So does a check that lies in the future.
    root.Reply(Week(true).dump());
    // 100 seconds after the award the next bonus is 86300 seconds ahead, so this reply is no
    // overdue refusal. Back past the due time, the next one is asked about at once instead of
    // after 30 seconds.
    At(100);
    root.Reply(Week(true).dump());
    At(86400 + 1);
    root.Reply(Week(true).dump());
    root.driver.RunFrame();
    EXPECT_EQ(Loads(), 5);
}

TEST_F(DailyBonusSchedule, ALastAwardNeverReceivedMakesTheCheckImmediate) {
    Json reply = Week(true);
    // The model then never receives an award time, and the check must not wait a full interval for
    // it.
    reply.erase("last_progressive_bonus_awarded_timestamp");
    root.Reply(reply.dump());
    root.driver.RunFrame();
    EXPECT_EQ(Loads(), 1);
}

TEST_F(DailyBonusSchedule, TheRequestCommandsAskTheServer) {
    root.Get<core::LoadDailyBonusSignal>()->Dispatch();
    root.Get<core::CollectProgressiveBonusSignal>()->Dispatch();
    // Sent twice to show that each dispatch makes its own request; repeated ones are not merged.
    root.Get<core::CollectProgressiveBonusSignal>()->Dispatch();
    EXPECT_EQ(root.service->loads, 1);
    EXPECT_EQ(root.service->collects, 2);
}

// Starts with all the ticket screen's gates open, so a test only has to close the one it is about.
class DailyBonusScreens : public ::testing::Test {
protected:
    DailyBonusScreens() {
        for (const auto path : {ShowDailyBonusTicketScreenCommand::TemplatePath,
                                ShowDailyBonusSuitcaseScreenCommand::TemplatePath}) {
            // The templates are registered under the commands' own paths. The builder adds
            // nothing, since the tests look only at the window and the object's name.
            root.engine.Templates().Register(std::string(path), [](engine::SceneObject&) {});
        }
        root.Get<core::FeaturesAvailabilityModel>()->AddFeature("progressive_bonus", true);
        root.Model().HasDataToShow = true;
    }
    // The portal flag is static and outlives the root; left on, it would keep the ticket screen
    // shut in later tests.
    ~DailyBonusScreens() override { core::WebGLIntegrationModel::IsZentrig.SetValue(false); }

    void ShowTicket() { root.Get<core::ShowDailyBonusTicketScreenSignal>()->Dispatch(); }

    DailyBonusRoot root;
};

TEST_F(DailyBonusScreens, TheTicketScreenOpensFullScreenOnceWithEveryGateOpen) {
    ShowTicket();
    // Stops the test here when no window came, before the list is indexed.
    ASSERT_EQ(root.shown.size(), 1u);
    const auto& window = *root.shown[0];
    EXPECT_TRUE(window.IsFullScreen());
    EXPECT_EQ(window.Type(), shell::Window::OTHER);
    EXPECT_TRUE(window.Destroyable());
    ASSERT_NE(window.SceneObject(), nullptr);
    // The name is the last part of the template's path with "(Clone)" added.
    EXPECT_EQ(window.SceneObject()->Name(), "DailyBonusTicketScreen(Clone)");
    // This flag is what turns the second request away, as the other gates are still open.
    EXPECT_TRUE(root.Model().WindowAlreadyShown);
    ShowTicket();
    EXPECT_EQ(root.shown.size(), 1u) << "one ticket screen at a time";
}

TEST_F(DailyBonusScreens, EachGateAloneKeepsTheTicketScreenShut) {
    const struct {
        const char* what;
        std::function<void(DailyBonusRoot&)> close;
    } gates[] = {
        {"the web portal", [](auto&) { core::WebGLIntegrationModel::IsZentrig.SetValue(true); }},
        {"the feature off",
         [](auto& r) {
             // The lambda's parameter has a deduced type, so the template keyword is needed for
             // the call to parse.
             r.template Get<core::FeaturesAvailabilityModel>()->AddFeatureOverride(
                 "progressive_bonus", false);
         }},
        {"a ticket screen open", [](auto& r) { r.Model().WindowAlreadyShown = true; }},
        {"no data to show", [](auto& r) { r.Model().HasDataToShow = false; }},
    };
    for (const auto& gate : gates) {
        SCOPED_TRACE(gate.what);
        // The rounds share one root, so every gate is opened again first. Otherwise the gate
        // closed in the round before would hide a fault in the current one.
        core::WebGLIntegrationModel::IsZentrig.SetValue(false);
        root.Model().WindowAlreadyShown = false;
        root.Model().HasDataToShow = true;
        root.Get<core::FeaturesAvailabilityModel>()->ClearAvailabilityOverrides();
        gate.close(root);
        ShowTicket();
        EXPECT_TRUE(root.shown.empty());
    }
}

TEST_F(DailyBonusScreens, TheSuitcaseOpensOnTopWithoutGates) {
    // Closes three of the ticket screen's gates; the feature itself stays on from the fixture.
    root.Model().WindowAlreadyShown = true;
    root.Model().HasDataToShow = false;
    core::WebGLIntegrationModel::IsZentrig.SetValue(true);
    root.Get<core::ShowDailyBonusSuitcaseScreenSignal>()->Dispatch();
    ASSERT_EQ(root.shown.size(), 1u);
    EXPECT_EQ(root.shown[0]->SceneObject()->Name(), "DailyBonusSuitcaseScreen(Clone)");
    EXPECT_TRUE(root.shown[0]->IsFullScreen());
    EXPECT_EQ(root.shown[0]->Type(), shell::Window::OTHER);
    EXPECT_TRUE(root.shown[0]->Destroyable());
}

// Uses the plain root, where no template is registered, and opens the other gates by hand so that
// the missing template is the only obstacle.
TEST(DailyBonusScreensMissing, AScreenWithoutItsTemplateIsALoggedErrorAndStaysShut) {
    DailyBonusRoot root;
    root.Get<core::FeaturesAvailabilityModel>()->AddFeature("progressive_bonus", true);
    root.Model().HasDataToShow = true;
    testing::LogCapture capture;
    root.Get<core::ShowDailyBonusTicketScreenSignal>()->Dispatch();
    root.Get<core::ShowDailyBonusSuitcaseScreenSignal>()->Dispatch();
    EXPECT_TRUE(root.shown.empty());
    // A flag set before the screen exists would block the ticket screen for good after one failed
    // try.
    EXPECT_FALSE(root.Model().WindowAlreadyShown) << "so a later try can open it";
    EXPECT_TRUE(
        capture.Contains("ShowDailyBonusTicketScreenCommand: template not found: "
                         "Prefabs/DailyBonus/DailyBonusTicketScreen"));
    EXPECT_TRUE(capture.Contains("ShowDailyBonusSuitcaseScreenCommand: template not found"));
}

TEST(DailyBonusAnimation, TheSharedPhaseStartsUndefinedAndTheScrollerIsWeak) {
    DailyBonusRoot root;
    auto model = root.Get<DailyBonusAnimationModel>();
    // Both lookups must give the same object, since the phase is shared through it.
    EXPECT_EQ(model, root.Get<DailyBonusAnimationModel>());
    EXPECT_EQ(model->AnimationState, DailyBonusAnimationState::UNDEFINED);
    // Tests false as long as no controller has been set.
    EXPECT_FALSE(model->ScrollController);
}

}  // namespace
}  // namespace baize::rewards
