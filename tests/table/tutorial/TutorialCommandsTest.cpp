/*
 * Dispatches the tutorial's signals on an open table and checks what the bound commands do to the
 * models, the app state and the stored progress. The path runs from table start, with its delayed
 * hand-over, through finished and failing steps to the end, which may first wait for a daily bonus
 * to be collected. The fixture plays the screens outside the table: its listeners log requests and
 * mark the bonus window as shown. Several tests close the table or leave the state early, because
 * a delayed command must not act after that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/models/AppTutorialModel.h"
#include "core/models/DailyBonusModel.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/physics2d/QueryWorld.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/Collider2D.h"
#include "table/TableTestSupport.h"
#include "table/drag/DragArea.h"
#include "table/models/DragModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/TableModel.h"
#include "table/rules/IGhostBallWrong.h"
#include "table/signals/TableSignals.h"
#include "table/tutorial/TableTutorialConfigurator.h"
#include "table/tutorial/TableTutorialModel.h"
#include "table/tutorial/TutorialCommands.h"
#include "table/tutorial/TutorialSignals.h"

namespace baize::table {
namespace {

using core::AppStates;
using core::AppTransitions;

// A tutorial table context as the lobby opens it from TUTORIAL, over the scripted library.
class TutorialCommandsTest : public ::testing::Test {
protected:
    // Set ahead of SetUp, which gives the drag area a collider.
    TutorialCommandsTest() { engine::Physics2D::SetWorld(world); }
    ~TutorialCommandsTest() override {
        root.engine.GetScene().DestroyAll();
        engine::Physics2D::SetWorld(nullptr);
    }

    // Anything the table's context looks up must be bound before OpenTable. The cue and drag area
    // are bound afterwards, under names in the table's own injector, because they are children of
    // the table object; they must be there before TableStartSignal is dispatched.
    void SetUp() override {
        auto& r = root.Injector();
        using inject::Scope;
        r.BindValue<core::AppStateModel>(state, Scope::CrossContext);
        r.BindValue<core::AppTutorialModel>(tutorial, Scope::CrossContext);
        r.BindValue<core::DailyBonusModel>(bonus, Scope::CrossContext);
        r.BindSingleton<core::IndicateBackButtonSignal>(Scope::CrossContext);
        r.BindSingleton<core::ShowDailyBonusTicketScreenSignal>(Scope::CrossContext);
        r.BindSingleton<core::ProgressiveBonusCollectedSignal>(Scope::CrossContext);
        root.modes->Register(TypeOfGame::TUTORIAL, [](const core::TableConnectionModel&,
                                                      TableModeConfigurators::Configurators& l) {
            l.push_back(std::make_shared<TableTutorialConfigurator>());
        });
        state->FSM().ChangeState(AppTransitions::START_TUTORIAL);
        root.physics->SetBallCount(3);
        table = &root.OpenTable(core::RealGameTypes::Snooker, TypeOfGame::TUTORIAL);
        auto& scene = root.engine.GetScene();
        auto& cue = scene.CreateObject("PlayerCue", &table->Object());
        auto& area = scene.CreateObject("DragArea", &table->Object());
        area.AddComponent<engine::BoxCollider2D>().SetSize({4, 2});
        dragArea = &area.AddComponent<DragArea>();
        dragArea->offsetPivot =
            engine::Ref<engine::SceneObject>(scene.CreateObject("Pivot", &area));
        Table().BindValue<engine::SceneObject>(cue, inject::Scope::Local, "PlayerCue");
        Table().BindValue<engine::SceneObject>(area, inject::Scope::Local, "DragArea");
        // Plays the ticket screen. The signal runs its listeners before Dispatch returns, so the
        // code that asked can read WindowAlreadyShown straight afterwards and learn whether a
        // screen opened.
        connections += r.Get<core::ShowDailyBonusTicketScreenSignal>()->AddListener([this] {
            log.push_back("ticket");
            bonus->WindowAlreadyShown = ticketOpens;
        });
        connections += r.Get<core::IndicateBackButtonSignal>()->AddListener(
            [this] { log.push_back("back button"); });
    }

    inject::Injector& Table() { return support::TableRoot::TableInjector(*table); }
    template <class T>
    std::shared_ptr<T> Get() {
        return Table().Get<T>();
    }
    // Steps of 0.05 with no zero-length frame first, so Run(0.45) is nine frames.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            root.engine.RunFrame(0.05);
        }
    }
    // Stands for the player collecting the bonus; it goes through the root's injector, so it still
    // works once the table is gone.
    void Collect() { root.Injector().Get<core::ProgressiveBonusCollectedSignal>()->Dispatch({}); }

    std::shared_ptr<engine::QueryWorld> world = std::make_shared<engine::QueryWorld>();
    support::TableRoot root;
    std::shared_ptr<core::AppStateModel> state = std::make_shared<core::AppStateModel>();
    std::shared_ptr<engine::MemoryPreferences> prefs =
        std::make_shared<engine::MemoryPreferences>();
    std::shared_ptr<core::AppTutorialModel> tutorial =
        std::make_shared<core::AppTutorialModel>(prefs);
    std::shared_ptr<core::DailyBonusModel> bonus = std::make_shared<core::DailyBonusModel>();
    // Whether the ticket screen opens when asked (it marks the model as the rewards' one does).
    bool ticketOpens = true;
    TableContextView* table = nullptr;
    DragArea* dragArea = nullptr;
    std::vector<std::string> log;
    // Declared last and therefore destroyed first, before the log and bonus that the listeners
    // write to.
    engine::ConnectionSet connections;
};

// Part of the start happens within the dispatch: turn, cue, drag area and the ready flag. The rest
// is timed: the move start comes between 0.45 and 0.55 seconds, and input is enabled later, by
// 1.05, so the player cannot touch the table before the move has begun.
TEST_F(TutorialCommandsTest, TheTableStartMakesEveryTurnMineAndHandsOverInSteps) {
    int moveStarts = 0;
    connections += Get<MoveStartSignal>()->AddListener([&] { ++moveStarts; });
    Get<TableStartSignal>()->Dispatch();
    EXPECT_EQ(Get<TableModel>()->PlayerTurnID.Value(), support::TableRoot::kLocalPlayerId);
    EXPECT_EQ(Get<TableModel>()->ActuallCue.Get(),
              Table().Get<engine::SceneObject>("PlayerCue").get());
    EXPECT_EQ(Get<DragModel>()->DragArea.Get(), dragArea);
    EXPECT_TRUE(tutorial->TutorialReady());
    Run(0.45);
    EXPECT_EQ(moveStarts, 0);
    Run(0.1);
    EXPECT_EQ(moveStarts, 1);
    EXPECT_FALSE(Get<InputEnabledModel>()->IsEnabled());
    Run(0.5);
    EXPECT_TRUE(Get<InputEnabledModel>()->IsEnabled());
    // Only the lesson's ball is a valid first contact.
    Get<ITableTutorialModel>()->SetCurrentBallToPot(1);
    EXPECT_TRUE(Get<IGhostBallWrong>()->IsMoveValid(1));
    EXPECT_FALSE(Get<IGhostBallWrong>()->IsMoveValid(2));
}

// Both delays are still pending when the table goes, and neither may fire into a destroyed table.
TEST_F(TutorialCommandsTest, ATableClosedBeforeItsDelaysRunsNoneAndClearsTheFlag) {
    Get<TableStartSignal>()->Dispatch();
    // Fetched while the table's injector still exists; the shared pointer keeps the model alive
    // for the check after the table is destroyed.
    auto input = Get<InputEnabledModel>();
    ASSERT_TRUE(tutorial->TutorialReady());
    root.engine.GetScene().DestroyImmediate(table->Object());
    // Longer than both delays together, so a surviving one would have shown itself.
    Run(1.2);
    EXPECT_FALSE(input->IsEnabled());
    EXPECT_FALSE(tutorial->TutorialReady());
}

// Finishing a step saves its index as progress but does not mark the tutorial as finished, not
// even for step 2; that is left to the end signal.
TEST_F(TutorialCommandsTest, StepsStoreTheirIndexAndAFailingStepPointsAtTheBackButton) {
    for (int step : {0, 1, 2}) {
        Get<TutorialStepEndedSignal>()->Dispatch(step);
        EXPECT_EQ(tutorial->LastFinishedStep(), step);
        EXPECT_FALSE(tutorial->TutorialFinished());
    }
    Get<TutorialFailingSignal>()->Dispatch();
    EXPECT_EQ(log, std::vector<std::string>{"back button"});
}

// The ticket is requested when the tutorial was not finished before and a bonus is waiting. The
// end then waits if that request opened a screen; otherwise it completes within the dispatch. In
// the last row the window had been shown earlier, so the request cannot be seen to open anything
// and there is no wait.
TEST_F(TutorialCommandsTest, TheEndWaitsForTheBonusOnlyForAFirstTimePlayerWithOneWaiting) {
    const struct {
        bool finishedBefore;
        bool bonusWaits;
        bool shownBefore;  // a ticket screen was shown earlier in this run
        bool opens;        // the ticket screen opens when asked
        bool asked;
        bool waits;
    } cases[] = {
        {false, false, false, true, false, false},
        {true, true, false, true, false, false},
        {true, false, false, true, false, false},
        {false, true, false, true, true, true},
        // No screen opened: nothing would collect, so the tutorial ends at once.
        {false, true, false, false, true, false},
        {false, true, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.finishedBefore << c.bonusWaits << c.shownBefore << c.opens);
        // Each case ends with the tutorial finished, so the stored value is rewritten before the
        // next one.
        prefs->SetInt(std::string(core::AppTutorialModel::TutorialFinishedKey),
                      c.finishedBefore ? 1 : 0);
        bonus->HasBonusToCollect = c.bonusWaits;
        bonus->WindowAlreadyShown = c.shownBefore;
        // The listener copies ticketOpens into WindowAlreadyShown, so a window shown before must
        // stay marked as shown after the request.
        ticketOpens = c.opens || c.shownBefore;
        // A finished case leaves the app in GAME_SELECT, and the end has to be signalled from
        // TUTORIAL. In the first case the fixture has already put it there.
        if (state->FSM().CurrentState() != AppStates::TUTORIAL) {
            state->FSM().ChangeState(AppTransitions::START_TUTORIAL);
        }
        // Raised by hand, as no table start runs here, so that the check below can see it being
        // cleared.
        tutorial->SetTutorialReady(true);
        log.clear();
        Get<TutorialEndedSignal>()->Dispatch();
        EXPECT_EQ(log, c.asked ? std::vector<std::string>{"ticket"} : std::vector<std::string>{});
        // While waiting, nothing is settled: the state stays and the tutorial is not yet marked as
        // finished. Collecting the bonus then leads to the same end as the rows that do not wait.
        if (c.waits) {
            EXPECT_EQ(state->FSM().CurrentState(), AppStates::TUTORIAL);
            EXPECT_FALSE(tutorial->TutorialFinished());
            Collect();
        }
        EXPECT_EQ(state->FSM().CurrentState(), AppStates::GAME_SELECT);
        EXPECT_TRUE(tutorial->TutorialFinished());
        EXPECT_FALSE(tutorial->TutorialReady());
    }
}

// The collected signal outlives the table, so a wait begun in the tutorial could still be answered
// from another screen. By then it must neither move the app state nor store the tutorial as
// finished.
TEST_F(TutorialCommandsTest, ACollectionAfterLeavingTheTutorialEndsNothing) {
    bonus->HasBonusToCollect = true;
    Get<TableStartSignal>()->Dispatch();
    Get<TutorialEndedSignal>()->Dispatch();
    // Confirms that the end is waiting for the bonus, without which the late collection would
    // prove nothing.
    ASSERT_EQ(log, std::vector<std::string>{"ticket"});
    // Two transitions take the app on to GAME_MODE_SELECT, a state that a late ending would
    // visibly disturb.
    state->FSM().ChangeState(AppTransitions::GO_BACK);
    state->FSM().ChangeState(AppTransitions::SELECT_GAME);
    root.engine.GetScene().DestroyImmediate(table->Object());
    EXPECT_FALSE(tutorial->TutorialReady()) << "cleared with the table";
    Collect();
    EXPECT_EQ(state->FSM().CurrentState(), AppStates::GAME_MODE_SELECT);
    EXPECT_FALSE(tutorial->TutorialFinished());
}

}  // namespace
}  // namespace baize::table
