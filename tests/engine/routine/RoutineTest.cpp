/*
 * Pins down the frame in which each step of a coroutine routine runs. Routines start through
 * engine.Routines() or a component's StartRoutine, run at once up to their first real wait, and
 * are then resumed as the HeadlessDriver steps frames. Steps write labels with a frame number into
 * a shared log, and the tests compare that log exactly. Other tests count live coroutine frames to
 * show that stopping, losing the owner, deactivation, an exception or engine shutdown ends a
 * routine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "support/LogCapture.h"

namespace baize::engine {
namespace {

using ::testing::ElementsAre;

struct Host : Cloneable<Host> {};

// Notes the frame at which each step of a routine runs.
class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    // Each driven frame lasts 0.1 s. The driver refers to the engine, so the engine has to be
    // declared before it.
    HeadlessDriver driver{engine, 0.1};
    std::vector<std::string> log;

    // Tags a label with the current frame count, which is 0 until the first frame has run; "a@0"
    // therefore means the step ran inside Start.
    std::string At(const std::string& what) {
        return what + "@" + std::to_string(engine.GetTime().FrameCount());
    }
};

TEST_F(RoutineTest, RunsSynchronouslyToFirstWaitThenOncePerFrame) {
    // A lambda coroutine reads its captures from the closure object, not from the coroutine frame,
    // so the closure must stay in scope for as long as the routine can be resumed. The other tests
    // here depend on this too.
    auto body = [this]() -> Routine {
        log.push_back(At("a"));
        co_await NextFrame{};
        log.push_back(At("b"));
        co_await NextFrame{};
        log.push_back(At("c"));
    };
    auto handle = engine.Routines().Start(body());
    EXPECT_THAT(log, ElementsAre("a@0"));
    EXPECT_TRUE(handle.IsRunning());
    driver.RunFrames(3);
    EXPECT_THAT(log, ElementsAre("a@0", "b@1", "c@2"));
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(RoutineTest, SecondsWaitsAreFrameExactInScaledAndRealTime) {
    engine.GetTime().SetTimeScale(0.5f);
    auto scaled = [this]() -> Routine {
        co_await WaitSeconds{0.2};
        log.push_back(At("scaled"));
    };
    auto real = [this]() -> Routine {
        co_await WaitRealSeconds{0.3};
        log.push_back(At("real"));
    };
    auto zero = [this]() -> Routine {
        // A zero wait still gives way to the next frame, hence zero@1 and not zero@0.
        co_await WaitSeconds{0};
        log.push_back(At("zero"));
    };
    engine.Routines().Start(scaled());
    engine.Routines().Start(real());
    engine.Routines().Start(zero());
    driver.RunFrames(5);
    // 0.1 s real frames at half speed: 0.2 scaled s after 4 frames, 0.3 real s after 3.
    EXPECT_THAT(log, ElementsAre("zero@1", "real@3", "scaled@4"));
}

// Writes the frame phases it sees into the test's log.
struct PhaseProbe : Cloneable<PhaseProbe> {
    // Has to be set before the first hook runs, because calling an empty std::function throws.
    std::function<void(const std::string&)> note;
    void Update() override { note("update"); }
    void OnDestroy() override { note("destroyed"); }
};

class NotingRenderer : public IFrameRenderer {
public:
    explicit NotingRenderer(std::function<void(const std::string&)> note)
        : note_(std::move(note)) {}
    void RenderFrame(Scene&) override { note_("render"); }

private:
    std::function<void(const std::string&)> note_;
};

TEST_F(RoutineTest, EndOfFrameComesAfterUpdatesRoutinesAndDelayedCallsBeforeDestruction) {
    auto note = [this](const std::string& what) { log.push_back(At(what)); };
    NotingRenderer renderer(note);
    engine.SetRenderer(&renderer);
    auto& obj = engine.GetScene().CreateObject("probe");
    obj.AddComponent<PhaseProbe>().note = note;
    auto early = [&]() -> Routine {
        // Started before the first frame and ahead of the plain routine: still last.
        co_await WaitForEndOfFrame{};
        // Runs in the end-of-frame phase of frame 1. Destroy only queues the object, and the queue
        // is worked off after this phase but before rendering, so frame 2 logs nothing except its
        // render.
        note("end");
        engine.GetScene().Destroy(obj);
    };
    auto plain = [&]() -> Routine {
        co_await NextFrame{};
        note("routine");
    };
    engine.Routines().Start(early());
    engine.Routines().Start(plain());
    engine.Tweens().DelayedCall(0.0f, [&] { note("delayed"); });
    driver.RunFrames(2);
    EXPECT_THAT(log, ElementsAre("update@1", "routine@1", "delayed@1", "end@1", "destroyed@1",
                                 "render@1", "render@2"));
    // The renderer is a local while the engine belongs to the fixture and outlives it, so the raw
    // pointer is taken back here.
    engine.SetRenderer(nullptr);
}

TEST_F(RoutineTest, EndOfFrameWaitsFromInsideAFrameResumeInThatFrameAndChainOnePerFrame) {
    auto chain = [this]() -> Routine {
        co_await NextFrame{};
        log.push_back(At("mid"));
        for (int i = 0; i < 3; ++i) {
            // The first pass is awaited in the middle of frame 1 and resumes at the end of that
            // same frame. Later passes are awaited during the end phase itself, so each one takes
            // a further frame: end@1, end@2, end@3.
            co_await WaitForEndOfFrame{};
            log.push_back(At("end"));
        }
    };
    engine.Routines().Start(chain());
    // Awaited between frames: the end of the next frame.
    auto between = [this]() -> Routine {
        co_await WaitForEndOfFrame{};
        log.push_back(At("between"));
    };
    driver.RunFrame();
    engine.Routines().Start(between());
    driver.RunFrames(4);
    EXPECT_THAT(log, ElementsAre("mid@1", "end@1", "end@2", "between@2", "end@3"));
}

TEST_F(RoutineTest, EndOfFrameWaitEndsWithItsOwnerOrAStop) {
    auto owner = std::make_unique<Lifetime>();
    auto body = [this]() -> Routine {
        co_await WaitForEndOfFrame{};
        log.push_back(At("reached"));
    };
    engine.Routines().Start(body(), owner->Watch());
    auto stopped = engine.Routines().Start(body());
    // Both routines are already suspended at their wait. One loses the Lifetime it was tied to,
    // the other is stopped through its handle, and neither may reach the line after the wait.
    owner.reset();
    stopped.Stop();
    driver.RunFrames(2);
    EXPECT_THAT(log, ::testing::IsEmpty());
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ConditionsCheckAtOnceThenEachFrame) {
    int counter = 0;
    auto body = [&]() -> Routine {
        // The condition already holds, so the routine does not suspend and "ready" is logged
        // inside Start, at frame 0.
        co_await WaitUntil{[] { return true; }};
        log.push_back(At("ready"));
        co_await WaitUntil{[&] { return counter >= 2; }};
        log.push_back(At("until"));
        co_await WaitWhile{[&] { return counter < 4; }};
        log.push_back(At("while"));
    };
    auto& obj = engine.GetScene().CreateObject("counter");
    struct Counter : Cloneable<Counter> {
        int* value = nullptr;
        // Component updates come before routines in a frame, so the conditions see this frame's
        // count: it is 2 in frame 2, which ends the WaitUntil, and 4 in frame 4, which ends the
        // WaitWhile.
        void Update() override { ++*value; }
    };
    obj.AddComponent<Counter>().value = &counter;
    engine.Routines().Start(body());
    driver.RunFrames(5);
    EXPECT_THAT(log, ElementsAre("ready@0", "until@2", "while@4"));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineAndANestedOne) {
    // The frames argument is passed by value and so copied into the coroutine frame, where it
    // survives the waits.
    auto inner = [this](int frames) -> Routine {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
        }
        log.push_back(At("inner"));
    };
    RoutineHandle first = engine.Routines().Start(inner(2));
    auto outer = [&, this]() -> Routine {
        co_await first;
        log.push_back(At("after-handle"));
        // Begun in frame 2, straight after the handle wait ends, so its single NextFrame brings it
        // to frame 3.
        co_await inner(1);
        log.push_back(At("after-nested"));
        co_await first;  // already done: goes on at once
        log.push_back(At("again"));
    };
    engine.Routines().Start(outer());
    driver.RunFrames(5);
    // A waiter goes on in the frame its routine ends.
    EXPECT_THAT(log,
                ElementsAre("inner@2", "after-handle@2", "inner@3", "after-nested@3", "again@3"));
}

TEST_F(RoutineTest, AwaitsAsynchronousOperation) {
    auto op = std::make_shared<AsyncOperation>();
    auto body = [&, this]() -> Routine {
        co_await op;
        log.push_back(At("loaded"));
    };
    engine.Routines().Start(body());
    driver.RunFrames(2);
    EXPECT_TRUE(log.empty());
    // Marking the operation done between frames does not resume the waiter on the spot; it goes on
    // in the next frame, giving loaded@3 and not loaded@2.
    op->MarkDone();
    driver.RunFrame();
    EXPECT_THAT(log, ElementsAre("loaded@3"));
}

// Counts live coroutine frames through a local's destructor.
struct FrameProbe {
    // Points at the test's counter, which must outlive every coroutine frame that holds a probe.
    int* alive;
    explicit FrameProbe(int* a) : alive(a) { ++*alive; }
    ~FrameProbe() { --*alive; }
};

TEST_F(RoutineTest, StopDestroysTheFrameAndReleasesWaiters) {
    int alive = 0;
    auto endless = [&]() -> Routine {
        FrameProbe probe(&alive);
        while (true) {
            co_await NextFrame{};
        }
    };
    RoutineHandle handle = engine.Routines().Start(endless());
    auto waiter = [&, this]() -> Routine {
        co_await handle;
        log.push_back(At("released"));
    };
    engine.Routines().Start(waiter());
    driver.RunFrame();
    EXPECT_EQ(alive, 1);
    // Stop between frames destroys the suspended coroutine at once, so the count falls before
    // another frame runs. The waiter is released one frame later, at frame 2.
    handle.Stop();
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(handle.IsDone());
    driver.RunFrame();
    EXPECT_THAT(log, ElementsAre("released@2"));
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    int alive = 0;
    RoutineHandle self;
    auto body = [&]() -> Routine {
        FrameProbe probe(&alive);
        // The handle is assigned only when Start returns. This wait has to come before the Stop
        // call, or self would still be empty.
        co_await NextFrame{};
        // Stopping from inside does not cut the body short: it runs on to its next co_await and is
        // never resumed from there.
        self.Stop();
        log.push_back("after-stop-call");
        co_await NextFrame{};
        log.push_back("never");
    };
    self = engine.Routines().Start(body());
    driver.RunFrames(3);
    EXPECT_THAT(log, ElementsAre("after-stop-call"));
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, ComponentRoutinesEndWithDestructionAndDeactivation) {
    int alive = 0;
    auto& obj = engine.GetScene().CreateObject("host");
    auto& host = obj.AddComponent<Host>();
    auto endless = [&]() -> Routine {
        FrameProbe probe(&alive);
        while (true) {
            co_await NextFrame{};
        }
    };
    host.StartRoutine(endless());
    RoutineHandle h2 = host.StartRoutine(endless());
    EXPECT_EQ(alive, 2);
    // Deactivating the object ends its component's routines immediately, without waiting for a
    // frame.
    obj.SetActive(false);
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(h2.IsDone());

    {
        ::baize::testing::LogCapture capture;
        // An inactive host refuses to start a routine: the handle tests false, a message is
        // logged, and no coroutine frame is left behind.
        EXPECT_FALSE(host.StartRoutine(endless()));
        EXPECT_TRUE(capture.Contains("inactive"));
    }
    EXPECT_EQ(alive, 0);

    // Reactivation does not bring back the two earlier routines, so starting one more gives a
    // count of 1, not 3.
    obj.SetActive(true);
    host.StartRoutine(endless());
    EXPECT_EQ(alive, 1);
    engine.GetScene().Destroy(obj);
    // Destroy is deferred, so it takes a frame before the object and its routine go.
    driver.RunFrame();
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, OwnerLifetimeEndsRoutine) {
    auto owner = std::make_unique<Lifetime>();
    auto body = [this]() -> Routine {
        while (true) {
            log.push_back(At("tick"));
            co_await NextFrame{};
        }
    };
    engine.Routines().Start(body(), owner->Watch());
    driver.RunFrame();
    // The loop has no exit of its own; losing the owner after frame 1 is what ends it, so frames 2
    // and 3 log no tick.
    owner.reset();
    driver.RunFrames(2);
    EXPECT_THAT(log, ElementsAre("tick@0", "tick@1"));
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    ::baize::testing::LogCapture capture;
    auto bad = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    };
    auto good = [this]() -> Routine {
        co_await NextFrame{};
        co_await NextFrame{};
        log.push_back(At("good"));
    };
    auto h = engine.Routines().Start(bad());
    engine.Routines().Start(good());
    driver.RunFrames(2);
    // The throw in frame 1 marks this routine done and its text is logged, while the other one
    // still resumes in frames 1 and 2.
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(capture.Contains("routine broke"));
    EXPECT_THAT(log, ElementsAre("good@2"));
}

TEST_F(RoutineTest, EngineShutdownDestroysSuspendedFrames) {
    int alive = 0;
    {
        Engine local;
        auto body = [&]() -> Routine {
            FrameProbe probe(&alive);
            // Far longer than the engine lives, so the routine is still suspended at shutdown. By
            // then the closure is gone, which does no harm because the probe keeps its own pointer
            // to the counter.
            co_await WaitSeconds{100};
        };
        local.Routines().Start(body());
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace baize::engine
