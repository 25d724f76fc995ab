/*
 * Tests the practice table's shot history by scripting the layout text the physics library reports
 * after each shot. A shoot signal followed by a simulation stop adds a step holding the shot and
 * its resulting layout; undo, forward, play and reset then move through these steps and lay the
 * balls out again. Much of this is delayed, so tests let about half a second of frames pass before
 * expecting the buttons to settle. The scripted library's layout field works both ways: tests
 * write it as the result of a shot and read it back as the layout last put on the table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/shop/ShopModel.h"
#include "engine/physics2d/QueryWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/world/Collider2D.h"
#include "table/TableTestSupport.h"
#include "table/drag/DragArea.h"
#include "table/history/PracticeHistoryButton.h"
#include "table/history/PracticeHistoryContent.h"
#include "table/history/PracticeHistoryController.h"
#include "table/models/CueModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/StrengthMetterModel.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using engine::SceneObject;

// Whether each of the four buttons can be pressed, in the order used by every expected value
// below. The defaulted comparison lets one check cover all four.
struct Buttons {
    bool reset, undo, play, forward;
    friend bool operator==(const Buttons&, const Buttons&) = default;
};
// Lets a failed comparison print the button names. The test library finds it through the type's
// namespace, so it has to stay beside Buttons.
std::ostream& operator<<(std::ostream& out, const Buttons& b) {
    return out << "reset " << b.reset << " undo " << b.undo << " play " << b.play << " forward "
               << b.forward;
}
constexpr Buttons kNone{false, false, false, false};
// The newest step is shown: there is something to go back to but nothing undone to play or step
// forward to.
constexpr Buttons kBack{true, true, false, false};
// A step between the first and the last is shown, so both directions are open.
constexpr Buttons kAll{true, true, true, true};

// A shot as the cue model holds it. The replay's expected force takes the root of 1 - hitX² -
// hitY², so the hit point has to lie within the unit circle.
struct Shot {
    double alpha, angle, hitX, hitY, force;
};

// The history on a practice table over the scripted library, whose layout text the test sets as
// the result of each shot.
class PracticeHistoryControllerTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the world already exists and is in place
    // before SetUp creates any collider.
    PracticeHistoryControllerTest() { engine::Physics2D::SetWorld(world); }
    // The scene objects go while the query world is still set; then the global pointer is cleared
    // so the next test does not inherit this world.
    ~PracticeHistoryControllerTest() override {
        root.engine.GetScene().DestroyAll();
        engine::Physics2D::SetWorld(nullptr);
    }

    void SetUp() override {
        root.physics->SetBallCount(3);
        // The opening layout's text differs from the library's "L0" below, so a test can tell a
        // fresh layout of the table from the history's first step.
        root.assets->texts["TableDescription/pool8_training"] = "START";
        // Set before the history is started, since its first step takes this text.
        root.physics->lastLayout = "L0";
        table = &root.OpenTable(core::RealGameTypes::Billiard8);
        auto& scene = root.engine.GetScene();
        auto& cueObject = scene.CreateObject("Cue", &table->Object());
        auto& area = scene.CreateObject("DragArea", &table->Object());
        area.AddComponent<engine::BoxCollider2D>().SetSize({4, 2});
        auto& dragArea = area.AddComponent<DragArea>();
        dragArea.offsetPivot = engine::Ref<SceneObject>(scene.CreateObject("Pivot", &area));
        // The cue, the area and the shop are bound in the table's own injector before the history
        // is built, so they are there when it is.
        Table().BindValue<SceneObject>(cueObject, inject::Scope::Local, "Cue");
        Table().BindValue<SceneObject>(area, inject::Scope::Local, "DragArea");
        Table().BindValue<core::ShopModel>(shop, inject::Scope::Local);
        Get<PhysicsEngine>()->InitializeTable();
        cue = Get<CueModel>();
        auto& canvas = scene.CreateObject("Canvas", &table->Object());
        canvas.AddRectLayout();
        history = &PracticeHistoryContent::BuildHistoryButtons(canvas);
        root.engine.RunFrame(0.0);
        history->StartAfterPool();
        // Listening begins after the history has started, so the counter and the trace hold only
        // what the tests cause.
        listeners += Get<ShootSignal>()->AddListener(
            [this](const std::optional<std::string>&) { ++shootSignals; });
        listeners += Get<ResetSignal>()->AddListener([this] { trace.push_back("reset"); });
        listeners +=
            Get<MoveBallToTableSignal>()->AddListener([this](std::shared_ptr<BallModel> ball) {
                // Three signals write to one list, so their order relative to each other can be
                // checked as well as their number.
                trace.push_back("table " + std::to_string(ball->Id));
            });
        listeners +=
            Get<MoveBallToRailSignal>()->AddListener([this](std::shared_ptr<BallModel> ball) {
                trace.push_back("rail " + std::to_string(ball->Id));
            });
    }

    inject::Injector& Table() { return support::TableRoot::TableInjector(*table); }
    template <class T>
    std::shared_ptr<T> Get() {
        return Table().Get<T>();
    }
    // Runs frames of 0.05 s after one of zero length. The 1e-9 keeps rounding in the running sum
    // from adding a frame: 0.55 s gives 11 steps, not 12.
    void Run(double seconds) {
        root.engine.RunFrame(0.0);
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            root.engine.RunFrame(0.05);
        }
    }
    Buttons State() const {
        return {history->resetButton->Interactable(), history->undoButton->Interactable(),
                history->playButton->Interactable(), history->forwardButton->Interactable()};
    }
    // The live shot as the shot command leaves it: cue values set, then the shoot signal.
    void Strike(const Shot& shot) {
        cue->SetAlpha(shot.alpha);
        cue->SetAngle(shot.angle);
        cue->DesiredX.SetValue(shot.hitX);
        cue->DesiredY.SetValue(shot.hitY);
        cue->HitX.SetValue(shot.hitX);
        cue->HitY.SetValue(shot.hitY);
        cue->Force.SetValue(shot.force);
        Get<ShootSignal>()->Dispatch(std::string("{}"));
    }
    // The balls stop with this layout, and the history settles.
    void Stop(const std::string& layout) {
        // The layout has to be in place before the stop signal, because it stands for the result
        // of the shot just played. The 0.55 s then outlasts the history's 0.5 s delay.
        root.physics->lastLayout = layout;
        Get<SimulationStopSignal>()->Dispatch();
        Run(0.55);
    }
    void Shoot(const Shot& shot, const std::string& layout) {
        Strike(shot);
        Stop(layout);
    }
    std::vector<std::string> Layouts() const {
        std::vector<std::string> out;
        for (const auto& step : history->Model().Steps()) {
            out.push_back(step.tableDescription);
        }
        return out;
    }
    // After an undo, a step forward or a reset this is the text the history has just laid out;
    // after a shot it is whatever the test put there.
    std::string Shown() const { return root.physics->lastLayout.value_or("none"); }

    std::shared_ptr<engine::QueryWorld> world = std::make_shared<engine::QueryWorld>();
    support::TableRoot root;
    TableContextView* table = nullptr;
    std::shared_ptr<core::ShopModel> shop = std::make_shared<core::ShopModel>();
    std::shared_ptr<CueModel> cue;
    PracticeHistoryController* history = nullptr;
    int shootSignals = 0;
    std::vector<std::string> trace;
    // Declared last and so destroyed first, before the trace and the counter its listeners write
    // to.
    engine::ConnectionSet listeners;
};

TEST_F(PracticeHistoryControllerTest, ButtonsFollowTheShotsAndTheirStop) {
    EXPECT_EQ(State(), kNone);
    // The layout before any shot is a step of its own, so one shot makes two steps.
    EXPECT_EQ(Layouts(), std::vector<std::string>{"L0"});
    Strike({0.5, 0.1, 0.0, 0.0, 0.2});
    EXPECT_EQ(State(), kNone);
    root.physics->lastLayout = "L1";
    Get<SimulationStopSignal>()->Dispatch();
    Run(0.4);
    EXPECT_EQ(State(), kNone) << "before the 0.5 s";
    // Together with the 0.4 s before, this passes the 0.5 s mark at which the buttons return.
    Run(0.15);
    EXPECT_EQ(State(), kBack);
    EXPECT_EQ(Layouts(), (std::vector<std::string>{"L0", "L1"}));
    // Index 1 holds the shot together with the layout it led to; index 0 is the starting layout.
    const auto& step = history->Model().Steps()[1];
    EXPECT_DOUBLE_EQ(step.Alpha, 0.5);
    EXPECT_DOUBLE_EQ(step.Force, 0.2);
    // The decal follows the button.
    EXPECT_FLOAT_EQ(history->resetButton->decal->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(history->playButton->decal->GetColor().a, 0.2f);
}

TEST_F(PracticeHistoryControllerTest, AShotAfterTwoUndoesDropsTheUndoneSteps) {
    Shoot({0.1, 0, 0, 0, 0.1}, "L1");
    Shoot({0.2, 0, 0, 0, 0.1}, "L2");
    Shoot({0.3, 0, 0, 0, 0.1}, "L3");
    history->OnUndo();
    EXPECT_EQ(Shown(), "L2");
    // Every move through the history closes the buttons until it has settled, just as a shot does.
    EXPECT_EQ(State(), kNone);
    Run(0.55);
    EXPECT_EQ(State(), kAll);
    history->OnUndo();
    Run(0.55);
    EXPECT_EQ(Shown(), "L1");
    // With L1 shown, L2 and L3 are the undone steps. The new shot cuts them off and adds L4 after
    // L1, which leaves nothing to step forward to.
    Shoot({0.4, 0, 0, 0, 0.1}, "L4");
    EXPECT_EQ(Layouts(), (std::vector<std::string>{"L0", "L1", "L4"}));
    EXPECT_EQ(State(), kBack);
}

TEST_F(PracticeHistoryControllerTest, UndoRestoresTheLayoutAndTheAimAfterOneTenth) {
    Shoot({0.7, 0, 0, 0, 0.1}, "L1");
    // A ball under the table is announced for the rail instead of the cloth when the layout is
    // restored.
    root.physics->balls[2].underTable = true;
    trace.clear();
    // Turned away from both recorded aims, 0 and 0.7, so that the restored value can only come
    // from a step.
    cue->SetAlpha(1.5);
    history->OnUndo();
    EXPECT_EQ(Shown(), "L0");
    // The balls are announced at once, in id order; the reset signal and the aim follow 0.1 s
    // later.
    EXPECT_EQ(trace, (std::vector<std::string>{"table 0", "table 1", "rail 2"}));
    Run(0.1);
    EXPECT_EQ(trace.back(), "reset");
    EXPECT_DOUBLE_EQ(cue->Alpha(), 0.0) << "the first step's aim";
    // Called directly, without waiting for the buttons to come back.
    history->OnForward();
    Run(0.15);
    EXPECT_EQ(Shown(), "L1");
    EXPECT_DOUBLE_EQ(cue->Alpha(), 0.7);
}

TEST_F(PracticeHistoryControllerTest, ReplayStrikesTheRecordedShotAndShowsItsRecordedResult) {
    const Shot first{0.25, 0.2, 0.3, -0.4, 0.18};
    Shoot(first, "L1");
    // A second shot with other values, so that replaying the wrong step would show in the strike.
    Shoot({-1.0, 0, 0, 0, 0.1}, "L2");
    history->OnUndo();
    Run(0.55);
    history->OnUndo();
    Run(0.55);
    ASSERT_EQ(Shown(), "L0");
    // The cue is put out of place, the input turned on and the last strike forgotten, so that the
    // checks below see only what the replay does.
    cue->SetAlpha(2.0);
    cue->Force.SetValue(0.0);
    Get<InputEnabledModel>()->SetIsEnabled(true);
    root.physics->lastStrike.reset();

    history->OnPlay();
    EXPECT_TRUE(history->IsPlay());
    // With L0 shown, the replay takes the following step, because a step stores the shot that led
    // to it.
    EXPECT_DOUBLE_EQ(cue->Alpha(), first.alpha);
    EXPECT_FALSE(Get<InputEnabledModel>()->IsEnabled());
    EXPECT_EQ(State(), kNone);
    Run(0.3);
    EXPECT_NEAR(cue->Force.Value(), first.force, 0.02) << "the cue drawn back";
    // At 0.3 s the cue is drawn back to nearly the recorded force but has not struck; the strike
    // comes within the next 0.2 s.
    EXPECT_FALSE(root.physics->lastStrike);
    Run(0.2);
    ASSERT_TRUE(root.physics->lastStrike);
    const auto& strike = *root.physics->lastStrike;
    // The library gets the aim and both hit offsets with opposite sign: alpha 0.25 becomes -0.25
    // and the hit (0.3, -0.4) becomes (-0.3, 0.4).
    EXPECT_DOUBLE_EQ(strike.alpha, -first.alpha);
    EXPECT_DOUBLE_EQ(strike.angle, first.angle);
    EXPECT_DOUBLE_EQ(strike.x, -first.hitX);
    EXPECT_DOUBLE_EQ(strike.y, -first.hitY);
    // The root of 0.75 is about 0.866, so the force 0.18 arrives as about 0.156 while the spin
    // force stays 0.18. The root is rounded to float first because the exact comparison of doubles
    // would notice the difference.
    const float sqrtRoot = static_cast<float>(std::sqrt(1.0 - 0.09 - 0.16));
    EXPECT_DOUBLE_EQ(strike.force, first.force * static_cast<double>(sqrtRoot));
    EXPECT_DOUBLE_EQ(strike.spinForce, first.force);
    EXPECT_EQ(strike.ballId, 0);
    EXPECT_EQ(strike.gameId, 0);
    EXPECT_EQ(strike.gameMoveId, 0);
    EXPECT_NEAR(cue->Force.Value(), 0.0, 1e-9) << "the cue came back";
    // The two are the live shots above.
    EXPECT_EQ(shootSignals, 2) << "the replay sends no shoot signal";

    // A shot while the replay runs is no new step.
    Get<ShootSignal>()->Dispatch(std::string("{}"));
    // Different from the recorded L1, to show that the replay's own result is seen for a moment
    // and then replaced by the recorded layout.
    root.physics->lastLayout = "what the replay produced";
    Get<SimulationStopSignal>()->Dispatch();
    Run(0.4);
    EXPECT_EQ(Shown(), "what the replay produced");
    EXPECT_FALSE(Get<InputEnabledModel>()->IsEnabled());
    Run(0.15);
    EXPECT_EQ(Shown(), "L1");
    EXPECT_FALSE(history->IsPlay());
    EXPECT_EQ(Layouts(), (std::vector<std::string>{"L0", "L1", "L2"}));
    // L1 is shown, one step back from L2, the last of the three.
    EXPECT_EQ(history->Model().UndoStep(), -1);
    EXPECT_EQ(State(), kAll);
}

TEST_F(PracticeHistoryControllerTest, HoldingTheStrengthControlDisablesAllFour) {
    Shoot({0.1, 0, 0, 0, 0.1}, "L1");
    Shoot({0.2, 0, 0, 0, 0.1}, "L2");
    history->OnUndo();
    Run(0.55);
    ASSERT_EQ(State(), kAll);
    auto meter = Get<StrengthMetterModel>();
    meter->IsUsed.SetValue(true);
    EXPECT_EQ(State(), kNone);
    history->OnUndo();  // a late click changes nothing on the buttons
    Run(0.55);
    EXPECT_EQ(State(), kNone);
    meter->IsUsed.SetValue(false);
    // The late undo did move the history from L1 to L0, so on release the buttons match the first
    // step, with nothing left to undo.
    EXPECT_EQ(State(), (Buttons{true, false, true, true}));
}

TEST_F(PracticeHistoryControllerTest, ResetKeepsTheFirstStepAndLaysOutTheStart) {
    // Both rounds use the same history: first a reset with nothing played, then one that has to
    // drop three steps.
    for (int shots : {0, 3}) {
        SCOPED_TRACE(shots);
        for (int i = 0; i < shots; ++i) {
            Shoot({0.1 * i, 0, 0, 0, 0.1}, "S" + std::to_string(i));
        }
        trace.clear();
        root.physics->ClearCalls();
        history->OnReset();
        // The first step keeps its text L0 although the table now shows the opening layout.
        EXPECT_EQ(Layouts(), std::vector<std::string>{"L0"});
        EXPECT_EQ(Shown(), "START");
        // Here the reset signal follows the balls at once, without the 0.1 s wait of an undo.
        EXPECT_EQ(trace, (std::vector<std::string>{"table 0", "table 1", "table 2", "reset"}));
        EXPECT_EQ(State(), (Buttons{true, false, false, false}));
    }
}

TEST_F(PracticeHistoryControllerTest, ABallPlacedAfterAnUndoIsKeptInTheShownStep) {
    for (auto* signal : {"drop", "rail"}) {
        SCOPED_TRACE(signal);
        // Takes the second round back to a single step, so both signals start from the same
        // history.
        history->OnReset();
        Shoot({0.1, 0, 0, 0, 0.1}, "L1");
        Shoot({0.2, 0, 0, 0, 0.1}, "L2");
        history->OnUndo();
        Run(0.55);
        root.physics->lastLayout = "L1 with the cue ball moved";
        if (std::string(signal) == "drop") {
            // The reference is empty: the history has to react to the drop itself, without needing
            // the ball.
            Get<BallMoveStopSignal>()->Dispatch(engine::Ref<BallController>());
        } else {
            Get<ReturnBallToTableSignal>()->Dispatch();
        }
        // The changed layout replaces the text of the shown step, L1, and the undone L2 is
        // dropped, as it no longer follows from this position. No frames run in between, so this
        // happens within the signal.
        EXPECT_EQ(Layouts(), (std::vector<std::string>{"L0", "L1 with the cue ball moved"}));
        EXPECT_EQ(State(), kBack);
    }
}

TEST_F(PracticeHistoryControllerTest, AHistoryBackInItsPoolRunsNothingScheduled) {
    Shoot({0.1, 0, 0, 0, 0.1}, "L1");
    history->OnUndo();
    // Undo and play both leave delayed work behind, which the return to the pool has to cancel.
    history->OnPlay();
    root.physics->lastStrike.reset();
    history->OnReturnToPool();
    // Longer than the half second within which a replay strikes, so a strike still pending would
    // have shown by now.
    Run(0.6);
    EXPECT_FALSE(root.physics->lastStrike);
    // The shoot signal must no longer reach the history, so its two steps stay as they were.
    Get<ShootSignal>()->Dispatch(std::string("{}"));
    EXPECT_EQ(Layouts(), (std::vector<std::string>{"L0", "L1"}));
}

}  // namespace
}  // namespace baize::table
