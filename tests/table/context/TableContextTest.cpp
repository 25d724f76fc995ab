/*
 * Checks how a table's context is put together and taken down: which configurators a view lists
 * for a game and mode, what the table's injector then hands out, and how that relates to the root
 * injector. Most tests open a table through the shared root object, ask its injector for a type,
 * and compare instances or dynamic types. Tests about order append to one trace list, which is
 * emptied before each test. Online mode gets a stand-alone empty configurator, while tutorial mode
 * is deliberately left without one.
 */
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"
#include "core/context/AbstractContextConfigurator.h"
#include "inject/Command.h"
#include "support/LogCapture.h"
#include "table/TableTestSupport.h"
#include "table/balls/BallsCollection.h"
#include "table/context/BlackBallConfigurator.h"
#include "table/context/ConfiguratorHelper.h"
#include "table/context/Pool8BallConfigurator.h"
#include "table/context/Pool9BallConfigurator.h"
#include "table/context/SharedTableConfigurator.h"
#include "table/context/SinglePlayerConfigurator.h"
#include "table/context/SnookerConfigurator.h"
#include "table/context/TableLifetime.h"
#include "table/models/FirstNotificationModel.h"
#include "table/models/IDragPolicy.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/TableModel.h"
#include "table/rules/GhostBallWrong.h"
#include "table/rules/GhostBallWrong9Ball.h"
#include "table/rules/GhostBallWrongSinglePlayer.h"
#include "table/rules/GhostBallWrongSnooker.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using core::RealGameTypes;

// Events in the order they happened, written by commands, components and listeners alike.
// Comparing the whole list checks both the order and that nothing ran twice.
std::vector<std::string> trace;

// The online mode as its folder will register it, reduced to what the tests need: it binds
// nothing, so the game configurator's rule stays in force.
class BareOnlineConfigurator : public core::AbstractContextConfigurator {
public:
    void MapBindings(core::ConfigurableMVCSContext&) override {}
};

// Bound to a root signal in one test, where its place in the trace shows whether root commands run
// ahead of the table's listeners.
class RootInputCommand : public inject::Command {
public:
    void Execute() override { trace.push_back("root command"); }
};

class TableContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        trace.clear();
        // The factory appends to the list it is given, so what was put there earlier stays in
        // front.
        root.modes->Register(
            TypeOfGame::MULTIPLAYER,
            [](const core::TableConnectionModel&, TableModeConfigurators::Configurators& list) {
                list.push_back(std::make_shared<BareOnlineConfigurator>());
            });
    }

    // Type names of the list a view would compose.
    std::vector<std::string> ListOf(RealGameTypes game, TypeOfGame mode) {
        // The view reads the game from the connection model, so the type is set before the list is
        // requested. The view is injected but no context is created, which keeps this to the
        // choice of configurators alone.
        root.connection->GameType = game;
        TableContextView view(mode);
        root.Injector().Inject(view);
        std::vector<std::string> names;
        for (const auto& configurator : view.ConfiguratorList()) {
            // Dereferencing the pointer yields the dynamic type, not the common base. The text of
            // a type name depends on the compiler, so it is only ever compared with Name<T>().
            names.push_back(typeid(*configurator).name());
        }
        return names;
    }

    template <class T>
    static std::string Name() {
        return typeid(T).name();
    }

    support::TableRoot root;
};

struct ListCase {
    RealGameTypes game;
    std::string gameConfigurator;  // empty: none
};

TEST_F(TableContextTest, ListIsSharedThenTheGameThenTheMode) {
    const ListCase cases[] = {
        {RealGameTypes::Billiard8, Name<Pool8BallConfigurator>()},
        {RealGameTypes::Billiard8UK, Name<BlackBallConfigurator>()},
        {RealGameTypes::Billiard9, Name<Pool9BallConfigurator>()},
        {RealGameTypes::Billiard14, ""},
        {RealGameTypes::Snooker, Name<SnookerConfigurator>()},
        {RealGameTypes::SnookerExpert, Name<SnookerConfigurator>()},
        {RealGameTypes::Sinuca, ""},
        {RealGameTypes::SnookerSix, Name<SnookerConfigurator>()},
        {RealGameTypes::Undefined, ""},
    };
    for (const auto& c : cases) {
        for (auto mode : {TypeOfGame::SINGLEPLAYER, TypeOfGame::MULTIPLAYER}) {
            // Billiard9 in practice expects three names: shared, Pool9BallConfigurator, single
            // player. Billiard14 has no configurator of its own and expects two.
            std::vector<std::string> expected = {Name<SharedTableConfigurator>()};
            if (!c.gameConfigurator.empty()) {
                expected.push_back(c.gameConfigurator);
            }
            expected.push_back(mode == TypeOfGame::SINGLEPLAYER ? Name<SinglePlayerConfigurator>()
                                                                : Name<BareOnlineConfigurator>());
            EXPECT_EQ(ListOf(c.game, mode), expected)
                << "game " << static_cast<int>(c.game) << ", mode " << static_cast<int>(mode);
        }
    }
}

TEST_F(TableContextTest, AModeWithoutConfiguratorsIsLoggedAndTheTableStillOpens) {
    baize::testing::LogCapture log;
    // The list simply ends after the game's configurator; a mode without an entry adds nothing and
    // does not stop the others.
    EXPECT_EQ(
        ListOf(RealGameTypes::Snooker, TypeOfGame::TUTORIAL),
        (std::vector<std::string>{Name<SharedTableConfigurator>(), Name<SnookerConfigurator>()}));
    EXPECT_TRUE(log.Contains("No configurators registered for the table mode TUTORIAL"));

    // Cleared so that the message checked next must come from opening the table, not from the list
    // composed above.
    log.Clear();
    auto& view = root.OpenTable(RealGameTypes::Snooker, static_cast<TypeOfGame>(9));
    EXPECT_TRUE(log.Contains("TUTORIAL")) << "any other mode is the tutorial";
    ASSERT_NE(view.GetContext(), nullptr);
}

struct RuleCase {
    RealGameTypes game;
    TypeOfGame mode;
    std::string rule;
};

TEST_F(TableContextTest, EveryTableGetsExactlyOneFirstContactRule) {
    // The mode has the last word over the game: Billiard9 gets its own rule online, but the
    // practice rule in single player.
    const RuleCase cases[] = {
        {RealGameTypes::Billiard9, TypeOfGame::SINGLEPLAYER, Name<GhostBallWrongSinglePlayer>()},
        {RealGameTypes::Snooker, TypeOfGame::SINGLEPLAYER, Name<GhostBallWrongSinglePlayer>()},
        {RealGameTypes::Billiard8, TypeOfGame::MULTIPLAYER, Name<GhostBallWrong>()},
        {RealGameTypes::Billiard8UK, TypeOfGame::MULTIPLAYER, Name<GhostBallWrong>()},
        {RealGameTypes::Billiard9, TypeOfGame::MULTIPLAYER, Name<GhostBallWrong9Ball>()},
        {RealGameTypes::SnookerSix, TypeOfGame::MULTIPLAYER, Name<GhostBallWrongSnooker>()},
        // No game configurator: the practice rule, so aiming has one (also online).
        {RealGameTypes::Sinuca, TypeOfGame::MULTIPLAYER, Name<GhostBallWrongSinglePlayer>()},
        {RealGameTypes::Billiard14, TypeOfGame::MULTIPLAYER, Name<GhostBallWrongSinglePlayer>()},
    };
    for (const auto& c : cases) {
        auto& view = root.OpenTable(c.game, c.mode);
        auto rule = support::TableRoot::TableInjector(view).Get<IGhostBallWrong>();
        // The rule is requested through its interface, so the dynamic type tells which
        // configurator's binding is in force.
        EXPECT_EQ(typeid(*rule).name(), c.rule) << "game " << static_cast<int>(c.game);
        // Each table is removed before the next one opens, so the cases do not share a scene with
        // one another's tables.
        root.engine.GetScene().DestroyImmediate(view.Object());
    }
}

TEST_F(TableContextTest, PracticeTableDragsAnyBallInPlay) {
    auto& view = root.OpenTable(RealGameTypes::Billiard9);
    auto& injector = support::TableRoot::TableInjector(view);
    auto first = injector.Get<IDragPolicy>();
    EXPECT_NE(dynamic_cast<SinglePlayerDragPolicy*>(first.get()), nullptr);
    // Holding the first policy keeps its address occupied, so a differing pointer really means a
    // second object.
    EXPECT_NE(first, injector.Get<IDragPolicy>()) << "a new policy per injection";
}

// Runs the same three checks for each type in the pack, through a fold over the comma operator:
// the table supplies an instance, supplies the same one again, and the root has no binding for it.
// The last check rules out a signal that is merely inherited from the root.
template <class... S>
void ExpectTableSingles(inject::Injector& table, inject::Injector& rootInjector) {
    (
        [&] {
            auto signal = table.Get<S>();
            EXPECT_NE(signal, nullptr) << typeid(S).name();
            EXPECT_EQ(signal, table.Get<S>()) << typeid(S).name();
            EXPECT_FALSE(rootInjector.HasBinding<S>()) << typeid(S).name();
        }(),
        ...);
}

TEST_F(TableContextTest, TableSignalsAreTheTablesOwnAndRootSignalsKeepTheirInstance) {
    auto& view = root.OpenTable(RealGameTypes::Billiard8);
    auto& table = support::TableRoot::TableInjector(view);
    ExpectTableSingles<
        TableContextStartSignal, TableInitializedSignal, TableStartSignal, SimulationStartSignal,
        SimulationStopSignal, ShootSignal, AfterShootSignal, MoveStartSignal, MoveEndSignal,
        ResetSignal, BallPocketedSignal, BallMovedToTableSignal, MoveBallToTableSignal,
        GhostBallCollidedSignal, GhostBandCollidedSignal, BallMoveStartSignal, BallMoveStopSignal,
        BallEliminatedSignal, BallsPositionImportedSignal, PlayerTurnSignal,
        PlayerBallUpdatedSignal, OpponentBallUpdateSignal, TimeoutSignal, PositionBallSignal,
        BallsPositionSignal, LogicStatusSignal, SnookerFaulSignal, MoveBallToRailSignal,
        ReturnBallToTableSignal, NotificationSignal, BlackBallPickColorSignal, AnsweredSignal,
        AfterBallNominationSignal, PushoutSignal, AfterPushoutSignal, LaserSightSelected,
        PowerShotSelected, MegaSpinSelected, BallColidedSignal, LowTimeSignal,
        // bound through its command chain
        MakeShootSignal>(table, root.Injector());
    // The opposite case: this signal belongs to the root, and the table's injector must pass on
    // that very instance, or root and table would not hear each other.
    EXPECT_EQ(table.Get<core::EnableTableInputSignal>(),
              root.Injector().Get<core::EnableTableInputSignal>());

    // The interface and the concrete class, under the same name, must lead to one object; two
    // collections would drift apart.
    auto balls = table.Get<IBallsCollection>(BallsCollection::kName);
    EXPECT_EQ(balls, table.Get<BallsCollection>(BallsCollection::kName));

    // A second table gets signals of its own.
    auto& other = root.OpenTable(RealGameTypes::Billiard8);
    // Both tables are open at this point, so the signals are compared while both are alive.
    EXPECT_NE(support::TableRoot::TableInjector(other).Get<ShootSignal>(),
              table.Get<ShootSignal>());
}

TEST_F(TableContextTest, RootCommandsRunFirstAndEndedTablesStopListeningOnRootSignals) {
    // Bound on the root before the table opens, so the command is already in place when the table
    // adds its own listener.
    root.root->GetCommandBinder().Bind<core::EnableTableInputSignal>().To<RootInputCommand>();
    root.connection->GameType = RealGameTypes::Billiard8;
    auto& view = root.OpenTable(RealGameTypes::Billiard8);
    auto& table = support::TableRoot::TableInjector(view);
    // The shared pointer keeps the model alive after its table is destroyed, which lets the last
    // check still read it.
    auto input = table.Get<InputEnabledModel>();
    table.Get<TableModel>()->PlayerTurnID.SetValue(support::TableRoot::kLocalPlayerId);
    auto enabled =
        input->InputEnabled.Subscribe([](InputEnabledModel&) { trace.push_back("table input"); });
    auto enable = root.Injector().Get<core::EnableTableInputSignal>();

    enable->Dispatch();
    EXPECT_EQ(trace, (std::vector<std::string>{"root command", "table input"}));

    trace.clear();
    // Puts the model back to disabled, so that a listener left over from the table would show up
    // as a change. Switching it off can itself write to the trace, hence the second clear.
    input->SetIsEnabled(false);
    trace.clear();
    root.engine.GetScene().DestroyImmediate(view.Object());
    enable->Dispatch();
    // Only the root's command is left: the signal outlives the table, and the table's reaction
    // must have gone with it.
    EXPECT_EQ(trace, (std::vector<std::string>{"root command"}));
    EXPECT_FALSE(input->IsEnabled());
}

// A component in the table scene that hears the table announce itself.
class StartWatcher : public engine::Cloneable<StartWatcher, common::InjectedBehaviour>,
                     public common::IForceInject {
public:
    StartWatcher() = default;
    // Copies the base part only. A clone starts with no signal and no connection, and gets its own
    // when it is injected.
    StartWatcher(const StartWatcher& other) : Cloneable(other) {}

    void Inject(inject::Injector& injector) override {
        trace.push_back("spawned");
        // The root has no binding for this signal, so obtaining it shows that the injector passed
        // in is the table's.
        signal_ = injector.Get<TableContextStartSignal>();
        heard_ = signal_->AddListener([] { trace.push_back("table started"); });
    }

private:
    std::shared_ptr<TableContextStartSignal> signal_;
    engine::Connection heard_;
};

TEST_F(TableContextTest, StartSpawnsTheSceneWithTheTableInjectorThenAnnouncesItOnce) {
    root.connection->GameType = RealGameTypes::Billiard8;
    // Built by hand instead of through OpenTable, because the child has to be in the scene before
    // the context is created. The view is injected next, as CreateContext requires.
    auto& object = root.engine.GetScene().CreateObject("Table");
    auto& view = object.AddComponent<TableContextView>(TypeOfGame::SINGLEPLAYER);
    root.engine.GetScene().CreateObject("Piece", &object).AddComponent<StartWatcher>();
    root.Injector().Inject(view);
    view.CreateContext();
    // Injection comes before the announcement; the other way round, the watcher would subscribe
    // too late and miss it.
    EXPECT_EQ(trace, (std::vector<std::string>{"spawned", "table started"}));

    baize::testing::LogCapture log;
    view.CreateContext();
    EXPECT_TRUE(log.Contains("exists already"));
    // Still two entries: the refused second call neither injects the child again nor repeats the
    // announcement.
    EXPECT_EQ(trace.size(), 2u);

    // Held across the destruction of the table, so that its state can be read afterwards.
    auto lifetime = support::TableRoot::TableInjector(view).Get<TableLifetime>();
    EXPECT_EQ(lifetime, view.Lifetime());
    EXPECT_TRUE(lifetime->Alive());
    root.engine.GetScene().DestroyImmediate(object);
    EXPECT_FALSE(lifetime->Alive()) << "what the table owns ends with it";
}

TEST_F(TableContextTest, FirstNotificationIsHeardBeforeAnythingAsksForTheModel) {
    auto& view = root.OpenTable(RealGameTypes::Snooker);
    auto& table = support::TableRoot::TableInjector(view);
    // Sent before the model is requested. A model first built by the Get below would have missed
    // the signal, so opening the table must already have created it.
    table.Get<NotificationSignal>()->Dispatch(NotificationTypes::BS_FAULT_MISS, 1, false);
    EXPECT_EQ(table.Get<FirstNotificationModel>()->Notification, NotificationTypes::BS_FAULT_MISS);
}

TEST_F(TableContextTest, ViewWithoutItsInjectionCreatesNothing) {
    // Added without calling Inject on it, so CreateContext has nothing to work from: it logs the
    // reason and leaves the context null.
    auto& view = root.engine.GetScene().CreateObject("Table").AddComponent<TableContextView>();
    baize::testing::LogCapture log;
    view.CreateContext();
    EXPECT_EQ(view.GetContext(), nullptr);
    EXPECT_TRUE(log.Contains("injected first"));
}

class IDressing {
public:
    virtual ~IDressing() = default;
    virtual std::string Dress() = 0;
};

class PlainDressing : public IDressing {
public:
    std::string Dress() override { return "plain"; }
};

class HighlightDressing : public IDressing {
public:
    // Takes whatever is bound at the moment of injection. This has to happen before the decorator
    // is bound itself; otherwise inner would lead back to a HighlightDressing and Dress would not
    // reach the plain one.
    void Inject(inject::Injector& injector) { inner = injector.Get<IDressing>(); }
    std::string Dress() override { return inner->Dress() + " + highlight"; }
    std::shared_ptr<IDressing> inner;
};

TEST_F(TableContextTest, DecorateAndBindWrapsTheBindingInForce) {
    auto& view = root.OpenTable(RealGameTypes::Snooker);
    auto& context = *view.GetContext();
    context.GetInjector().BindSingleton<IDressing, PlainDressing>();
    // The returned decorator has already been injected, so its inner object can be examined at
    // once.
    auto decorator = ConfiguratorHelper::DecorateAndBind<IDressing, HighlightDressing>(context);
    EXPECT_NE(dynamic_cast<PlainDressing*>(decorator->inner.get()), nullptr);
    auto bound = context.GetInjector().Get<IDressing>();
    // The binding now yields the same decorator that was returned, not a fresh one, so callers
    // share a single wrapped object.
    EXPECT_EQ(bound.get(), decorator.get());
    // The call passes through both layers: the inner object returns "plain" and the decorator
    // appends its own part.
    EXPECT_EQ(bound->Dress(), "plain + highlight");
}

}  // namespace
}  // namespace baize::table
