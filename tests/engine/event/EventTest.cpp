/*
 * Checks how events call their listeners and how connections end a subscription. Subscribing
 * returns a connection that owns the listener's place, so tests must hold on to it for as long as
 * the listener should run. Many cases change the list of listeners while a dispatch is going
 * through it, and the recorded calls show which listeners were still reached.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/event/Event.h"

namespace baize::engine {
namespace {

TEST(Event, ListenersRunInOrderAddedWithPayload) {
    Event<int, std::string> event;
    std::vector<std::string> calls;
    auto a = event.Subscribe(
        [&](int n, std::string s) { calls.push_back("a" + std::to_string(n) + s); });
    auto b = event.Subscribe(
        [&](int n, std::string s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Invoke(1, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST(Event, ConnectionIsRaii) {
    Event<> event;
    int calls = 0;
    {
        // The connection lives only in this block. Leaving it unsubscribes the listener, so the
        // second dispatch adds nothing to the count.
        auto c = event.Subscribe([&] { ++calls; });
        EXPECT_TRUE(c.Connected());
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(Event, OnceListenerRunsOnce) {
    Event<> event;
    int calls = 0;
    auto c = event.SubscribeOnce([&] { ++calls; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(c.Connected());
}

TEST(Event, ListenerRemovingItselfAndALaterOneDuringDispatch) {
    Event<> event;
    std::vector<int> calls;
    // Declared ahead of the subscriptions because the first listener captures them by reference
    // and uses third, which is assigned later.
    Connection first, second, third;
    first = event.Subscribe([&] {
        calls.push_back(1);
        first.Disconnect();
        third.Disconnect();
    });
    second = event.Subscribe([&] { calls.push_back(2); });
    third = event.Subscribe([&] { calls.push_back(3); });
    // The first dispatch runs 1, which removes itself and 3, and then 2. The second finds 2 alone,
    // giving 1, 2, 2.
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST(Event, ListenerAddedDuringDispatchRunsFromNextDispatch) {
    Event<> event;
    int late = 0;
    std::optional<Connection> added;
    auto c = event.Subscribe([&] {
        // The check keeps the second dispatch from subscribing again, which would replace the
        // connection and drop the late listener before it ran.
        if (!added) {
            added = event.Subscribe([&] { ++late; });
        }
    });
    event.Invoke();
    EXPECT_EQ(late, 0);
    event.Invoke();
    EXPECT_EQ(late, 1);
}

TEST(Event, ReentrantDispatch) {
    Event<int> event;
    std::vector<int> seen;
    auto c = event.Subscribe([&](int depth) {
        seen.push_back(depth);
        if (depth < 2) {
            event.Invoke(depth + 1);
        }
    });
    auto once = event.SubscribeOnce([&](int depth) { seen.push_back(100 + depth); });
    // The first listener recurses before the once-listener gets a turn: depths 0, 1 and 2 are
    // recorded, then the innermost dispatch records 102. The outer two dispatches find it used up.
    event.Invoke(0);
    // The once-listener is consumed by the innermost dispatch that reaches it first.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 102}));
}

TEST(Event, ConnectionOutlivingEventIsHarmless) {
    Connection c;
    {
        Event<> event;
        c = event.Subscribe([] {});
    }
    EXPECT_FALSE(c.Connected());
    // Disconnecting after the event is gone must do nothing, and in particular must not touch the
    // destroyed event.
    c.Disconnect();
}

TEST(Event, ConnectionSetDisconnectsAll) {
    Event<> event;
    int calls = 0;
    ConnectionSet set;
    set += event.Subscribe([&] { ++calls; });
    set += event.Subscribe([&] { ++calls; });
    event.Invoke();
    // Clearing the set ends both subscriptions, so the count stays at the two calls from the first
    // dispatch.
    set.Clear();
    event.Invoke();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace baize::engine
