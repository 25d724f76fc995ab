/*
 * Checks the two halves of the maintenance wait: reading its length from the server's reply, and
 * counting it down on a clock text and a bar. MaintenanceCountdown turns two time texts into
 * seconds or gives nothing, and MaintenanceWaitingController takes such a number in SetLeftTime,
 * lowers it frame by frame and runs the end actions. The reader may give zero or a negative wait,
 * so the controller is tested with those as well.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "net/json/JSON.h"
#include "shell/flow/MaintenanceReply.h"
#include "shell/flow/MaintenanceWaitingController.h"

namespace baize::shell {
namespace {

// An empty result means that the reply cannot be read, which is kept apart from a wait of zero or
// less. An exponent, a leading space, an empty text and a number too large for 64 bits are refused
// and not read in part.
TEST(MaintenanceCountdown, IsTheDifferenceOfTheTwoTimeTexts) {
    struct Case {
        const char* reply;
        std::optional<float> wait;
    };
    for (const Case& c : {
             // The difference has to be taken before the conversion to float. Near 1700000000
             // floats are 128 apart, so two converted times would differ by 3712 instead of 3725.
             Case{R"({"data":{"current_time":"1700000000","end_time":"1700003725"}})", 3725.0f},
             Case{R"({"data":{"current_time":"1700003725","end_time":"1700000000"}})", -3725.0f},
             Case{R"({"data":{"end_time":"0","current_time":"0"}})", 0.0f},
             Case{R"({"status":"maintenance"})", std::nullopt},
             Case{R"({"data":"soon"})", std::nullopt},
             Case{R"({"data":{"current_time":"1700000000"}})", std::nullopt},
             // Numbers are not texts: read as 0 they would wait for decades.
             Case{R"({"data":{"current_time":1700000000,"end_time":"1700003725"}})", std::nullopt},
             Case{R"({"data":{"current_time":"1700000000","end_time":1700003725}})", std::nullopt},
             Case{R"({"data":{"current_time":"17e8","end_time":"1700003725"}})", std::nullopt},
             Case{R"({"data":{"current_time":" 1","end_time":"2"}})", std::nullopt},
             Case{R"({"data":{"current_time":"","end_time":"2"}})", std::nullopt},
             Case{R"({"data":{"current_time":"1","end_time":"99999999999999999999"}})",
                  std::nullopt},
         }) {
        const net::JSON reply(c.reply);
        EXPECT_EQ(MaintenanceCountdown(&reply), c.wait) << c.reply;
    }
    EXPECT_EQ(MaintenanceCountdown(nullptr), std::nullopt);
}

// The clock and bar of a maintenance window, counted down at 60 frames a second.
class MaintenanceClockTest : public ::testing::Test {
protected:
    MaintenanceClockTest() {
        engine::SceneObject& window = engine.GetScene().CreateObject("CheckMaintenance");
        text = &engine.GetScene().CreateObject("Clock", &window).AddComponent<engine::Text>();
        // Not a time the countdown could show, so a test can tell whether the clock was written
        // to.
        text->SetText("--:--:--");
        slider = &engine.GetScene().CreateObject("Bar", &window).AddComponent<engine::Slider>();
        clock = &window.AddComponent<MaintenanceWaitingController>();
        clock->TimeLeft = engine::Ref<engine::Text>(*text);
        clock->Slider = engine::Ref<engine::Slider>(*slider);
    }
    ~MaintenanceClockTest() override { engine.GetScene().DestroyAll(); }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine, 1.0 / 60.0};
    // These point to components owned by the scene. The controller removes itself when its
    // countdown ends, after which clock must not be used until a new one is added.
    engine::Text* text = nullptr;
    engine::Slider* slider = nullptr;
    MaintenanceWaitingController* clock = nullptr;
    int ends = 0;
};

// Fractions are cut off and not rounded: 119.6 less a sixtieth is 119.583 and reads 00:01:59. The
// bar holds the share of the starting wait that is left. From 100 hours on, FormatClock widens the
// hours rather than wrapping them.
TEST_F(MaintenanceClockTest, TheFirstFrameAlreadyCountsItsOwnTime) {
    for (auto [seconds, shown] : {std::pair{3725.0f, "01:02:04"}, std::pair{119.6f, "00:01:59"},
                                  std::pair{0.5f, "00:00:00"}, std::pair{360000.0f, "99:59:59"}}) {
        clock->SetLeftTime(seconds, nullptr);
        driver.RunFrame();
        EXPECT_EQ(text->GetText(), shown) << seconds;
        EXPECT_NEAR(slider->Value(), (seconds - 1.0f / 60.0f) / seconds, 1e-4f) << seconds;
    }
    EXPECT_EQ(MaintenanceWaitingController::FormatClock(360000), "100:00:00");
}

// After 1.5 of the 2 seconds the clock already reads zero, as the half second left is cut off, but
// the end action waits for the full time.
TEST_F(MaintenanceClockTest, TheEndRunsOnceOnRealTimeAndTheCountdownRemovesItself) {
    clock->SetLeftTime(2.0f, [this] { ++ends; });
    engine.GetTime().SetTimeScale(0.0f);  // a paused game does not stop the clock
    driver.RunFor(1.5);
    EXPECT_EQ(text->GetText(), "00:00:00");
    EXPECT_EQ(ends, 0);
    driver.RunFor(0.6);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(
        engine.GetScene().Find("CheckMaintenance")->GetComponent<MaintenanceWaitingController>(),
        nullptr);
    driver.RunFor(1.0);
    EXPECT_EQ(ends, 1);
    EXPECT_NE(engine.GetScene().Find("CheckMaintenance"), nullptr);  // the window stays
}

TEST_F(MaintenanceClockTest, ANothingLeftCountdownEndsOnTheFirstFrameLeavingTheClockAsItWas) {
    for (float seconds : {0.0f, -60.0f}) {
        engine::SceneObject& window = *engine.GetScene().Find("CheckMaintenance");
        // The controller of the pass before has removed itself, so each pass adds a new one.
        clock = &window.AddComponent<MaintenanceWaitingController>();
        clock->TimeLeft = engine::Ref<engine::Text>(*text);
        clock->SetLeftTime(seconds, [this] { ++ends; });
        clock->SetLeftTime(seconds, [this] { ends += 10; });  // end actions add up
        // Reset after both calls and before the frame. The expected 11 is 1 + 10, so each action
        // ran once, and in the frame rather than within SetLeftTime.
        ends = 0;
        driver.RunFrame();
        EXPECT_EQ(ends, 11) << seconds;
        EXPECT_EQ(text->GetText(), "--:--:--") << seconds;
    }
}

}  // namespace
}  // namespace baize::shell
