/*
 * Checks the order of work within one engine frame, the clock, and how the loop copes with
 * quitting, failing pollers and re-entry. Each test gets a fresh engine and a headless driver that
 * advances it by 0.1 s a frame unless a script supplies other steps. Callbacks append words to a
 * shared list, which is then compared with the expected sequence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "support/LogCapture.h"

namespace baize::engine {
namespace {

using ::testing::ElementsAre;

// The probe and the renderer have no link to the fixture, so they reach its list through this
// pointer. It is valid only between SetUp and TearDown, and a probe must not record anything
// outside that span.
std::vector<std::string>* g_phases = nullptr;

struct PhaseProbe : Cloneable<PhaseProbe> {
    void Update() override { g_phases->push_back("update"); }
    void OnDestroy() override { g_phases->push_back("destroy"); }
};

struct RecordingRenderer : IFrameRenderer {
    void RenderFrame(Scene& scene) override {
        g_phases->push_back("render:" + std::to_string(scene.RootCount()));
    }
};

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override { g_phases = &phases; }
    void TearDown() override { g_phases = nullptr; }
    std::vector<std::string> phases;
    Engine engine;
    HeadlessDriver driver{engine, 0.1};
};

TEST_F(FrameLoopTest, PhasesRunInOrder) {
    RecordingRenderer renderer;
    engine.SetRenderer(&renderer);
    auto pump = engine.AddEventPump([&] { phases.push_back("events"); });
    auto poll = engine.AddPoller([&] { phases.push_back("poll"); });
    auto& obj = engine.GetScene().CreateObject("probe");
    obj.AddComponent<PhaseProbe>();
    // The lambda is a named local because a coroutine uses the captures inside the lambda object,
    // which must therefore outlive the coroutine.
    auto routine = [&]() -> Routine {
        co_await NextFrame{};
        phases.push_back("routine");
    };
    engine.Routines().Start(routine());
    engine.Tweens().DelayedCall(0, [&] {
        phases.push_back("tween");
        // The object is destroyed during the tween step, and "render:0" shows that it has left the
        // scene before the same frame is drawn.
        engine.GetScene().Destroy(obj);
    });
    driver.RunFrame();
    EXPECT_THAT(phases,
                ElementsAre("events", "poll", "update", "routine", "tween", "destroy", "render:0"));

    phases.clear();
    pump.Disconnect();
    poll.Disconnect();
    // The renderer is a local that dies before the fixture's engine, so it is detached here. With
    // the routine, tween and probe finished too, the next frame records nothing.
    engine.SetRenderer(nullptr);
    driver.RunFrame();
    EXPECT_TRUE(phases.empty());
}

TEST_F(FrameLoopTest, ScaledAndRealTimeAndFrameCount) {
    Time& time = engine.GetTime();
    EXPECT_EQ(time.FrameCount(), 0);
    // The three frames last 0.5, 0.25 and 0.1 s, which makes 0.85 s of real time. Scaled by 2, 0
    // and 0 they add up to 1.0 s of game time.
    driver.Script({0.5, 0.25});
    time.SetTimeScale(2.0f);
    driver.RunFrame();
    EXPECT_FLOAT_EQ(time.DeltaTime(), 1.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.5f);
    time.SetTimeScale(0.0f);
    driver.RunFrame();
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0f);
    driver.RunFrame();  // the script is used up: back to the fixed 0.1 s
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
    EXPECT_DOUBLE_EQ(time.TimeSeconds(), 1.0);
    EXPECT_NEAR(time.UnscaledTimeSeconds(), 0.85, 1e-9);
    EXPECT_EQ(time.FrameCount(), 3);
    time.SetTimeScale(-1.0f);
    // A negative scale is clamped to zero, so game time cannot run backwards.
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.0f);
}

TEST_F(FrameLoopTest, DriverRunsForDurationsAndUntilConditions) {
    EXPECT_EQ(driver.RunFor(1.0), 10);
    int frames = 0;
    auto poll = engine.AddPoller([&] { ++frames; });
    // This stops after 3 frames. The next call uses up its limit of 4, which brings the count to
    // 7.
    EXPECT_TRUE(driver.RunUntil([&] { return frames == 3; }, 10));
    EXPECT_FALSE(driver.RunUntil([] { return false; }, 4));
    EXPECT_EQ(frames, 7);
    engine.Quit();
    driver.RunFrames(5);
    EXPECT_EQ(frames, 7) << "no frames after a quit request";
}

TEST_F(FrameLoopTest, FailingPollerIsLoggedAndOthersStillRun) {
    ::baize::testing::LogCapture capture;
    int later = 0;
    // The failing poller is added first and throws in both frames, yet the second one must still
    // run twice.
    auto bad = engine.AddPoller([] { throw std::runtime_error("poll failed"); });
    auto good = engine.AddPoller([&] { ++later; });
    driver.RunFrames(2);
    EXPECT_EQ(later, 2);
    EXPECT_TRUE(capture.Contains("poll failed"));
}

TEST_F(FrameLoopTest, NestedRunFrameIsRefused) {
    ::baize::testing::LogCapture capture;
    // If the inner call were accepted, it would poll again and recurse without end. The frame
    // count of 1 shows that only the outer frame counted.
    auto poll = engine.AddPoller([&] { engine.RunFrame(0.1); });
    driver.RunFrame();
    EXPECT_EQ(engine.GetTime().FrameCount(), 1);
    EXPECT_TRUE(capture.Contains("inside a frame"));
}

TEST_F(FrameLoopTest, SettingsAreRecordedAndCurrentEngineTracked) {
    engine.SetTargetFrameRate(60);
    engine.SetRunInBackground(true);
    EXPECT_EQ(engine.TargetFrameRate(), 60);
    EXPECT_TRUE(engine.RunInBackground());
    EXPECT_EQ(Engine::Current(), &engine);
    {
        Engine inner;
        EXPECT_EQ(Engine::Current(), &inner);
    }
    // Destroying the inner engine makes the outer one current again, so nested lifetimes behave
    // like a stack.
    EXPECT_EQ(Engine::Current(), &engine);
}

}  // namespace
}  // namespace baize::engine
