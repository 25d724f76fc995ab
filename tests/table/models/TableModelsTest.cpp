/*
 * Checks the rules the table's models apply on their own, with no scene or server behind them. An
 * injector builds the table and input models from bound signals and a local player, and listeners
 * record what is raised in one trace. The tests cover when a change is announced, how several
 * inputs combine into one answer, such as windows over the table, the turn, draggable balls or the
 * aiming help, and what is answered while a collaborator has not been set. The smaller models are
 * created by hand and given the shared table or input model they read from.
 */
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/PlayerGamestateModel.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Lifetime.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "shell/windows/WindowContentVO.h"
#include "shell/windows/WindowManagerModel.h"
#include "table/TableTestSupport.h"
#include "table/models/AimAssistModel.h"
#include "table/models/DragModel.h"
#include "table/models/FirstNotificationModel.h"
#include "table/models/GameResultsModel.h"
#include "table/models/IDragPolicy.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PlayerGameResultsModel.h"
#include "table/models/RullerModel.h"
#include "table/models/TableModel.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

constexpr int kMe = 77;
constexpr int kOpponent = 78;

// The models wired as the table context wires them, on the scripted library.
class TableModelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.Start();
        auto& injector = root.GetInjector();
        // The local player's id has to be in place before the turn test, which compares it with
        // the id of the player to move.
        player->PlayerGamestate().PlayerSocialModel()->ID = kMe;
        injector.BindValue<core::PlayerGamestateModel>(player);
        injector.BindSingleton<PlayerBallUpdatedSignal>();
        injector.BindSingleton<OpponentBallUpdateSignal>();
        injector.BindSingleton<NotificationSignal>();
        injector.BindValue<engine::TweenManager>(engine.Tweens());
        injector.BindSingleton<shell::WindowManagerModel>();
        injector.BindSingleton<TableModel>();
        injector.BindSingleton<InputEnabledModel>();
        // Comes after the bindings because the model gets its two ball signals from the injector,
        // and the listeners below attach to those same signals.
        model = injector.Get<TableModel>();
        listeners += model->PlayerBallUpdated->AddListener([this] { trace.push_back("player"); });
        listeners +=
            model->OpponentBallUpdate->AddListener([this] { trace.push_back("opponent"); });
    }

    // Declared before the context, whose bindings refer to its tweens, so that it is destroyed
    // after it.
    engine::Engine engine;
    inject::Context root;
    std::shared_ptr<core::PlayerGamestateModel> player =
        std::make_shared<core::PlayerGamestateModel>();
    std::shared_ptr<TableModel> model;
    std::vector<std::string> trace;
    // Last of the members, so it is destroyed before the trace its listeners write to.
    engine::ConnectionSet listeners;
};

TEST_F(TableModelsTest, InputGateRaisesOnlyOnAChange) {
    auto input = root.GetInjector().Get<InputEnabledModel>();
    listeners += input->InputEnabled.Subscribe([&](InputEnabledModel&) { trace.push_back("on"); });
    listeners +=
        input->InputDisabled.Subscribe([&](InputEnabledModel&) { trace.push_back("off"); });
    // The gate starts closed, so the first false is no change. Of the six sets only the second,
    // the fourth and the last switch it, which gives on, off, on.
    for (bool value : {false, true, true, false, false, true}) {
        input->SetIsEnabled(value);
        EXPECT_EQ(input->IsEnabled(), value);
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"on", "off", "on"}));
}

// The table counts as covered while its own flag is set or a window is on the stack. The two
// sources are kept apart, so neither can clear the other.
TEST_F(TableModelsTest, OverlayReadsTheWindowStackAndTheOwnFlagTogether) {
    auto input = root.GetInjector().Get<InputEnabledModel>();
    auto windows = root.GetInjector().Get<shell::WindowManagerModel>();
    auto& dialog = engine.GetScene().CreateObject("Dialog");
    auto entry =
        std::make_shared<shell::WindowContentVO>(dialog, false, shell::Window::MODAL, true);
    EXPECT_FALSE(input->OverlayWindowOpened());

    // The spin window opens, a dialog is stacked over it, the spin window closes underneath.
    input->IsOverlayWindowOpened.SetValue(true);
    EXPECT_TRUE(input->OverlayWindowOpened());
    windows->ShowWindow(entry, 0.0f);
    EXPECT_TRUE(input->OverlayWindowOpened());
    // If both shared one flag, this would free the input while the dialog is still open.
    input->IsOverlayWindowOpened.SetValue(false);
    EXPECT_TRUE(input->OverlayWindowOpened()) << "the dialog still covers the table";
    windows->HideWindow();
    EXPECT_FALSE(input->OverlayWindowOpened()) << "nothing left over the table: input is free";

    // A window alone blocks too, and writes nothing anyone observes.
    int flagChanges = 0;
    // Subscribed only now, so the flag changes made above don't count. Showing a window must not
    // touch the flag, because nothing would reset it once the window goes.
    listeners += input->IsOverlayWindowOpened.ValueChanged.Subscribe([&] { ++flagChanges; });
    windows->ShowWindow(entry, 0.0f);
    EXPECT_TRUE(input->OverlayWindowOpened());
    EXPECT_EQ(flagChanges, 0);
    EXPECT_FALSE(input->IsOverlayWindowOpened.Value());
}

TEST_F(TableModelsTest, GroupSignalsFireOnlyOnARealChange) {
    // BALL_TYPE_WHITE stands for a group not yet assigned. Both sides start with it, so neither
    // the new game nor the explicit set is a change.
    model->StartGame();  // both unassigned already
    model->SetPlayerBalls(EBallType::BALL_TYPE_WHITE);
    EXPECT_TRUE(trace.empty());

    // Setting the same group twice raises one signal, and PlayerSide is a plain field that raises
    // none.
    model->SetPlayerBalls(EBallType::BALL_TYPE_HALF);
    model->SetPlayerBalls(EBallType::BALL_TYPE_HALF);
    model->SetOpponentBalls(EBallType::BALL_TYPE_FULL);
    model->PlayerSide = 1;
    EXPECT_EQ(trace, (std::vector<std::string>{"player", "opponent"}));

    trace.clear();
    // The reset raises the opponent's signal before the player's, the reverse of the order above,
    // and also puts the side back to 0.
    model->StartGame();
    EXPECT_EQ(trace, (std::vector<std::string>{"opponent", "player"}));
    EXPECT_EQ(model->PlayerBalls(), EBallType::BALL_TYPE_WHITE);
    EXPECT_EQ(model->OpponentBalls(), EBallType::BALL_TYPE_WHITE);
    EXPECT_EQ(model->PlayerSide, 0);
}

// The local id is the kMe stored during set-up. A new model holds an id that doesn't match it, so
// input can't open before a turn is handed out.
TEST_F(TableModelsTest, TurnIsTheLocalPlayersWhenTheIdsMatch) {
    EXPECT_FALSE(model->IsMyTurn()) << "nobody to move at creation";
    model->PlayerTurnID.SetValue(kMe);
    EXPECT_TRUE(model->IsMyTurn());
    model->PlayerTurnID.SetValue(kOpponent);
    EXPECT_FALSE(model->IsMyTurn());
}

struct MaskCase {
    int mask;
    int ballId;
    bool expected;
};

TEST_F(TableModelsTest, MasksAnswerOneBitPerBall) {
    // Bit n of the mask belongs to ball n: 8 is binary 1000 and names ball 3 only, 7 is 0111 and
    // names balls 0 to 2. Ball 31 uses the sign bit, which is the only bit set in INT_MIN and the
    // only one missing in INT_MAX. Ids of -1, 32 and 1000 answer false even when all bits are set,
    // since shifting an int by such an amount is undefined in C++.
    const MaskCase cases[] = {
        {8, 3, true},        {7, 3, false},        {7, 0, true},    {1 << 30, 30, true},
        {INT_MIN, 31, true}, {INT_MAX, 31, false}, {-1, 32, false}, {-1, -1, false},
        {0, 0, false},       {-1, 1000, false},
    };
    for (const auto& c : cases) {
        model->BallsThatCanBeNominated = c.mask;
        model->BallsThatAreTouching = c.mask;
        EXPECT_EQ(model->CanBallBeNominated(c.ballId), c.expected)
            << "mask " << c.mask << ", ball " << c.ballId;
        EXPECT_EQ(model->IsBallTouchingWhite(c.ballId), c.expected)
            << "mask " << c.mask << ", ball " << c.ballId;
    }
}

// Both conditions are needed: the free ball flag has to be set and the id has to be that of the
// lower ball.
TEST_F(TableModelsTest, OnlyTheLowerBallOfAFreeBallIsSnookered) {
    model->LowerBall = 3;
    EXPECT_FALSE(model->BallIsSnooked(3));
    model->FreeBall = true;
    EXPECT_TRUE(model->BallIsSnooked(3));
    EXPECT_FALSE(model->BallIsSnooked(4));
}

// A placing area whose lifetime the test controls.
class Area : public IDragArea {
public:
    // Lets a Ref to this area notice when the area is gone.
    engine::LifetimeWatch Watch() const { return lifetime.Watch(); }
    bool IsWithinDropableArea(engine::Vector3) const override { return true; }
    engine::Vector3 GetMinimumValidPosition(engine::Vector3 current,
                                            engine::Vector3) const override {
        return current;
    }
    // Owned by the area, so it ends together with it.
    engine::Lifetime lifetime;
};

TEST_F(TableModelsTest, DragAreaIsTheBreakAreaUntilTheFirstMove) {
    DragModel drag;
    drag.TableModel = model;
    Area base;
    Area full;
    drag.BaseDragArea = engine::Ref<IDragArea>(base);
    drag.DragArea = engine::Ref<IDragArea>(full);
    // The choice is made on each call from the current move id and is not remembered: 0 gives the
    // base area, 1 the full one, and going back to 0 gives the base area again.
    EXPECT_EQ(drag.GetDragArea().Get(), &base);
    model->GameMoveId = 1;
    EXPECT_EQ(drag.GetDragArea().Get(), &full);
    model->GameMoveId = 0;
    EXPECT_EQ(drag.GetDragArea().Get(), &base);
}

TEST_F(TableModelsTest, DragPoliciesDecidePerMode) {
    auto physics = std::make_shared<support::FakePhysicsLibrary>();
    // The count comes first, so that balls 2 and 3 exist when their flags are set in the next
    // lines.
    physics->SetBallCount(4);
    physics->At(2).out = true;
    physics->At(3).eliminated = true;
    // Hides the fixture's member of the same name for the rest of this test.
    auto engine = std::make_shared<PhysicsEngine>();
    engine->SetLibrary(physics);
    std::vector<std::shared_ptr<BallModel>> balls;
    for (int id = 0; id < 4; ++id) {
        balls.push_back(BallModel::GetFromId(id, *engine));
    }
    const MultiplayerDragPolicy online;
    const SinglePlayerDragPolicy practice;
    const ZeroDragPolicy tutorial;
    // One row per ball id, one column per policy. Online play allows the cue ball only, practice
    // allows balls in play, and the tutorial allows none. Ball 2 is flagged out and ball 3
    // eliminated, and either flag is enough to refuse a ball even in practice.
    const bool expected[][3] = {
        // online, practice, tutorial
        {true, true, false},    // the cue ball
        {false, true, false},   // an object ball in play
        {false, false, false},  // off the table
        {false, false, false},  // out of play
    };
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(online.CanBallBeDragged(*balls[id]), expected[id][0]) << id;
        EXPECT_EQ(practice.CanBallBeDragged(*balls[id]), expected[id][1]) << id;
        EXPECT_EQ(tutorial.CanBallBeDragged(*balls[id]), expected[id][2]) << id;
    }

    DragModel drag;
    // A missing policy means no, so nothing can be dragged before a mode has chosen one.
    EXPECT_FALSE(drag.CanBallBeDragged(*balls[0])) << "no policy, no ball in hand";
    drag.DragPolicy = std::make_shared<MultiplayerDragPolicy>();
    EXPECT_TRUE(drag.CanBallBeDragged(*balls[0]));
}

// The answer combines the player's own setting with the table configuration. Without a
// configuration the setting alone decides, and it starts as on.
TEST_F(TableModelsTest, AimAssistIsOffAtAStakeWithoutRulerAndRaisesOnEverySet) {
    AimAssistModel aim;
    aim.TableModel = model;
    int changes = 0;
    listeners += aim.AimAssistChanged.Subscribe([&] { ++changes; });
    EXPECT_TRUE(aim.AimAssistIsOn());
    // Already on, yet it still raises, so the two sets give two changes.
    aim.SetAimAssistIsOn(true);
    aim.SetAimAssistIsOn(false);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(aim.AimAssistIsOn());

    auto withRuler = std::make_shared<core::TableConfigData>();
    withRuler->ShowRuler = true;
    auto withoutRuler = std::make_shared<core::TableConfigData>();
    withoutRuler->ShowRuler = false;
    model->TableConfig.SetValue(withoutRuler);
    aim.SetAimAssistIsOn(true);
    EXPECT_FALSE(aim.AimAssistIsOn()) << "the stake hides the ruler";
    // The setting was kept while the stake hid the ruler, so a configuration that shows it brings
    // the help back without another set.
    model->TableConfig.SetValue(withRuler);
    EXPECT_TRUE(aim.AimAssistIsOn());
}

TEST_F(TableModelsTest, RulerShowsWhileTheCueRestsAtTheBall) {
    RullerModel ruler;
    // With no input model assigned yet, the answer is false. After that it follows the flag that
    // says whether the cue is next to the ball.
    EXPECT_FALSE(ruler.IsEnabled());
    ruler.InputEnabledModel = root.GetInjector().Get<InputEnabledModel>();
    ruler.InputEnabledModel->IsCueNextToBall.SetValue(true);
    EXPECT_TRUE(ruler.IsEnabled());
}

TEST_F(TableModelsTest, FirstNotificationModelKeepsOnlyTheFirstNotice) {
    auto signal = root.GetInjector().Get<NotificationSignal>();
    // Creating the model through the injector also starts its listening. B_EVENT_START is what it
    // holds until a notice arrives.
    auto first = root.GetInjector().Create<FirstNotificationModel>();
    EXPECT_EQ(first->Notification, NotificationTypes::B_EVENT_START);
    signal->Dispatch(NotificationTypes::B8_EVENT_WHITE_IN_HAND, 1, true);
    // A second injection must not start the listening anew, or the next notice would overwrite the
    // first one together with its side and ball-in-hand flag.
    root.GetInjector().Inject(*first);  // injected again: still only the first
    signal->Dispatch(NotificationTypes::B_EVENT_NONE, 0, false);
    EXPECT_EQ(first->Notification, NotificationTypes::B8_EVENT_WHITE_IN_HAND);
    EXPECT_EQ(first->Side, 1);
    EXPECT_TRUE(first->WhiteInHand);
}

TEST_F(TableModelsTest, ResultsTextFormsForTheLog) {
    auto& injector = root.GetInjector();
    // The same type is bound under two names, so that the player and the opponent each get an
    // object of their own.
    injector.BindSingleton<PlayerGameResultsModel>(inject::Scope::Local,
                                                   GameResultsModel::kPlayerResultsName);
    injector.BindSingleton<PlayerGameResultsModel>(inject::Scope::Local,
                                                   GameResultsModel::kOpponentResultsName);
    auto results = injector.Create<GameResultsModel>();
    // If both were one object, the values written below would show up in the opponent's text too,
    // so the test stops here.
    ASSERT_NE(results->PlayerResultsModel, results->OpponentResultsModel);
    auto& mine = *results->PlayerResultsModel;
    mine.IsWinner = true;
    mine.BallsPocketed = 7;
    mine.LongestRun = 4;
    mine.Points = 61;
    mine.MaxBreak = 35;
    mine.Fouls = 2;
    mine.XPGained.SetValue(120);
    // The opponent's model is never written to, so this is also the text of a fresh one. Flags
    // print as True and False, and PlayerConceded is not part of the text.
    const std::string opponent =
        "[PlayerGameResultsModel: IsWinner=False, BallsPocketed=0, LongestRun=0, Points=0, "
        "MaxBreak=0, Fouls=0, XPGained=0]";
    EXPECT_EQ(results->OpponentResultsModel->ToString(), opponent);
    // The full text is compared, including line breaks, tabs and field order. A field added to
    // ToString therefore has to be added here as well.
    EXPECT_EQ(results->ToString(),
              "[GameResultsModel: \n\tPlayerResultsModel=[PlayerGameResultsModel: IsWinner=True, "
              "BallsPocketed=7, LongestRun=4, Points=61, MaxBreak=35, Fouls=2, XPGained=120], "
              "\n\tOpponentResultsModel=" +
                  opponent + "]");
}

}  // namespace
}  // namespace baize::table
