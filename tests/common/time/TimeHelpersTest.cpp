/*
 * Tests the time, locale, routine and focus helpers, driving the engine-based ones with a headless
 * driver at 0.1 s per frame. Tests that depend on the process environment change it through a
 * scoped guard, so the tests after them see the old values. The routine and focus tests share a
 * small root context that binds the runner and two signal types, and they destroy the scene while
 * that context is still alive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/time/AppFocusNotifier.h"
#include "common/time/ApplicationModel.h"
#include "common/time/DateTimeUtil.h"
#include "common/time/Globalization.h"
#include "common/time/RoutineRunner.h"
#include "common/time/Timer.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "inject/Context.h"
#include "inject/Signal.h"

namespace baize::common {
namespace {

using ::testing::ElementsAre;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable for the duration. The name pointer is kept, not copied, so
    // it must outlive the guard, as string literals do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
        // Makes the C library reread TZ; without it local time conversions could go on using the
        // previous zone.
        tzset();
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
        tzset();
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The timer moves when AdvanceTimer is called, once per frame here, and takes the step from the
// engine's time. From 0.2 s it is still running after one 0.1 s frame and finishes on the second;
// a further call does not raise Finished again.
TEST(TimerTest, CountsDownFinishesOnceAndRestarts) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine, 0.1);
    Timer timer(0.2f, engine.GetTime());
    int finished = 0;
    auto c = timer.Finished.Subscribe([&](Timer& t) {
        ++finished;
        // The timer is already stopped when its handler runs, so a handler sees the final state.
        EXPECT_FALSE(t.IsRunning());
    });
    timer.AdvanceTimer();  // stopped: nothing
    EXPECT_FLOAT_EQ(timer.remainingTime, 0.2f);

    timer.Start();
    driver.RunFrame();
    timer.AdvanceTimer();
    EXPECT_TRUE(timer.IsRunning());
    driver.RunFrame();
    timer.AdvanceTimer();
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(finished, 1);
    driver.RunFrame();
    timer.AdvanceTimer();
    EXPECT_EQ(finished, 1);

    timer.Start();
    driver.RunFrame();
    timer.AdvanceTimer();
    timer.Stop();
    // Stop keeps the 0.1 s that were left, but the next Start begins again from the full 0.2 s
    // instead of resuming.
    EXPECT_NEAR(timer.remainingTime, 0.1f, 1e-6f);
    timer.Start();
    EXPECT_FLOAT_EQ(timer.remainingTime, 0.2f);
}

// 1.9 s gives 1, and half a second before the epoch gives 0, where rounding down would give -1.
TEST(DateTimeUtilTest, TimestampsTruncateTowardZero) {
    EXPECT_EQ(DateTimeUtil::ToUnixTimestamp(DateTime::FromUtc(1970, 1, 1, 0, 0, 1, 900000)), 1);
    EXPECT_EQ(DateTimeUtil::ToUnixTimestamp(DateTime::FromUtc(1969, 12, 31, 23, 59, 59, 500000)),
              0);
    EXPECT_EQ(DateTimeUtil::ToUnixTimestamp(DateTime::FromUtc(2026, 12, 26, 6, 0, 0)), 1798264800);
}

// The zone is a constant UTC+1; the POSIX sign is reversed, so "CET-1" lies east of Greenwich. The
// epoch therefore reads as 01:00 local, and converting it back has to take that hour off again.
TEST(DateTimeUtilTest, LocalTimeUsesTheDeviceZone) {
    ScopedEnv tz("TZ", "CET-1");
    const DateTime epoch = DateTimeUtil::UnixTimeStampToDateTime(0);
    EXPECT_EQ(epoch.kind, DateTimeKind::Local);
    EXPECT_EQ(epoch.Year(), 1970);
    EXPECT_EQ(epoch.Hour(), 1);
    EXPECT_EQ(DateTimeUtil::ToUnixTimestamp(epoch), 0);
    // A date-time not marked as UTC is read as local time.
    DateTime unspecified = DateTime::FromUtc(1970, 1, 1, 1, 0, 0);
    unspecified.kind = DateTimeKind::Unspecified;
    EXPECT_EQ(DateTimeUtil::ToUnixTimestamp(unspecified), 0);
    const std::int64_t now = 1798264800;
    EXPECT_EQ(DateTimeUtil::ToUnixTimestamp(DateTimeUtil::UnixTimeStampToDateTime(now)), now);
}

TEST(GlobalizationTest, PlatformValuesBecomeLocales) {
    struct Case {
        const char* value;
        const char* locale;
    };
    // Encoding and modifier are cut off and the letter case is normalized, so "EN_us.utf8@euro"
    // becomes "en_US". A value with no usable language gives the fallback "en_us", whose region
    // stays in lower case, unlike the normalized results.
    const Case cases[] = {{"pt_BR.UTF-8", "pt_BR"},     {"pl_PL", "pl_PL"}, {"de", "de"},
                          {"EN_us.utf8@euro", "en_US"}, {"C", "en_us"},     {"POSIX", "en_us"},
                          {"C.UTF-8", "en_us"},         {"", "en_us"},      {"1_2", "en_us"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Globalization::LocaleFrom(c.value), c.locale) << c.value;
    }
}

TEST(GlobalizationTest, ReadsLcAllBeforeLang) {
    {
        // The guards live in inner blocks so that each pair is undone before the next is set up.
        ScopedEnv all("LC_ALL", "pt_BR.UTF-8");
        ScopedEnv lang("LANG", "pl_PL.UTF-8");
        EXPECT_EQ(Globalization::GetLocale(), "pt_BR");
        // Built while the guards are in force, because the model takes its language from the
        // environment.
        ApplicationModel model;
        EXPECT_EQ(model.Language, "pt_BR");
        EXPECT_EQ(model.LanguageCode(), "pt");
        EXPECT_EQ(model.GameID, "ORRINDALE_V2");
        EXPECT_EQ(model.DeviceRuns, 0);
        EXPECT_FALSE(model.AppIsTerminate);
    }
    {
        ScopedEnv all("LC_ALL", nullptr);
        ScopedEnv lang("LANG", "pl_PL.UTF-8");
        EXPECT_EQ(Globalization::GetLocale(), "pl_PL");
    }
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv lang("LANG", nullptr);
    EXPECT_EQ(Globalization::GetLocale(), "en_us");
}

class RootView : public engine::Component, public inject::ContextView {
public:
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<RootView>();
    }
};

// Two empty types, so that the injector can bind and hand out the two signals separately by type.
struct InFocus : inject::Signal<> {};
struct OutOfFocus : inject::Signal<> {};

class TestRoot final : public inject::Context {
public:
    explicit TestRoot(inject::ContextView* view) : Context(view) { Start(); }

protected:
    void MapBindings() override {
        // Singletons matter here: the test and the notifier must receive the same signal object,
        // or listeners added by the test would hear nothing.
        GetInjector().BindSingleton<IRoutineRunner, RoutineRunner>();
        GetInjector().BindSingleton<InFocus>();
        GetInjector().BindSingleton<OutOfFocus>();
    }
};

TEST(RoutineRunnerTest, RunsRoutinesOnTheRootViewObject) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine, 0.1);
    auto& rootObject = engine.GetScene().CreateObject("Root");
    auto& view = rootObject.AddComponent<RootView>();
    TestRoot root(&view);
    auto runner = root.GetInjector().Get<IRoutineRunner>();

    auto routine = []() -> engine::Routine { co_await engine::NextFrame{}; };
    // Before Init the runner has no component to run routines on, so starting one is a logic
    // error. Init adds that component to the root view's object.
    EXPECT_THROW(runner->StartRoutine(routine()), std::logic_error);
    runner->Init();
    ASSERT_NE(rootObject.GetComponent<RoutineRunnerBehaviour>(), nullptr);

    std::vector<long> frames;
    // The captures live in this closure and not in the coroutine frame, so the closure must
    // outlive the routine. Calling a temporary lambda here would leave dangling references after
    // the first co_await.
    auto counting = [&]() -> engine::Routine {
        frames.push_back(static_cast<long>(engine.GetTime().FrameCount()));
        co_await engine::WaitSeconds{0.2};
        frames.push_back(static_cast<long>(engine.GetTime().FrameCount()));
    };
    auto handle = runner->StartRoutine(counting());
    // The routine runs up to its first wait inside StartRoutine, recording frame 0. A wait of 0.2
    // s at 0.1 s per frame resumes in frame 2.
    EXPECT_THAT(frames, ElementsAre(0));
    driver.RunFrames(3);
    EXPECT_THAT(frames, ElementsAre(0, 2));
    EXPECT_TRUE(handle.IsDone());
    engine.GetScene().DestroyAll();
}

TEST(AppFocusNotifierTest, FocusChangesBecomeSignals) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine, 0.1);
    auto& rootObject = engine.GetScene().CreateObject("Root");
    auto& view = rootObject.AddComponent<RootView>();
    TestRoot root(&view);
    std::vector<std::string> seen;
    auto in = root.GetInjector().Get<InFocus>();
    auto out = root.GetInjector().Get<OutOfFocus>();
    auto c1 = in->AddListener([&] { seen.push_back("in"); });
    auto c2 = out->AddListener([&] { seen.push_back("out"); });
    rootObject.AddComponent<AppFocusNotifierOf<InFocus, OutOfFocus>>();
    driver.RunFrame();  // starts: injected by the root context
    engine.SetApplicationFocused(false);
    engine.SetApplicationFocused(true);
    // Pausing is not a focus change and adds no entry to the expected list.
    engine.SetApplicationPaused(true);
    EXPECT_THAT(seen, ElementsAre("out", "in"));
    engine.GetScene().DestroyAll();
}

}  // namespace
}  // namespace baize::common
