/*
 * Tests the command binder: which commands a signal's dispatch runs, in what order, and how
 * retaining, failing, throwing or destroying a context changes that. Small commands write a line
 * to a shared trace as they execute, and the tests compare the whole trace, so a missing, extra or
 * misplaced run shows up. The payload given to Dispatch reaches a command through SetPayload and
 * its dependencies through Inject, both before Execute. PendingRuns tells whether a run is still
 * waiting for a retained command. The fixture empties the shared lists and builds a new root
 * context before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "inject/Command.h"
#include "inject/Context.h"
#include "inject/Signal.h"
#include "support/LogCapture.h"

namespace baize::inject {
namespace {

// At namespace scope because the binder creates the commands itself and a test has no object to
// ask for results.
std::vector<std::string> trace;
// Commands that retained themselves, so that a test can release them later.
std::vector<std::shared_ptr<Command>> held;

class GoSignal : public Signal<std::string> {};
class PairSignal : public Signal<int, std::string> {};
// Not bound in SetUp, so that a test can see what happens when a context does not know a signal.
class RootOnlySignal : public Signal<> {};

// Bound as one shared instance, so the count adds up over separate command objects.
struct Model {
    int runs = 0;
};

// The number makes each instantiation a command type of its own and shows in the trace which one
// ran.
template <int N>
class Step : public Command {
public:
    void SetPayload(const std::string& text) { text_ = text; }
    void Inject(Injector& injector) { model_ = injector.Get<Model>(); }
    void Execute() override {
        // Inject must have succeeded by now, as the pointer is not checked. When it fails, the
        // binder skips the command and never gets here.
        ++model_->runs;
        trace.push_back("step" + std::to_string(N) + ":" + text_);
    }

private:
    std::string text_;
    std::shared_ptr<Model> model_;
};

class Holds : public Command {
public:
    void SetPayload(const std::string& text) { text_ = text; }
    void Execute() override {
        trace.push_back("holds:" + text_);
        Retain();
        // The extra owner lets a test finish the command after Execute has returned.
        // shared_from_this needs an object that a shared_ptr already owns, which holds for
        // commands the binder creates.
        held.push_back(shared_from_this());
    }

private:
    std::string text_;
};

// Takes no payload, so it can be bound to signals with different argument lists.
class Fails : public Command {
public:
    void Execute() override {
        trace.push_back("fails");
        Fail();
    }
};

class Throws : public Command {
public:
    void Execute() override {
        trace.push_back("throws");
        // Retained first, so that the test can tell whether an exception also ends the wait;
        // otherwise the run would stay pending.
        Retain();
        throw std::runtime_error("boom");
    }
};

class RetainsThenReleases : public Command {
public:
    void Execute() override {
        Retain();
        Release();
        // Written after Release on purpose: if Release started the next command at once, that
        // command's line would come before this one.
        trace.push_back("retains-releases");
    }
};

// Has neither SetPayload nor Inject: both are optional, even for a signal that carries values.
class NoPayload : public Command {
public:
    void Execute() override { trace.push_back("nopayload"); }
};

class ChildCommand : public Command {
public:
    void Execute() override { trace.push_back("child"); }
};

class TakesPair : public Command {
public:
    void SetPayload(int n, const std::string& s) { text_ = std::to_string(n) + s; }
    void Execute() override { trace.push_back("pair:" + text_); }

private:
    std::string text_;
};

class Redispatches : public Command {
public:
    void SetPayload(const std::string& text) { text_ = text; }
    void Inject(Injector& injector) { signal_ = injector.Get<GoSignal>(); }
    void Execute() override {
        trace.push_back("redispatch:" + text_);
        // Just the outer payload dispatches again; without this check the inner run would dispatch
        // without end.
        if (text_ == "outer") {
            signal_->Dispatch("inner");
        }
    }

private:
    std::string text_;
    std::shared_ptr<GoSignal> signal_;
};

class CommandBinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        trace.clear();
        held.clear();
        root = std::make_unique<Context>();
        root->Start();
        // CrossContext makes the binding visible to child contexts too, so a signal dispatched
        // from the root also reaches commands bound in a child.
        root->GetInjector().BindSingleton<Model>(Scope::CrossContext);
        root->GetInjector().BindSingleton<GoSignal>(Scope::CrossContext);
        root->GetInjector().BindSingleton<PairSignal>(Scope::CrossContext);
    }
    void TearDown() override {
        // Held commands go first, then the child, and last the root whose shared bindings the
        // child uses.
        held.clear();
        child.reset();
        root.reset();
    }

    // No parent is passed in. The root must already be started, as it is in SetUp, for the new
    // context to act as its child.
    std::unique_ptr<Context> MakeChild() {
        auto context = std::make_unique<Context>();
        context->Start();
        return context;
    }

    ICommandBinder& Binder() { return root->GetCommandBinder(); }
    std::shared_ptr<GoSignal> Go() { return root->GetInjector().Get<GoSignal>(); }

    std::unique_ptr<Context> root;
    std::unique_ptr<Context> child;
};

using Trace = std::vector<std::string>;

TEST_F(CommandBinderTest, ParallelBindingRunsFreshInjectedCommandsInOrderWithThePayload) {
    Binder().Bind<GoSignal>().To<Step<1>>().To<NoPayload>().To<Step<2>>();
    Go()->Dispatch("a");
    Go()->Dispatch("b");
    EXPECT_EQ(trace, (Trace{"step1:a", "nopayload", "step2:a", "step1:b", "nopayload", "step2:b"}));
    // Two dispatches, each running Step<1> and Step<2>, count 4 on the one shared model.
    EXPECT_EQ(root->GetInjector().Get<Model>()->runs, 4);
    EXPECT_EQ(Binder().PendingRuns(), 0u);
}

TEST_F(CommandBinderTest, EveryPayloadValueReachesTheCommand) {
    Binder().Bind<PairSignal>().To<TakesPair>();
    root->GetInjector().Get<PairSignal>()->Dispatch(7, "x");
    EXPECT_EQ(trace, (Trace{"pair:7x"}));
}

// Release continues the sequence from inside the call: Step<3> has run by the time it returns,
// with the payload of the original dispatch.
TEST_F(CommandBinderTest, SequenceWaitsForARetainedCommandAndIgnoresASecondRelease) {
    Binder().Bind<GoSignal>().To<Step<1>>().To<Holds>().To<Step<3>>().InSequence();
    Go()->Dispatch("a");
    EXPECT_EQ(trace, (Trace{"step1:a", "holds:a"}));
    EXPECT_EQ(Binder().PendingRuns(), 1u);

    // A copy of the pointer, so the command can still be examined and released again after its run
    // is over.
    auto command = held.at(0);
    EXPECT_TRUE(command->IsRetained());
    command->Release();
    EXPECT_EQ(trace, (Trace{"step1:a", "holds:a", "step3:a"})) << "payload kept for later ones";
    EXPECT_TRUE(command->IsFinished());
    EXPECT_EQ(Binder().PendingRuns(), 0u);

    command->Release();
    EXPECT_EQ(trace.size(), 3u);
}

TEST_F(CommandBinderTest, TwoDispatchesOfASequenceWaitIndependently) {
    Binder().Bind<GoSignal>().To<Holds>().To<Step<2>>().InSequence();
    Go()->Dispatch("a");
    Go()->Dispatch("b");
    ASSERT_EQ(held.size(), 2u);
    // Released in reverse order: held[1] belongs to dispatch "b", so step2:b comes first. A run
    // resumes with its own payload and does not wait for an older one.
    held[1]->Release();
    held[0]->Release();
    EXPECT_EQ(trace, (Trace{"holds:a", "holds:b", "step2:b", "step2:a"}));
}

// Without InSequence the next command starts straight away. The retained one still keeps the run
// pending, and releasing it ends the run without running anything again.
TEST_F(CommandBinderTest, ParallelBindingDoesNotWaitForARetainedCommand) {
    Binder().Bind<GoSignal>().To<Holds>().To<Step<2>>();
    Go()->Dispatch("a");
    EXPECT_EQ(trace, (Trace{"holds:a", "step2:a"}));
    EXPECT_EQ(Binder().PendingRuns(), 1u);
    held.at(0)->Release();
    EXPECT_EQ(Binder().PendingRuns(), 0u);
    EXPECT_EQ(trace.size(), 2u);
}

// A retain that is undone before Execute returns counts as no retain, and the sequence moves on
// when Execute is finished.
TEST_F(CommandBinderTest, RetainAndReleaseInsideExecuteDoesNotHoldTheSequence) {
    Binder().Bind<GoSignal>().To<RetainsThenReleases>().To<Step<2>>().InSequence();
    Go()->Dispatch("a");
    EXPECT_EQ(trace, (Trace{"retains-releases", "step2:a"}));
    EXPECT_EQ(Binder().PendingRuns(), 0u);
}

// The same failing command stands first in both bindings. In the sequence it drops Step<2>; in the
// parallel binding TakesPair still runs.
TEST_F(CommandBinderTest, FailEndsASequenceButNotAParallelBinding) {
    Binder().Bind<GoSignal>().To<Fails>().To<Step<2>>().InSequence();
    Binder().Bind<PairSignal>().To<Fails>().To<TakesPair>();
    Go()->Dispatch("a");
    root->GetInjector().Get<PairSignal>()->Dispatch(1, "p");
    EXPECT_EQ(trace, (Trace{"fails", "fails", "pair:1p"}));
    EXPECT_EQ(Binder().PendingRuns(), 0u);
}

TEST_F(CommandBinderTest, FailWhileRetainedEndsTheSequenceAndLaterReleaseDoesNothing) {
    Binder().Bind<GoSignal>().To<Holds>().To<Step<2>>().InSequence();
    Go()->Dispatch("a");
    auto command = held.at(0);
    // Fail ends the wait as well as the sequence, so Step<2> is dropped and nothing stays pending.
    // The command is finished after that, and the two calls below have no effect.
    command->Fail();
    EXPECT_EQ(Binder().PendingRuns(), 0u);
    command->Release();
    command->Fail();
    EXPECT_EQ(trace, (Trace{"holds:a"}));
    EXPECT_TRUE(command->HasFailed());

    held.clear();
    Go()->Dispatch("b");
    EXPECT_EQ(trace, (Trace{"holds:a", "holds:b"})) << "the binding itself stays";
}

// Once applies to the binding as a whole: both commands run for the first dispatch, then the
// binding is gone.
TEST_F(CommandBinderTest, OnceBindingRunsOnceAndIsRemoved) {
    Binder().Bind<GoSignal>().To<Step<1>>().To<Step<2>>().Once();
    Go()->Dispatch("a");
    EXPECT_EQ(Binder().GetBinding<GoSignal>(), nullptr);
    Go()->Dispatch("b");
    EXPECT_EQ(trace, (Trace{"step1:a", "step2:a"}));
}

TEST_F(CommandBinderTest, OnceSequenceIsNotRerunWhileItWaitsAndIsRemovedWhenDone) {
    Binder().Bind<GoSignal>().To<Holds>().To<Step<2>>().InSequence().Once();
    Go()->Dispatch("a");
    // Ignored and not queued: the trace after the release has no line for "b". The binding stays
    // in place until the waiting sequence has finished.
    Go()->Dispatch("b");
    EXPECT_EQ(trace, (Trace{"holds:a"}));
    EXPECT_NE(Binder().GetBinding<GoSignal>(), nullptr);
    held.at(0)->Release();
    EXPECT_EQ(trace, (Trace{"holds:a", "step2:a"}));
    EXPECT_EQ(Binder().GetBinding<GoSignal>(), nullptr);
}

// The inner dispatch runs all its commands before the outer one goes on to Step<2>. Each run keeps
// its own payload, so the last line still says "outer".
TEST_F(CommandBinderTest, DispatchDuringDispatchRunsTheInnerRunInsideTheOuter) {
    Binder().Bind<GoSignal>().To<Redispatches>().To<Step<2>>();
    Go()->Dispatch("outer");
    EXPECT_EQ(trace, (Trace{"redispatch:outer", "redispatch:inner", "step2:inner", "step2:outer"}));
}

// The binding counts as used from the moment its first run starts, so the inner dispatch runs
// nothing, while the outer run still completes.
TEST_F(CommandBinderTest, OnceBindingDispatchedFromItsOwnCommandRunsOnce) {
    Binder().Bind<GoSignal>().To<Redispatches>().To<Step<2>>().Once();
    Go()->Dispatch("outer");
    EXPECT_EQ(trace, (Trace{"redispatch:outer", "step2:outer"}));
}

TEST_F(CommandBinderTest, ListenersRunFirstAndOneRemovingItselfLeavesTheCommandsRunning) {
    Binder().Bind<GoSignal>().To<Step<1>>();
    // Declared before the lambda, which captures it by reference and needs it to disconnect itself
    // during the dispatch.
    engine::Connection self;
    self = Go()->AddListener([&](std::string s) {
        trace.push_back("listener:" + s);
        self.Disconnect();
    });
    Go()->Dispatch("a");
    Go()->Dispatch("b");
    EXPECT_EQ(trace, (Trace{"listener:a", "step1:a", "step1:b"}));
}

// Unlike Fail, an exception does not end a sequence: Step<3> still runs. The log has to name the
// command, the signal and the exception's message.
TEST_F(CommandBinderTest, EscapingExceptionIsLoggedAndTheDispatchGoesOn) {
    testing::LogCapture log;
    Binder().Bind<GoSignal>().To<Step<1>>().To<Throws>().To<Step<3>>().InSequence();
    Binder().Bind<PairSignal>().To<Throws>().To<TakesPair>();
    Go()->Dispatch("a");
    root->GetInjector().Get<PairSignal>()->Dispatch(2, "q");
    EXPECT_EQ(trace, (Trace{"step1:a", "throws", "step3:a", "throws", "pair:2q"}));
    EXPECT_EQ(Binder().PendingRuns(), 0u) << "a throwing command counts as released";
    EXPECT_TRUE(log.Contains("Throws"));
    EXPECT_TRUE(log.Contains("GoSignal"));
    EXPECT_TRUE(log.Contains("PairSignal"));
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(CommandBinderTest, CommandThatCannotBeInjectedIsLoggedAndSkipped) {
    testing::LogCapture log;
    // Step<1> can no longer get its model. It is left out before Execute, so it writes no trace
    // line, and the sequence carries on with the next command.
    root->GetInjector().Unbind<Model>();
    Binder().Bind<GoSignal>().To<Step<1>>().To<NoPayload>().InSequence();
    Go()->Dispatch("a");
    EXPECT_EQ(trace, (Trace{"nopayload"}));
    EXPECT_TRUE(log.Contains("Step<1>"));
    EXPECT_TRUE(log.Contains("Model"));
}

TEST_F(CommandBinderTest, RootCommandsRunBeforeAChildsAndChildBindingsEndWithTheChild) {
    child = MakeChild();
    child->GetCommandBinder().Bind<GoSignal>().To<Step<2>>();
    Binder().Bind<GoSignal>().To<Step<1>>();  // bound later, still first
    Go()->Dispatch("a");
    EXPECT_EQ(trace, (Trace{"step1:a", "step2:a"}));

    // Destroying the child takes its bindings off the shared signal, which lives on in the root.
    child.reset();
    Go()->Dispatch("b");
    EXPECT_EQ(trace, (Trace{"step1:a", "step2:a", "step1:b"}));
}

TEST_F(CommandBinderTest, SignalUnknownToTheContextIsBoundAsItsOwnInstance) {
    Binder().Bind<RootOnlySignal>().To<NoPayload>();
    auto rootInstance = root->GetInjector().Get<RootOnlySignal>();
    child = MakeChild();
    EXPECT_FALSE(child->GetInjector().HasBinding<RootOnlySignal>());

    // The child cannot see the root's binding, so binding commands here also binds a signal
    // instance of the child's own. The two instances share a type but no listeners.
    child->GetCommandBinder().Bind<RootOnlySignal>().To<ChildCommand>();
    auto childInstance = child->GetInjector().Get<RootOnlySignal>();
    EXPECT_NE(childInstance, rootInstance);
    childInstance->Dispatch();
    EXPECT_EQ(trace, (Trace{"child"})) << "the root's commands listen only to the root's instance";
    rootInstance->Dispatch();
    EXPECT_EQ(trace, (Trace{"child", "nopayload"}));
}

TEST_F(CommandBinderTest, BindingASignalTwiceIsAnError) {
    Binder().Bind<GoSignal>().To<Step<1>>();
    // The refused second Bind leaves the first binding intact. More commands are added through
    // GetBinding, and they run after those already there.
    EXPECT_THROW(Binder().Bind<GoSignal>(), InjectionError);
    Binder().GetBinding<GoSignal>()->To<Step<2>>();
    Go()->Dispatch("a");
    EXPECT_EQ(trace, (Trace{"step1:a", "step2:a"}));
}

TEST_F(CommandBinderTest, UnbindStopsTheCommands) {
    Binder().Bind<GoSignal>().To<Step<1>>();
    // The result tells whether there was a binding to remove, hence false for the second call.
    EXPECT_TRUE(Binder().Unbind<GoSignal>());
    Go()->Dispatch("a");
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(Binder().Unbind<GoSignal>());
}

TEST_F(CommandBinderTest, ContextDestroyedWhileACommandIsRetained) {
    child = MakeChild();
    child->GetCommandBinder().Bind<GoSignal>().To<Holds>().To<Step<2>>().InSequence();
    Go()->Dispatch("a");
    ASSERT_EQ(held.size(), 1u);
    // A weak pointer watches the command without owning it. Once held is cleared, it expires only
    // if the destroyed context has dropped its own reference too.
    std::weak_ptr<Command> watch = held[0];
    child.reset();

    held[0]->Release();  // the run is gone: nothing may happen
    EXPECT_EQ(trace, (Trace{"holds:a"}));
    held.clear();
    EXPECT_TRUE(watch.expired()) << "the ended context let go of its retained command";
    Go()->Dispatch("b");
    EXPECT_EQ(trace, (Trace{"holds:a"}));
}

class DestroysChild : public Command {
public:
    // Static because the binder creates the command, so a test cannot hand it the pointer
    // directly. It must be set before the dispatch, as Execute uses it unchecked.
    static inline std::unique_ptr<Context>* target = nullptr;
    void Execute() override {
        trace.push_back("destroys");
        // Destroys the context whose binder is running this command, while Execute is still on the
        // stack.
        target->reset();
    }
};

TEST_F(CommandBinderTest, ContextDestroyedByItsOwnCommandStopsItsDispatch) {
    child = MakeChild();
    DestroysChild::target = &child;
    child->GetCommandBinder().Bind<GoSignal>().To<DestroysChild>().To<NoPayload>();
    Go()->Dispatch("a");
    EXPECT_EQ(child, nullptr);
    // NoPayload was next in the same parallel binding, but the rest of the dispatch ends with its
    // context.
    EXPECT_EQ(trace, (Trace{"destroys"}));
}

}  // namespace
}  // namespace baize::inject
