/*
 * Checks three helpers of the network layer: the event dispatcher, the thread-safe logger and the
 * launcher that runs routines and timers on engine frames. The dispatcher and launcher tests
 * append to a list of strings, so the order of calls is checked as well as their number. The
 * launcher tests drive a real engine through a HeadlessDriver, which sets the length of each
 * frame, so time moves only when a test runs a frame.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "net/EngineCorutineLauncher.h"
#include "net/events/EventDispatcher.h"
#include "net/events/NetEvents.h"
#include "net/log/ThreadSafeLogger.h"

namespace baize::net {
namespace {

TEST(EventDispatcherTest, TypedNamedSnapshotDispatch) {
    EventDispatcher d;
    d.Dispatch(NetLayerEvent{"nobody"});  // unknown name and a type never used: nothing happens
    d.Dispatch(QNetMessageEvent{"x", nullptr});

    std::vector<std::string> calls;
    int a = 0;
    int b = 0;
    d.AddListener<Event>("e", &a, [&](const Event&) { calls.push_back("base"); });
    d.AddListener<NetMsgEvent>("e", &a, [&](const NetMsgEvent&) { calls.push_back("msg"); });
    NetMsgEvent m;
    m.Name = "e";
    // Listeners are found by the static type given to Dispatch as well as by name. The same object
    // reaches only the NetMsgEvent listener here and only the Event listener once it is cast to
    // its base.
    d.Dispatch(m);
    d.Dispatch(static_cast<const Event&>(m));
    EXPECT_EQ(calls, (std::vector<std::string>{"msg", "base"}));

    // Removed while dispatching: still called this time, not the next.
    calls.clear();
    d.AddListener<NetLayerEvent>("n", &a, [&](const NetLayerEvent&) {
        calls.push_back("first");
        d.RemoveListener<NetLayerEvent>("n", &b);
    });
    d.AddListener<NetLayerEvent>("n", &b, [&](const NetLayerEvent&) { calls.push_back("second"); });
    d.Dispatch(NetLayerEvent{"n"});
    d.Dispatch(NetLayerEvent{"n"});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));

    // The same registration twice runs twice; removal takes the last equal one.
    calls.clear();
    d.AddListener<NetLayerEvent>(
        "t", &b, [&](const NetLayerEvent&) { calls.push_back("1"); }, 7);
    d.AddListener<NetLayerEvent>(
        "t", &b, [&](const NetLayerEvent&) { calls.push_back("2"); }, 7);
    // Name, owner and the 7 identify a registration while the callback plays no part, so both
    // match and the later one, "2", goes.
    d.RemoveListener<NetLayerEvent>("t", &b, 7);
    d.Dispatch(NetLayerEvent{"t"});
    EXPECT_EQ(calls, std::vector<std::string>{"1"});

    calls.clear();
    d.RemoveAllListeners();
    d.Dispatch(NetLayerEvent{"n"});
    d.Dispatch(m);
    EXPECT_TRUE(calls.empty());
}

struct Source : ILoggerSource {
    std::string ClassName() const override { return "QMsgLayer"; }
};

// Print takes no lock, so the logger has to serialise its calls; otherwise push_back would race
// between the four threads below.
struct Collect : ILoggerChannel {
    bool on = true;
    std::vector<std::string> lines;
    bool Enabled() const override { return on; }
    void SetEnabled(bool e) override { on = e; }
    void Print(const std::string& line) override {
        if (on) {
            lines.push_back(line);
        }
    }
};

TEST(ThreadSafeLoggerTest, LineFormatChannelsAndWholeLines) {
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 26;
    t.tm_hour = 14;
    t.tm_min = 3;
    t.tm_sec = 7;
    // The -1 lets mktime decide about daylight saving, so the fields mean 14:03:07 local time in
    // whatever zone the test runs. The milliseconds are added afterwards because time_t holds
    // whole seconds.
    t.tm_isdst = -1;
    const auto when =
        std::chrono::system_clock::from_time_t(std::mktime(&t)) + std::chrono::milliseconds(250);
    Source src;
    EXPECT_EQ(ThreadSafeLogger::FormatLine("onInit()", &src, when),
              "[14:03:07.250][QMsgLayer]" + std::string(14, ' ') + "0" + std::string(5, ' ') +
                  "onInit()");
    EXPECT_EQ(ThreadSafeLogger::FormatLine("plain", nullptr, when), "[14:03:07.250] plain");

    ThreadSafeLogger noChannel;
    noChannel.Log("dropped", &src);  // no channel: nothing to do, and no failure

    ThreadSafeLogger logger;
    auto first = std::make_shared<Collect>();
    auto second = std::make_shared<Collect>();
    second->on = false;
    logger.AddChannel(first);
    logger.AddChannel(second);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&logger, &src] {
            for (int k = 0; k < 250; ++k) {
                logger.Log(std::string(40, 'x'), &src);
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    // Four threads with 250 lines each. The messages are equally long, so a line torn or mixed
    // with another would show up as a different size.
    ASSERT_EQ(first->lines.size(), 1000u);
    for (const auto& l : first->lines) {
        ASSERT_EQ(l.size(), first->lines[0].size());
    }
    EXPECT_TRUE(second->lines.empty());
}

TEST(RoutineRunnerTest, FramesTimersAndRetirement) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    EngineCorutineLauncher r(engine.Routines());
    // Runs one engine frame that ends at real time `at`.
    auto update = [&](double at) {
        // The script takes a frame length, not a time, so the target is turned into the distance
        // from the engine's current time.
        driver.Script({at - engine.GetTime().UnscaledTimeSeconds()});
        driver.RunFrame();
    };
    std::vector<std::string> calls;
    int steps = 0;
    // A step that returns false ends its routine, so this one runs on two frames, each 0.25 s
    // long.
    r.Start([&](double dt) {
        calls.push_back("step " + std::to_string(dt));
        return ++steps < 2;
    });
    r.After(0.0, [&] { calls.push_back("next frame"); });
    auto every = r.Every(0.5, [&] { calls.push_back("tick"); });
    r.After(1.0, [&] { calls.push_back("after 1"); });
    update(0.25);  // routines begin on the frame after they were started
    EXPECT_EQ(calls, (std::vector<std::string>{"step 0.250000", "next frame"}));
    calls.clear();
    update(0.5);
    update(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"step 0.250000", "tick", "tick", "after 1"}));
    every.Stop();
    calls.clear();
    update(5.0);
    EXPECT_TRUE(calls.empty());
    // The step routine has ended, both After timers have fired and the repeating one was stopped,
    // so nothing may still be counted.
    EXPECT_EQ(r.ActiveCount(), 0u);

    // A long frame runs a timer once, not once per missed interval.
    int ticks = 0;
    r.Every(0.1, [&] { ++ticks; });
    update(5.1);
    // This frame lasts 4.9 s and spans dozens of intervals, yet adds a single tick to the one
    // before.
    update(10.0);
    EXPECT_EQ(ticks, 2);

    struct Probe {
        explicit Probe(bool* g) : gone(g) {}
        ~Probe() { *gone = true; }
        bool* gone;
    };
    bool gone = false;
    r.Retire(std::make_shared<Probe>(&gone));
    EXPECT_FALSE(gone);
    update(10.1);
    EXPECT_TRUE(gone);
}

TEST(RoutineRunnerTest, ItsEndReleasesWhatReleasedObjectsRetireAndLeavesNothingScheduled) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    // Destroying a Chain retires its next object on the launcher, so Retire is called again while
    // the launcher is already releasing things. The launcher is held by reference and must still
    // accept calls at that point.
    struct Chain {
        Chain(EngineCorutineLauncher& l, bool* g, std::shared_ptr<void> n)
            : launcher(l), gone(g), next(std::move(n)) {}
        ~Chain() {
            *gone = true;
            launcher.Retire(std::move(next));  // as a layer retires its socket
        }
        EngineCorutineLauncher& launcher;
        bool* gone;
        std::shared_ptr<void> next;
    };
    bool first = false;
    bool second = false;
    {
        EngineCorutineLauncher r(engine.Routines());
        auto inner = std::make_shared<Chain>(r, &second, nullptr);
        r.Retire(std::make_shared<Chain>(r, &first, std::move(inner)));
        // Left running on purpose: the launcher's end must remove it, and the two frames run
        // afterwards would otherwise call into a destroyed object.
        r.Every(0.1, [] {});
    }
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
    driver.RunFrames(2);
}

}  // namespace
}  // namespace baize::net
