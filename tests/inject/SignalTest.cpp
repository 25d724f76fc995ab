/*
 * Checks who hears a signal, when and in what order. Listeners append to a local list or counter,
 * which the test compares after Dispatch. A listener lasts only as long as the Connection returned
 * for it, so the tests keep connections in named variables even where they don't use them again.
 * Some listeners change, re-enter or destroy the signal from inside a running dispatch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "inject/Signal.h"

namespace baize::inject {
namespace {

class TextSignal : public Signal<std::string> {};
class ThreeSignal : public Signal<int, std::string, double> {};

TEST(SignalTest, ListenersRunInOrderWithThePayload) {
    ThreeSignal signal;
    std::vector<std::string> calls;
    auto a = signal.AddListener([&](int n, std::string s, double d) {
        calls.push_back("a" + std::to_string(n) + s + std::to_string(static_cast<int>(d)));
    });
    auto b = signal.AddListener([&](int, std::string, double) { calls.push_back("b"); });
    signal.Dispatch(1, "x", 2.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x2", "b"}));
}

TEST(SignalTest, OnceListenerRunsOnlyOnTheNextDispatch) {
    TextSignal signal;
    int once = 0;
    auto c = signal.AddOnce([&](std::string) { ++once; });
    signal.Dispatch("a");
    signal.Dispatch("b");
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(c.Connected());
}

TEST(SignalTest, DestroyingTheConnectionRemovesTheListener) {
    TextSignal signal;
    int calls = 0;
    {
        auto c = signal.AddListener([&](std::string) { ++calls; });
        signal.Dispatch("a");
    }
    signal.Dispatch("b");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

TEST(SignalTest, ListenerRemovingItselfAndAddingAnotherDuringDispatch) {
    TextSignal signal;
    std::vector<std::string> calls;
    engine::Connection self;
    engine::Connection added;
    self = signal.AddListener([&](std::string s) {
        calls.push_back("self " + s);
        self.Disconnect();
        // Runs after the listener has disconnected itself, so the callable and its captures must
        // survive until the call returns. The new listener goes to the end and waits for the next
        // dispatch, hence no "added 1".
        added = signal.AddListener([&](std::string t) { calls.push_back("added " + t); });
    });
    auto after = signal.AddListener([&](std::string s) { calls.push_back("after " + s); });
    signal.Dispatch("1");
    signal.Dispatch("2");
    EXPECT_EQ(calls, (std::vector<std::string>{"self 1", "after 1", "after 2", "added 2"}));
}

TEST(SignalTest, ReentrantDispatchDeliversBothPayloads) {
    TextSignal signal;
    std::vector<std::string> calls;
    auto a = signal.AddListener([&](std::string s) {
        calls.push_back("a" + s);
        // Without this condition the inner call would dispatch again without end. The inner
        // dispatch finishes for both listeners before b receives "outer".
        if (s == "outer") {
            signal.Dispatch("inner");
        }
    });
    auto b = signal.AddListener([&](std::string s) { calls.push_back("b" + s); });
    signal.Dispatch("outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"aouter", "ainner", "binner", "bouter"}));
}

TEST(SignalTest, DirectListenersRunBeforeCommandHooksAndRootHooksFirst) {
    Signal<> signal;
    std::vector<std::string> calls;
    auto child = signal.AddCommandHook([&] { calls.push_back("child"); }, false);
    auto root = signal.AddCommandHook([&] { calls.push_back("root"); }, true);
    auto view = signal.AddListener([&] { calls.push_back("view"); });
    signal.Dispatch();
    // The order goes by kind, not by time of adding: the listener was added last and runs first,
    // and the hook added with true runs ahead of the one added with false.
    EXPECT_EQ(calls, (std::vector<std::string>{"view", "root", "child"}));
}

TEST(SignalTest, SignalDestroyedByItsOwnListenerDoesNotCrash) {
    auto signal = std::make_unique<TextSignal>();
    int later = 0;
    // Both connections outlive the signal, so their destructors run when there is nothing left to
    // disconnect from.
    auto a = signal->AddListener([&](std::string) { signal.reset(); });
    auto b = signal->AddListener([&](std::string) { ++later; });
    signal->Dispatch("x");
    EXPECT_EQ(signal, nullptr);
    EXPECT_EQ(later, 1) << "listeners of the dispatch in progress still run";
}

}  // namespace
}  // namespace baize::inject
