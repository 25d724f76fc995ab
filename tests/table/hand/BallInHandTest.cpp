/*
 * Drives ball-in-hand placement with scripted pointer events and compares the ball's view, its
 * place in the physics library and the table models. A press on a ball view starts a drag in the
 * controller, moves carry the view and, where the place is free, the library ball, and the lift
 * ends the drag; the start and stop signals mark both ends. The library's y axis runs opposite to
 * the scene's, so expected y values change sign between the two. The later fixtures reuse the same
 * table but bypass the pointer: one dispatches the start and stop signals itself to see the order
 * of the model writes, the other switches the indicator value to watch the ring and arrow
 * animations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/SpriteRenderer.h"
#include "table/context/TableLifetime.h"
#include "table/drag/DragArea.h"
#include "table/hand/BallTableFixture.h"
#include "table/hand/DragBallViewArrow.h"
#include "table/hand/DragBallViewController.h"
#include "table/hand/DragBallsController.h"
#include "table/models/DragModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/StateInTable.h"
#include "table/models/TableModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using engine::InputEvent;
using engine::Vector3;
using ::testing::ElementsAre;

// The cue ball at the origin and ball 1 above it, inside a 6 x 4 area whose pivot is its centre.
class BallInHandTest : public testing::BallTableFixture {
protected:
    BallInHandTest() {
        // Places are in library coordinates, so ball 1 at y -1.5 shows at scene y 1.5. Ball 2
        // exists only in the library until a test adds a view for it.
        SetUpBalls({{0.0f, 0.0f}, {0.0f, -1.5f}, {-2.0f, 0.0f}});
        cue = &AddBall(0);
        other = &AddBall(1);
        auto& areaObject = Create("DragArea");
        // Centred on the origin, the area spans x from -3 to 3 and y from -2 to 2; the edge tests
        // compute with these limits.
        areaObject.AddComponent<engine::BoxCollider2D>().SetSize({6.0f, 4.0f});
        auto& pivot = Create("Pivot", &areaObject);
        area = &Add<DragArea>(areaObject);
        area->offsetPivot = engine::Ref<engine::SceneObject>(pivot);
        drag = Get<DragModel>();
        drag->BaseDragArea = engine::Ref<IDragArea>(area);
        drag->DragArea = engine::Ref<IDragArea>(area);
        // Dragging is allowed by default, so a test that wants a refusal has to take it away.
        drag->CanDrag.SetValue(true);
        controller = &Add<DragBallsController>(Create("Table"));
        *starts += Get<BallMoveStartSignal>()->AddListener(
            [this](engine::Ref<BallController> b) { started.push_back(b->Model()->Id); });
        *starts += Get<BallMoveStopSignal>()->AddListener(
            [this](engine::Ref<BallController> b) { stopped.push_back(b->Model()->Id); });
        input = Get<InputEnabledModel>();
        table = Get<TableModel>();
        Frame();
    }

    // Reads the library's own coordinates without turning y back, so a view at (1, 0.5) is
    // expected here as (1, -0.5).
    Vector3 Library(int id) {
        return {static_cast<float>(root.physics->At(id).x),
                static_cast<float>(root.physics->At(id).y), 0.0f};
    }
    static void ExpectNear(Vector3 a, Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }

    BallController* cue = nullptr;
    BallController* other = nullptr;
    DragArea* area = nullptr;
    DragBallsController* controller = nullptr;
    std::shared_ptr<DragModel> drag;
    std::shared_ptr<InputEnabledModel> input;
    std::shared_ptr<TableModel> table;
    std::vector<int> started;
    std::vector<int> stopped;
    // Declared after started and stopped, so it is destroyed before those two vectors that its
    // listeners write to.
    engine::NotCloned<engine::ConnectionSet> starts;
};

TEST_F(BallInHandTest, OverAnotherBallTheViewFollowsButTheLibraryKeepsTheLastFreePlace) {
    Frame({Press(0, 0)});
    ASSERT_EQ(controller->DraggedBall(), cue);
    // The view is switched off for the length of the drag and on again at the drop.
    EXPECT_FALSE(cue->Enabled());
    Frame({Move(1, 0.5f)});
    ExpectNear(Library(0), {1, -0.5f, 0});
    // Ball 1 sits at scene (0, 1.5).
    Frame({Move(0.1f, 1.4f)});
    // The point (0.1, 1.4) is about 0.14 from ball 1's centre, well under the 0.5 of two radii, so
    // the place is taken. The view still follows the pointer, lifted to the drag height.
    ExpectNear(cue->Object().Position(), {0.1f, 1.4f, DragBallsController::kDragZ});
    ExpectNear(Library(0), {1, -0.5f, 0});
    // Dropped there: back where it was picked up, not to the last free place.
    Frame({Lift(0.1f, 1.4f)});
    // The pick-up place is restored in both the view and the library, and the drag still counts as
    // finished: one start and one stop.
    ExpectNear(cue->Object().LocalPosition(), {0, 0, 0});
    ExpectNear(Library(0), {0, 0, 0});
    EXPECT_TRUE(cue->Enabled());
    EXPECT_EQ(controller->DraggedBall(), nullptr);
    EXPECT_THAT(started, ElementsAre(0));
    EXPECT_THAT(stopped, ElementsAre(0));
}

TEST_F(BallInHandTest, BeyondTheEdgeTheBallStaysJustInsideOnTheLineToThePivot) {
    Frame({Press(0, 0)});
    Frame({Move(5, 1)});
    // The line from (5, 1) to the pivot enters the area at x 3, y 0.6; then 1e-4 of the way on.
    const Vector3 edge{3.0f - 5.0f * 1e-4f, 0.6f - 1.0f * 1e-4f, DragBallsController::kDragZ};
    ExpectNear(cue->Object().Position(), edge);
    ExpectNear(Library(0), {edge.x, -edge.y, 0});
    // Released away from the ball: still the end of the drag, and the place is kept on the cloth.
    Frame({Lift(5, 1)});
    EXPECT_THAT(stopped, ElementsAre(0));
    // The drop changes only the height: x and y stay at the edge point while z goes from the drag
    // height to the resting one.
    ExpectNear(cue->Object().LocalPosition(), {edge.x, edge.y, cue->OverTableZ()});
    EXPECT_TRUE(cue->Enabled());
}

TEST_F(BallInHandTest, PointerWhoseLineNeverMeetsTheAreaLeavesTheBallWhereItWas) {
    // The pivot outside the area: no line from the pointer to it crosses the area.
    area->offsetPivot->SetPosition({10, 10, 0});
    Frame({Press(0, 0)});
    // This move is inside the area, so it needs no line to the pivot and gives the ball a place to
    // keep.
    Frame({Move(1, 0)});
    // From (8, 0) to (10, 10) x never falls below 8, while the area ends at 3, so there is no
    // crossing to place the ball at.
    Frame({Move(8, 0)});
    ExpectNear(cue->Object().Position(), {1, 0, DragBallsController::kDragZ});
}

TEST_F(BallInHandTest, PressesThatStartNothing) {
    // Marked before the view is made; the case at (-2, 0) presses this ball and expects a refusal
    // although dragging is allowed.
    root.physics->At(2).eliminated = true;
    BallController& eliminated = AddBall(2);
    // A second view on the same library ball, without the pointer handler, moved to (2, 1) so that
    // a press there meets this view alone.
    BallController& noInput = AddBall(2, false);
    noInput.Object().SetPosition({2, 1, 0});
    struct Case {
        std::string name;
        bool canDrag;
        bool window;
        float x, y;
    };
    const Case cases[] = {
        {"cannot drag", false, false, 0, 0},
        {"refused by the policy", true, false, -2, 0},
        {"view without a pointer handler", true, false, 2, 1},
        {"window over the table", true, true, 0, 0},
        {"press beside every ball", true, false, 1, 1},
    };
    for (const Case& c : cases) {
        drag->CanDrag.SetValue(c.canDrag);
        input->IsOverlayWindowOpened.SetValue(c.window);
        // Each case plays a whole gesture, so a pointer still held down cannot carry over into the
        // next one.
        Frame({Press(c.x, c.y)});
        Frame({Move(c.x + 0.5f, c.y)});
        Frame({Lift(c.x + 0.5f, c.y)});
        // The list is not cleared between cases, so a start in one case also fails those after it.
        EXPECT_TRUE(started.empty()) << c.name;
        EXPECT_EQ(controller->DraggedBall(), nullptr) << c.name;
        EXPECT_EQ(Get<StateInTable>()->TableState, TableStates::Move) << c.name;
    }
    // A drag would have switched the view off, so a refused press must leave it on.
    EXPECT_TRUE(eliminated.Enabled());
}

TEST_F(BallInHandTest, InputComesBackHalfASecondAfterTheDropOnlyOnTheOwnTurn) {
    for (bool myTurn : {true, false}) {
        // The value 5 is just an id other than the local player's, making it someone else's turn.
        table->PlayerTurnID.SetValue(myTurn ? support::TableRoot::kLocalPlayerId : 5);
        // Input is turned on first so that the press can be seen turning it off.
        input->SetIsEnabled(true);
        Frame({Press(0, 0)});
        EXPECT_FALSE(input->IsEnabled());
        EXPECT_EQ(Get<StateInTable>()->TableState, TableStates::Drag);
        Frame({Lift(0, 0)});
        // The table state returns at once with the drop; only the input waits.
        EXPECT_EQ(Get<StateInTable>()->TableState, TableStates::Move);
        // At 0.45 s the delay has not run out, so input is off whoever's turn it is.
        Frame({}, 0.45);
        EXPECT_FALSE(input->IsEnabled()) << myTurn;
        Frames(6);
        EXPECT_EQ(input->IsEnabled(), myTurn);
        // A second, longer wait shows that the result stays: input is neither lost again on the
        // own turn nor given late on the other's.
        Frames(60);
        EXPECT_EQ(input->IsEnabled(), myTurn);
    }
}

TEST_F(BallInHandTest, TheDragEndsWhenTheModelSaysSoAndASecondEndDoesNothing) {
    Frame({Press(0, 0)});
    Frame({Move(1, 1)});
    // Clearing the model value ends the drag without a pointer event. The ball stays at (1, 1),
    // which is free, and the lift that follows must not send a second stop.
    drag->IsBallBeingDragged.SetValue(false);
    EXPECT_EQ(controller->DraggedBall(), nullptr);
    ExpectNear(cue->Object().LocalPosition(), {1, 1, 0});
    Frame({Lift(1, 1)});
    EXPECT_THAT(stopped, ElementsAre(0));
}

TEST_F(BallInHandTest, ViewsAddedLaterAreFollowedAndRemovedOnesAreNot) {
    BallController& late = AddBall(2);
    // Only the view is moved, while the library still has ball 2 at (-2, 0), so the press has to
    // find the ball by its view.
    late.Object().SetLocalPosition({-1, -1, 0});
    Frame({Press(-1, -1)});
    EXPECT_EQ(controller->DraggedBall(), &late);
    Frame({Lift(-1, -1)});
    // The scene object is not destroyed here, only taken out of the collection, so the next press
    // shows that the controller has stopped listening to it.
    collection->RemoveBall(late);
    Frame({Press(-1, -1)});
    EXPECT_EQ(controller->DraggedBall(), nullptr);
    EXPECT_THAT(started, ElementsAre(2));
}

// The commands' writes, seen by listeners of each value in turn.
class BallMoveCommandsTest : public BallInHandTest {
protected:
    // Each entry holds the table state at the moment of the write, which reveals where the state
    // change falls among the others. Call it after the starting values are set, or those writes
    // land in the log too.
    void Watch() {
        auto state = [this] {
            return std::to_string(static_cast<int>(Get<StateInTable>()->TableState));
        };
        *starts += input->InputDisabled.Subscribe(
            [this, state](InputEnabledModel&) { log.push_back("input off@" + state()); });
        *starts += drag->DisplayIndicator.ValueChanged.Subscribe([this, state] {
            log.push_back(std::string("indicator ") +
                          (drag->DisplayIndicator.Value() ? "on" : "off") + "@" + state());
        });
        *starts += drag->IsBallBeingDragged.ValueChanged.Subscribe([this, state] {
            log.push_back(std::string("dragging ") +
                          (drag->IsBallBeingDragged.Value() ? "on" : "off") + "@" + state());
        });
    }
    std::vector<std::string> log;
};

TEST_F(BallMoveCommandsTest, StartAndStopWriteInTheirOrder) {
    input->SetIsEnabled(true);
    drag->DisplayIndicator.SetValue(true);
    Watch();
    Get<BallMoveStartSignal>()->Dispatch(engine::Ref<BallController>(*cue));
    // Move 0, Drag 3.
    EXPECT_THAT(log, ElementsAre("input off@0", "indicator off@0", "dragging on@0"));
    // The three entries above still show state 0, so the change to Drag comes after them.
    EXPECT_EQ(Get<StateInTable>()->TableState, TableStates::Drag);
    log.clear();
    Get<BallMoveStopSignal>()->Dispatch(engine::Ref<BallController>(*cue));
    // Here the state was Drag before the dispatch, yet the entries show 0: the stop sets Move
    // first and then writes the other values.
    EXPECT_THAT(log, ElementsAre("dragging off@0", "indicator on@0"));
    // Ball in hand taken away meanwhile: no indicator.
    drag->CanDrag.SetValue(false);
    // Set again so that the second stop has a running drag to turn off; the indicator is still on
    // from the first stop.
    drag->IsBallBeingDragged.SetValue(true);
    log.clear();
    Get<BallMoveStopSignal>()->Dispatch(engine::Ref<BallController>(*cue));
    EXPECT_THAT(log, ElementsAre("dragging off@0", "indicator off@0"));
}

TEST_F(BallMoveCommandsTest, ATableClosedBeforeTheDelayRunsNothingOfIt) {
    // On another player's turn input would stay off anyway, so only the own turn shows that the
    // delayed step was dropped.
    table->PlayerTurnID.SetValue(support::TableRoot::kLocalPlayerId);
    Get<BallMoveStopSignal>()->Dispatch(engine::Ref<BallController>(*cue));
    view->Lifetime()->End();
    Frames(60);
    EXPECT_FALSE(input->IsEnabled());
}

// The indicator views under the cue ball.
class DragIndicatorTest : public BallInHandTest {};

// Each 0.25 s total exceeds the 0.2 s animation, and the checks at 0.1 s catch it midway. The ring
// is switched on before it grows but switched off only once it has shrunk to nothing.
TEST_F(DragIndicatorTest, RingScalesInAndOutWithTheIndicator) {
    auto& ring = Create("Ring", &cue->Object());
    auto& controllerView = Add<DragBallViewController>(ring);
    controllerView.StartAfterPool();
    EXPECT_TRUE(ring.ActiveSelf());
    Frame({}, 0.25);
    // Off at start: shrinks away and switches off after 0.2 s.
    EXPECT_FALSE(ring.ActiveSelf());
    drag->DisplayIndicator.SetValue(true);
    EXPECT_TRUE(ring.ActiveSelf());
    Frame({}, 0.1);
    EXPECT_GT(ring.LocalScale().x, 0.0f);
    EXPECT_LT(ring.LocalScale().x, 1.0f);
    Frame({}, 0.15);
    EXPECT_FLOAT_EQ(ring.LocalScale().x, 1.0f);
    drag->DisplayIndicator.SetValue(false);
    Frame({}, 0.1);
    EXPECT_TRUE(ring.ActiveSelf());
    Frame({}, 0.15);
    EXPECT_FALSE(ring.ActiveSelf());
    EXPECT_FLOAT_EQ(ring.LocalScale().x, 0.0f);
    // Back from the pool it no longer follows.
    controllerView.OnReturnToPool();
    drag->DisplayIndicator.SetValue(true);
    EXPECT_FALSE(ring.ActiveSelf());
}

TEST_F(DragIndicatorTest, ArrowRisesAndFadesForEverAndRestartsWhenTheIndicatorComesOn) {
    // The tweens' default ease, out-quad, at a fraction of the 3 s.
    auto y = [](float t) { return 1.05f + 0.45f * (1.0f - (1.0f - t) * (1.0f - t)); };
    auto& arrowObject = Create("Arrow", &cue->Object());
    auto& sprite = arrowObject.AddComponent<engine::SpriteRenderer>();
    // A wrong starting alpha, so the check after the start proves that the arrow resets it.
    sprite.SetAlpha(0.2f);
    auto& arrow = Add<DragBallViewArrow>(arrowObject);
    arrow.StartAfterPool();
    EXPECT_FLOAT_EQ(sprite.GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(arrowObject.LocalPosition().y, 1.05f);
    Frame({}, 1.5);
    EXPECT_NEAR(arrowObject.LocalPosition().y, y(0.5f), 1e-3f);
    EXPECT_NEAR(sprite.GetColor().a, 0.25f, 1e-3f);
    // Turning off changes nothing; turning on starts again.
    drag->DisplayIndicator.SetValue(false);
    Frame({}, 0.75);
    EXPECT_NEAR(arrowObject.LocalPosition().y, y(0.75f), 1e-3f);
    drag->DisplayIndicator.SetValue(true);
    // Checked without a frame in between: the restart puts the arrow back at the bottom
    // immediately.
    EXPECT_FLOAT_EQ(arrowObject.LocalPosition().y, 1.05f);
    EXPECT_FLOAT_EQ(sprite.GetColor().a, 1.0f);
    Frame({}, 1.5);
    EXPECT_NEAR(arrowObject.LocalPosition().y, y(0.5f), 1e-3f);
    // Endless: the second cycle starts from the bottom again.
    Frame({}, 1.5);
    // With the 1.5 s before it, the last frame completed the 3 s cycle, so this one ends at a
    // quarter of the second cycle.
    Frame({}, 0.75);
    EXPECT_NEAR(arrowObject.LocalPosition().y, y(0.25f), 1e-3f);
    arrow.OnReturnToPool();
    EXPECT_FALSE(arrow.Animation().IsActive());
    // Off and then on, so that the value really changes; a listener left over would start the
    // animation again.
    drag->DisplayIndicator.SetValue(false);
    drag->DisplayIndicator.SetValue(true);
    EXPECT_FALSE(arrow.Animation().IsActive());
}

}  // namespace
}  // namespace baize::table
