/*
 * Runs the preloader's task manager frame by frame on a headless engine and checks when each
 * sequence starts, when completion is signalled and how progress is computed. The fixture binds
 * what the manager is injected with. Its tasks write the frame numbers of their start and end into
 * a shared log, and the tests compare those numbers. Tasks are added before the manager is
 * started, and their waits pass only while the driver runs frames. The last cases need no manager:
 * they check the percent text and the quality and resolution chosen for a desktop device.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "common/time/IRoutineRunner.h"
#include "core/loader/AbstractPreloaderTask.h"
#include "core/loader/AssetPreloader.h"
#include "core/loader/AssetsPreloaderTaskManager.h"
#include "core/loader/DisplaySettings.h"
#include "engine/device/DesktopDevice.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "inject/Injector.h"
#include "support/LogCapture.h"

namespace baize::core {
namespace {

// Runs routines straight on the engine's scheduler.
class SchedulerRunner : public common::IRoutineRunner {
public:
    explicit SchedulerRunner(engine::RoutineScheduler& scheduler) : scheduler_(scheduler) {}
    engine::RoutineHandle StartRoutine(engine::Routine routine) override {
        return scheduler_.Start(std::move(routine));
    }
    void Init() override {}

private:
    // A reference, not a share of ownership: the engine behind it must outlive the runner.
    engine::RoutineScheduler& scheduler_;
};

// Frame numbers keyed by task name, so names must be unique within a test. A missing key means the
// event never happened; operator[] would insert a 0, which is why absence is checked with count().
struct TaskLog {
    std::map<std::string, std::int64_t> started;
    std::map<std::string, std::int64_t> done;
};

// Completes after a set number of frames and records the frames it started and ended in.
class FrameTask : public AbstractPreloaderTask {
public:
    std::string name;
    int frames = 0;
    float progress = 0.0f;
    // Raw pointers that TaskRoutine uses without a null check; the fixture's Add sets both.
    TaskLog* log = nullptr;
    engine::Engine* engine = nullptr;

    float Progress() const override { return progress; }
    engine::Routine TaskRoutine() override {
        log->started[name] = engine->GetTime().FrameCount();
        // Each pass waits one frame: with frames = 2 the done frame is the start frame plus 2, and
        // with 0 the task ends in the frame it started.
        for (int i = 0; i < frames; ++i) {
            co_await engine::NextFrame{};
        }
        progress = 1.0f;
        log->done[name] = engine->GetTime().FrameCount();
        OnTaskDone();
        // The routine stays alive one frame longer than its report, so a completion seen in the
        // done frame comes from OnTaskDone and not from the routine ending.
        co_await engine::NextFrame{};
    }
};

// Member order matters. The engine comes first, so it exists before the driver that refers to it
// and outlives everything bound to it, and the completion connection comes last, so it is dropped
// before the manager it listens to.
class ManagerTest : public ::testing::Test {
protected:
    ManagerTest() : driver(engine) {
        injector->BindValue<inject::Injector>(*injector);
        injector->BindValue<engine::TweenManager>(engine.Tweens());
        injector->BindValue<common::IRoutineRunner>(
            std::make_shared<SchedulerRunner>(engine.Routines()));
        // Bindings are made first, so that they can be found when the manager is injected here.
        manager.Inject(*injector);
        completion = manager.OnComplete.Subscribe([this](AssetsPreloaderTaskManager&) {
            // A counter rather than a flag, so that a second completion would be noticed.
            ++completed;
            completedFrame = engine.GetTime().FrameCount();
        });
    }

    // The fields are filled after AddTask has returned, which works because no task routine runs
    // before Start.
    std::shared_ptr<FrameTask> Add(std::string name, int sequence, int frames) {
        auto task = manager.AddTask<FrameTask>(sequence);
        task->name = std::move(name);
        task->frames = frames;
        task->log = &log;
        task->engine = &engine;
        return task;
    }

    engine::Engine engine;
    engine::HeadlessDriver driver;
    std::shared_ptr<inject::Injector> injector = inject::Injector::CreateRoot();
    AssetsPreloaderTaskManager manager;
    TaskLog log;
    int completed = 0;
    std::int64_t completedFrame = -1;
    engine::Connection completion;
};

// If a and b start in frame s, they end in s+2, c starts and ends in s+3, d starts in s+4 and ends
// in s+5, where completion is also signalled. Twelve frames leave room for a wrong second start or
// completion to show up.
TEST_F(ManagerTest, SequencesStartOneFrameAfterThePreviousCompletedAndSkipEmptyIds) {
    testing::LogCapture capture;
    Add("a", 0, 2);
    Add("b", 0, 2);  // both of sequence 0 end in the same frame
    Add("c", 1, 0);  // completes inside its own start
    Add("d", 4, 1);
    driver.RunFrame();
    manager.Start();
    driver.RunFrames(12);

    ASSERT_EQ(log.started.size(), 4u);
    EXPECT_EQ(log.started["a"], log.started["b"]);
    EXPECT_EQ(log.done["a"], log.done["b"]);
    EXPECT_EQ(log.started["c"], log.done["a"] + 1);
    // 2 and 3 are empty: sequence 4 starts on the frame after sequence 1 completed.
    EXPECT_EQ(log.started["d"], log.done["c"] + 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(completedFrame, log.done["d"]);

    int sequence1Starts = 0;
    // Lines are counted because Contains could not tell one start message from two.
    for (const auto& line : capture.Lines()) {
        if (line.message == "Loading sequence started: 1") {
            ++sequence1Starts;
        }
    }
    EXPECT_EQ(sequence1Starts, 1);
    EXPECT_FALSE(capture.Contains("Loading sequence started: 2"));
    EXPECT_FALSE(capture.Contains("Loading sequence started: 3"));
}

TEST_F(ManagerTest, ATaskDoneBeforeItsSiblingAdvancesNothing) {
    Add("fast", 3, 0);
    Add("slow", 3, 5);
    Add("next", 7, 0);
    manager.Start();
    driver.RunFrames(4);
    // After four frames the five-frame task is still waiting, so sequence 7 must not have begun
    // although "fast" is long done.
    EXPECT_EQ(log.started.count("next"), 0u);
    driver.RunFrames(6);
    EXPECT_EQ(log.started["next"], log.done["slow"] + 1);
    EXPECT_EQ(completed, 1);
}

struct NeverBound {};

// Needs something nothing binds: its injection fails.
class UninjectableTask : public FrameTask {
public:
    void Inject(inject::Injector& injector) override { injector.Get<NeverBound>(); }
};

TEST_F(ManagerTest, ATaskThatCannotBeInjectedIsLoggedAndLoadingGoesOn) {
    testing::LogCapture capture;
    // Added without the fixture's Add, so log and engine stay null: its routine would dereference
    // them if it were run.
    auto broken = manager.AddTask<UninjectableTask>(0);
    Add("next", 1, 0);
    manager.Start();
    driver.RunFrames(5);
    // The failed task counts as done; otherwise sequence 0 would never finish and "next" would
    // never start.
    EXPECT_TRUE(broken->IsDone());
    EXPECT_TRUE(capture.Contains("could not be injected"));
    EXPECT_EQ(log.started.count("next"), 1u);
    EXPECT_EQ(completed, 1);
}

TEST_F(ManagerTest, StartPastTheLastSequenceCompletesAtOnce) {
    Add("only", 2, 0);
    // The highest sequence is 2 and no frame is run afterwards, so completion has to be signalled
    // inside Start itself.
    manager.Start(3);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log.started.empty());
}

TEST_F(ManagerTest, ProgressIsTheMeanOfTheTasks) {
    auto a = Add("a", 0, 0);
    auto b = Add("b", 0, 0);
    auto c = Add("c", 0, 0);
    auto d = Add("d", 0, 0);
    a->progress = 1.0f;
    b->progress = 0.5f;
    // (1 + 0.5 + 0 + 0) / 4 = 0.375: tasks that have not started still count in the divisor.
    EXPECT_FLOAT_EQ(manager.Progress(), 0.375f);
}

TEST(LoaderProgressText, PercentIsTruncated) {
    // Ten of thirteen tasks at 1: the bar stops at 76 percent.
    EXPECT_EQ(AssetPreloader::ProgressText("Loading", 10.0f / 13.0f), "Loading 76%");
    // Rounding would show 100% here, before loading has finished.
    EXPECT_EQ(AssetPreloader::ProgressText("Loading", 0.999f), "Loading 99%");
    EXPECT_EQ(AssetPreloader::ProgressText("Loading", 0.0f), "Loading 0%");
}

TEST(DisplaySettingsTest, QualityFromThePixelCount) {
    struct Case {
        engine::ScreenSize display;
        const char* expected;
    };
    // 1024 x 768 = 786432 pixels is still SD and one more column, 787200, is HD, so the threshold
    // itself belongs to SD. 65536 x 32768 is 2^31, one more than a signed 32-bit integer holds.
    const Case cases[] = {
        {{1024, 768}, "SD"},
        {{1025, 768}, "HD"},
        {{800, 600}, "SD"},
        {{1920, 1080}, "HD"},
        // The 32-bit product wraps negative: not above the threshold.
        {{65536, 32768}, "SD"},
    };
    for (const auto& c : cases) {
        engine::DesktopDevice device{engine::DesktopDevice::NoSystemFacts{}};
        device.SetCurrentDisplay(c.display);
        DisplaySettings::ChooseQuality(device);
        EXPECT_EQ(device.QualityNames().at(device.QualityLevel()), c.expected)
            << c.display.width << "x" << c.display.height;
    }
}

TEST(DisplaySettingsTest, AntiAliasingAndResolutionFromTheDpi) {
    struct Case {
        float dpi;
        bool antiAliasingOff;
        engine::ScreenSize screen;
    };
    // Anti-aliasing goes off from 250 dpi inclusive, while the resolution is still untouched at
    // 300. At 400 both sides shrink to three quarters, which equals 300/400: 1080 becomes 810 and
    // 1920 becomes 1440.
    const Case cases[] = {
        {249.0f, false, {1080, 1920}},
        {250.0f, true, {1080, 1920}},
        {300.0f, true, {1080, 1920}},
        {400.0f, true, {810, 1440}},
    };
    for (const auto& c : cases) {
        engine::DesktopDevice device{engine::DesktopDevice::NoSystemFacts{}};
        device.SetCurrentDisplay({1080, 1920});
        device.SetScreen({1080, 1920});
        // Starts above zero, so that a 0 afterwards can only come from ChooseResolution.
        device.SetAntiAliasing(4);
        device.SetDpi(c.dpi);
        DisplaySettings::ChooseResolution(device);
        EXPECT_EQ(device.AntiAliasing() == 0, c.antiAliasingOff) << c.dpi;
        EXPECT_EQ(device.Screen(), c.screen) << c.dpi;
    }
}

}  // namespace
}  // namespace baize::core
