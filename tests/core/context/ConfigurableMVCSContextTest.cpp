/*
 * Checks how a context built from configurators starts, shares a signal with the root context and
 * cleans up after itself. A root binds one cross-context turn signal with its own command; each
 * test builds a second context whose configurators add more commands to that signal.
 * Configurators, view, strategy and commands write to one global trace, so comparing it checks the
 * order of the steps. Construction does all the work: configurators run first, then the view is
 * injected, then the start strategy is called.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/context/ConfigurableMVCSContext.h"
#include "inject/Command.h"
#include "inject/Signal.h"

namespace baize::core {
namespace {

// Shared by all tests: SetUp empties it, and tests clear it again before a dispatch to drop the
// entries left by construction.
std::vector<std::string> trace;

class StartTurnSignal : public inject::Signal<int> {};

// The character makes every instantiation a separate command type, so several can be bound to one
// signal and told apart. Record<'a'> run for turn 3 writes "a3".
template <char Name>
class Record : public inject::Command {
public:
    // Receives the dispatched value before Execute runs; otherwise the trace would show turn 0.
    void SetPayload(int turn) { turn_ = turn; }
    void Execute() override { trace.push_back(std::string(1, Name) + std::to_string(turn_)); }

private:
    int turn_ = 0;
};

struct TableModel {
    int id = 0;
};

class TableView : public inject::ContextView {
public:
    std::shared_ptr<TableModel> model;
    void Inject(inject::Injector& injector) override {
        trace.push_back("view");
        model = injector.Get<TableModel>();
    }
};

// Binds the table model and adds one command to the shared turn signal.
template <char Name>
class TurnConfigurator : public AbstractContextConfigurator {
public:
    void MapBindings(ConfigurableMVCSContext& context) override {
        trace.push_back(std::string("configure ") + Name);
        auto& injector = context.GetInjector();
        // Two configurators in one context may both need the model, so only the first one binds
        // it.
        if (!injector.HasBinding<TableModel>()) {
            injector.BindSingleton<TableModel>();
        }
        AddComandBinding<StartTurnSignal, Record<Name>>(context);
    }
};

class ThrowingConfigurator : public AbstractContextConfigurator {
public:
    void MapBindings(ConfigurableMVCSContext&) override {
        // Written before the throw, to show that the configurator was reached.
        trace.push_back("configure throws");
        throw std::runtime_error("bad configuration");
    }
};

class ConfigurableMVCSContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        trace.clear();
        // Started before any other context exists, so the contexts made by the tests join this one
        // and do not become the root themselves.
        root = std::make_unique<inject::Context>();
        root->Start();
        // The cross-context scope lets a dispatch through the root's signal also run commands
        // bound in the other contexts.
        root->GetInjector().BindSingleton<StartTurnSignal>(inject::Scope::CrossContext);
        root->GetCommandBinder().Bind<StartTurnSignal>().To<Record<'r'>>();
    }

    std::shared_ptr<StartTurnSignal> Turn() { return root->GetInjector().Get<StartTurnSignal>(); }

    std::unique_ptr<inject::Context> root;
};

TEST_F(ConfigurableMVCSContextTest, ConfiguratorsAppendToOneBindingAfterTheRootsCommands) {
    TableView view;
    int strategyRuns = 0;
    ConfigurableMVCSContext context(
        &view, [&](ConfigurableMVCSContext&) { ++strategyRuns; },
        {std::make_shared<TurnConfigurator<'a'>>(), std::make_shared<TurnConfigurator<'b'>>()});

    auto* binding = context.GetCommandBinder().GetBinding<StartTurnSignal>();
    ASSERT_NE(binding, nullptr);
    // Both configurators end up in one binding of the new context, while the root's binding keeps
    // its single command: the two binders stay separate although they share the signal.
    EXPECT_EQ(binding->Commands().size(), 2u);
    EXPECT_FALSE(binding->IsSequence());
    EXPECT_EQ(root->GetCommandBinder().GetBinding<StartTurnSignal>()->Commands().size(), 1u);

    trace.clear();
    Turn()->Dispatch(3);
    // The root's command comes first, then the others in the order of their configurators.
    EXPECT_EQ(trace, (std::vector<std::string>{"r3", "a3", "b3"}));
    EXPECT_EQ(strategyRuns, 1);
}

TEST_F(ConfigurableMVCSContextTest, StartStrategyRunsLastWithTheCompleteContext) {
    TableView view;
    ConfigurableMVCSContext* given = nullptr;
    ConfigurableMVCSContext context(
        &view,
        [&](ConfigurableMVCSContext& started) {
            given = &started;
            trace.push_back("strategy");
            // Checked inside the strategy, because a look after construction could not tell
            // whether the view was injected before or after this call.
            EXPECT_NE(view.model, nullptr) << "the view is injected before";
            EXPECT_NE(started.GetCommandBinder().GetBinding<StartTurnSignal>(), nullptr);
        },
        {std::make_shared<TurnConfigurator<'a'>>()});
    EXPECT_EQ(given, &context);
    EXPECT_EQ(trace, (std::vector<std::string>{"configure a", "view", "strategy"}));
    EXPECT_FALSE(context.IsRoot());
}

TEST_F(ConfigurableMVCSContextTest, EmptyConfiguratorListStillStartsAndCallsTheStrategy) {
    bool started = false;
    std::array<std::shared_ptr<AbstractContextConfigurator>, 0> none{};
    ConfigurableMVCSContext context(
        nullptr, [&](ConfigurableMVCSContext&) { started = true; },
        std::span<const std::shared_ptr<AbstractContextConfigurator>>(none));
    EXPECT_TRUE(started);
    EXPECT_TRUE(context.IsStarted());
    // The root does have a binding for this signal, so null here shows that the lookup stays
    // within the context's own binder.
    EXPECT_EQ(context.GetCommandBinder().GetBinding<StartTurnSignal>(), nullptr);
}

// The exception leaves the constructor, so the third configurator and the strategy never run. The
// first had already bound its command, and the dispatch below checks that this was undone: only
// "r1" appears.
TEST_F(ConfigurableMVCSContextTest, ThrowingConfiguratorStopsTheConstruction) {
    bool started = false;
    EXPECT_THROW(ConfigurableMVCSContext(nullptr, [&](ConfigurableMVCSContext&) { started = true; },
                                         {std::make_shared<TurnConfigurator<'a'>>(),
                                          std::make_shared<ThrowingConfigurator>(),
                                          std::make_shared<TurnConfigurator<'b'>>()}),
                 std::runtime_error);
    EXPECT_FALSE(started);
    EXPECT_EQ(trace, (std::vector<std::string>{"configure a", "configure throws"}));

    trace.clear();
    Turn()->Dispatch(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"r1"})) << "the failed context left no command";
    EXPECT_EQ(inject::Context::FirstContext(), root.get());
}

TEST_F(ConfigurableMVCSContextTest, AppendingKeepsTheModeOfAnExistingBinding) {
    class SequenceConfigurator : public AbstractContextConfigurator {
    public:
        void MapBindings(ConfigurableMVCSContext& context) override {
            // Sets the sequence mode first; the helper then appends to the same binding and must
            // not switch it back to parallel.
            context.GetCommandBinder().Bind<StartTurnSignal>().InSequence().To<Record<'s'>>();
            AddComandBinding<StartTurnSignal, Record<'t'>>(context);
        }
    };
    ConfigurableMVCSContext context(nullptr, nullptr, {std::make_shared<SequenceConfigurator>()});
    auto* binding = context.GetCommandBinder().GetBinding<StartTurnSignal>();
    EXPECT_TRUE(binding->IsSequence());
    trace.clear();
    Turn()->Dispatch(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"r2", "s2", "t2"}));
}

TEST_F(ConfigurableMVCSContextTest, ItsBindingsEndWithIt) {
    std::weak_ptr<TableModel> model;
    {
        // Declared before the context so that it outlives it, as the context is given a plain
        // pointer to the view.
        TableView view;
        ConfigurableMVCSContext context(&view, nullptr,
                                        {std::make_shared<TurnConfigurator<'a'>>()});
        model = view.model;
        // Drops the view's share of the model. What keeps it alive now is the context, so it has
        // to expire when the context is destroyed at the end of the block.
        view.model.reset();
        EXPECT_FALSE(model.expired());
    }
    EXPECT_TRUE(model.expired());
    trace.clear();
    Turn()->Dispatch(4);
    // The signal lives on in the root, but the command added by the ended context no longer runs.
    EXPECT_EQ(trace, (std::vector<std::string>{"r4"}));
}

}  // namespace
}  // namespace baize::core
