/*
 * Runs the practice scene as a whole on the real physics: what it is built from, when its parts
 * start, and how it goes away again. Two longer tests then play a shot from the signal through the
 * cue animation and the rolling balls to the next aim. Time advances only through the fixture's
 * driver, so the waits in these tests are part of what they check: two neighbouring waits often
 * enclose the moment at which something must happen.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/spawn/TemplateSpawner.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "kestrum_geometry.h"
#include "support/LogCapture.h"
#include "table/balls/BallController.h"
#include "table/balls/BallDressing.h"
#include "table/balls/BallsCollection.h"
#include "table/balls/BallsSpawner.h"
#include "table/cloth/ClothColorHelper.h"
#include "table/content/PracticeFixture.h"
#include "table/content/TableContent.h"
#include "table/content/TablePiece.h"
#include "table/content/TableScenePieces.h"
#include "table/cue/CueView.h"
#include "table/hand/BallInHandContent.h"
#include "table/models/CueModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/StateInTable.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/rail/RailContent.h"
#include "table/rail/RailController.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using core::RealGameTypes;
using engine::SceneObject;

class PracticeSceneTest : public ::testing::Test {
protected:
    support::PracticeFixture practice;
};

TEST_F(PracticeSceneTest, EachGameGetsItsTablePieceAndTheNamedObjectsResolveInTheTable) {
    // The ball counts include the cue ball: 15 + 1, 9 + 1 and 21 + 1.
    const struct {
        RealGameTypes game;
        const char* piece;
        size_t balls;
    } cases[] = {
        {RealGameTypes::Billiard8, TableContent::kPoolTable, 16},
        {RealGameTypes::Billiard9, TableContent::kPoolTable, 10},
        {RealGameTypes::Snooker, TableContent::kSnookerTable, 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        // Each game gets a fresh fixture of its own, and the member fixture is never opened in
        // this test. The one built last also sets the query world in use.
        support::PracticeFixture fixture;
        ASSERT_NE(fixture.Open(c.game), nullptr);
        SceneObject& scene = fixture.view->Object();
        // The children are listed before any frame runs, while the placeholder is still in the
        // scene. That is why the table's name is expected twice.
        std::vector<std::string> order;
        for (size_t i = 0; i < scene.ChildCount(); ++i) {
            order.push_back(scene.Child(i).Name());
        }
        // The spawned piece takes its placeholder's name and place until the placeholder goes.
        const std::vector<std::string> expected = {
            TableScenePieces::kMainCamera, TableScenePieces::kLight, TableScenePieces::kTable,
            TableScenePieces::kTable,      TableScenePieces::kCue,   BallInHandContent::kController,
            TableScenePieces::kMainCanvas};
        EXPECT_EQ(order, expected);
        // Child 3 is the placeholder with the spawner, and child 2 is the piece it created.
        auto* spawner = scene.Child(3).GetComponent<common::TemplateSpawner>();
        ASSERT_NE(spawner, nullptr);
        ASSERT_NE(spawner->CreatedInstance(), nullptr);
        EXPECT_EQ(spawner->TemplateToInstantiate()->Path(), c.piece);
        EXPECT_EQ(spawner->CreatedInstance(), &scene.Child(2));
        for (const char* name :
             {TableScenePieces::kMainCamera, TableScenePieces::kMainCanvas,
              TablePiece::kBallsContainer, TablePiece::kDragBaseArea, TablePiece::kDragArea,
              TableScenePieces::kCue, TablePiece::kTableHitArea, TableScenePieces::kLight}) {
            // The name is resolved through the table's injector, and the object found must really
            // lie inside this scene.
            SceneObject* named = fixture.Named(name);
            ASSERT_NE(named, nullptr) << name;
            EXPECT_EQ(named->Name(), name);
            EXPECT_TRUE(named->IsChildOf(scene)) << name;
        }
        // The balls are not there right after opening; they are spawned in the first frames.
        fixture.driver.RunFrames(3);
        EXPECT_EQ(fixture.Table().Get<BallsCollection>(BallsCollection::kName)->Balls().size(),
                  c.balls);
    }
}

TEST_F(PracticeSceneTest, ThePiecesDecorationsStartAsIfTakenFromAPool) {
    // The items have to be set before the table opens, as the decorations read them once, when
    // they start.
    practice.root.player->PlayerInventoryModel().ActiveTableItems = {
        .Cloth = "CLOTH_5", .Frame = "FRAME_1", .Print = "PRINT_0"};
    ASSERT_NE(practice.Open(RealGameTypes::Snooker), nullptr);
    // The piece is reached through one of its named children, since its drag area is a direct
    // child of it.
    SceneObject* piece = practice.Named(TablePiece::kDragArea)->Parent();
    auto* cloth = piece->FindChild("Cloth")->GetComponent<engine::SpriteRenderer>();
    // The colour from the template, kept to tell "not started yet" from "started".
    const engine::Color built = cloth->GetColor();
    practice.driver.RunFrames(1);
    // The first frame must leave the cloth as built; the items apply in the second one.
    EXPECT_EQ(cloth->GetColor(), built);
    practice.driver.RunFrames(1);
    EXPECT_EQ(cloth->GetColor(), ClothColorHelper::GetClothColor("CLOTH_5"));
    // Guards the test itself: if the template already had this colour, the checks above would
    // prove nothing.
    EXPECT_NE(cloth->GetColor(), built);
}

TEST_F(PracticeSceneTest, AnOverlayWithoutItsTemplateIsSkippedWithOneWarningForTheTable) {
    // Inside namespace baize, testing means baize::testing; the Google Test classes therefore need
    // the leading colons, as in the fixture above.
    testing::LogCapture log;
    ASSERT_NE(practice.Open(RealGameTypes::Billiard9), nullptr);
    practice.driver.RunFrames(3);
    // The full rack of ten shows that the missing overlay did not stop the rest of the setup.
    ASSERT_EQ(practice.Table().Get<BallsCollection>(BallsCollection::kName)->Balls().size(), 10u);
    int warnings = 0;
    for (const auto& line : log.Lines()) {
        // Counts the log lines that name the missing template. The sum must be exactly 1: 0 would
        // hide the problem, and more would repeat it.
        warnings += line.message.find(std::string("no template ") + Prepare9Ball::kHelpIcon) !=
                            std::string::npos
                        ? 1
                        : 0;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(PracticeSceneTest, TheSceneAndItsNamesGoWithTheTable) {
    ASSERT_NE(practice.Open(RealGameTypes::Billiard8), nullptr);
    practice.driver.RunFrames(3);
    // Keeps the table's injector alive beyond the table, so that its bindings can still be asked
    // about afterwards.
    auto table = practice.Table().shared_from_this();
    practice.root.engine.GetScene().Destroy(practice.view->Object());
    // Destroy takes effect only as frames run, unlike DestroyImmediate.
    practice.driver.RunFrames(2);
    // A name left bound here would lead to an object that no longer exists.
    EXPECT_FALSE(table->HasBinding<SceneObject>(TableScenePieces::kCue));
}

// A shot played through the practice flow, from the cue's arrival to aiming again.
TEST_F(PracticeSceneTest, AShotPlaysThroughToAimingAgain) {
    ASSERT_NE(practice.Open(RealGameTypes::Billiard8), nullptr);
    auto input = practice.Get<InputEnabledModel>();
    auto state = practice.Get<StateInTable>();
    auto cue = practice.Get<CueModel>();
    auto physics = practice.Get<PhysicsEngine>();
    auto balls = practice.Table().Get<BallsCollection>(BallsCollection::kName);
    auto* cueView = practice.Named(TableScenePieces::kCue)->GetComponent<CueView>();
    ASSERT_NE(cueView, nullptr);
    auto& driver = practice.driver;

    // The table starts the frame after it opened; the cue comes 0.5 s later, input 1 s later.
    driver.RunFrames(2);
    // Two frames have started the table, but aiming has to wait for the cue.
    EXPECT_FALSE(input->IsEnabled());
    // 0.45 s stops just short of the cue's arrival, and the 0.6 s after it brings the total to
    // 1.05 s, when the cue must be in place.
    driver.RunFor(0.45);
    EXPECT_FALSE(cueView->IsNextToWhiteBall.Value());
    driver.RunFor(0.6);
    EXPECT_TRUE(cueView->IsNextToWhiteBall.Value());
    const BallController* white = nullptr;
    for (BallController* view : balls->Balls()) {
        // The cue ball is the one whose model has id 0; its place in the collection is not relied
        // on.
        if (view->Model()->Id == 0) {
            white = view;
        }
    }
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->Object().Name(), BallsSpawner::kCueBallName);
    // Kept for later: the cue must draw back without leaving this y.
    const engine::Vector3 at = cueView->Object().Position();
    EXPECT_NEAR(at.x, white->Object().Position().x, 1e-3);
    EXPECT_NEAR(at.y, white->Object().Position().y, 1e-3);
    // Brings the total to 1.15 s, past the moment at which input opens.
    driver.RunFor(0.1);
    EXPECT_TRUE(input->IsEnabled());
    EXPECT_EQ(state->TableState, TableStates::Move);

    // The break, straight up the table.
    int shots = 0;
    int stops = 0;
    engine::ConnectionSet listeners;
    listeners += practice.Get<AfterShootSignal>()->AddListener([&] { ++shots; });
    listeners += practice.Get<SimulationStopSignal>()->AddListener([&] { ++stops; });
    // An alpha of 0 aims along +x, so the cue stands on the -x side of the ball and its line runs
    // parallel to the x axis.
    cue->SetAlpha(0.0);
    cue->Force.SetValue(0.45);
    practice.Get<MakeShootSignal>()->Dispatch();
    driver.RunFrame();
    // Input closes at once, but the strike itself waits for the cue's animation, so
    // AfterShootSignal has not come yet.
    EXPECT_FALSE(input->IsEnabled());
    EXPECT_EQ(shots, 0);
    // The animation is over within this time, and the state shows that the balls are now being
    // simulated.
    driver.RunFor(0.15);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(state->TableState, TableStates::Simulation);
    // The cue draws back along its line to the edge of the table's hit area, in 0.5 s.
    driver.RunFor(0.55);
    // The shot goes towards +x, so the cue retreats to the negative edge, and its y stays that of
    // the cue ball.
    const float edge = TableOutline(kestrum::kPoolTable).FrameHalfExtents().x;
    EXPECT_NEAR(cueView->Object().Position().x, -edge, 1e-3);
    EXPECT_NEAR(cueView->Object().Position().y, at.y, 1e-3);

    // While the balls roll, every view on the table follows its ball.
    for (BallController* view : balls->Balls()) {
        const auto& model = view->Model();
        // A potted ball is shown in the rail and no longer at its model's position, so it is left
        // out.
        if (model->IsUnderTable()) {
            continue;
        }
        const engine::Vector3 p = view->Object().LocalPosition();
        EXPECT_NEAR(p.x, model->X(), 1e-5) << model->Id;
        // The view's y is the model's with its sign reversed.
        EXPECT_NEAR(p.y, -model->Y(), 1e-5) << model->Id;
    }
    // The bound of 60 * 60 = 3600 makes balls that never rest fail the test instead of hanging it.
    ASSERT_TRUE(driver.RunUntil([&] { return stops > 0; }, 60 * 60)) << "the balls never rested";
    // A potted ball leaves the physics for the rail beside the table.
    auto* rail = practice.Named(TablePiece::kDragArea)
                     ->Parent()
                     ->FindChild(RailContent::kName)
                     ->GetComponent<RailController>();
    ASSERT_NE(rail, nullptr);
    for (BallController* view : balls->Balls()) {
        const int id = view->Model()->Id;
        // An object ball is in the rail exactly when it is under the table. The cue ball, id 0,
        // never goes there, even if it was potted.
        EXPECT_EQ(rail->IsBallInRail(id), id != 0 && view->Model()->IsUnderTable()) << id;
        // The rail takes over a ball it holds, so the ball's table view must be switched off, and
        // only then.
        EXPECT_EQ(view->Enabled(), !rail->IsBallInRail(id)) << id;
    }
    // True whether or not the break potted the cue ball, as it is put back by the time of the
    // stop.
    EXPECT_FALSE(white->Model()->IsUnderTable());

    // The next aim opens between 0.6 s and 0.75 s after the stop; the two waits enclose that
    // moment.
    driver.RunFor(0.6);
    EXPECT_EQ(state->TableState, TableStates::Simulation);
    driver.RunFor(0.15);
    EXPECT_EQ(state->TableState, TableStates::Move);
    EXPECT_TRUE(input->IsEnabled());
    // Neither the stop nor the return to aiming may announce the shot again.
    EXPECT_EQ(shots, 1);
    (void)physics;
}

TEST_F(PracticeSceneTest, APottedCueBallIsBackOnTheTableAtTheStop) {
    ASSERT_NE(practice.Open(RealGameTypes::Billiard8), nullptr);
    auto& driver = practice.driver;
    // Lets the opening finish: the cue arrives and the state is Move before the ball is moved by
    // hand.
    driver.RunFor(1.2);
    auto state = practice.Get<StateInTable>();
    auto cue = practice.Get<CueModel>();
    auto physics = practice.Get<PhysicsEngine>();
    auto balls = practice.Table().Get<BallsCollection>(BallsCollection::kName);
    BallController* white = nullptr;
    for (BallController* view : balls->Balls()) {
        white = view->Model()->Id == 0 ? view : white;
    }
    ASSERT_NE(white, nullptr);
    ASSERT_EQ(state->TableState, TableStates::Move);

    // The cue ball in front of the (+x, -y) corner, struck along the pocket's axis.
    const kestrum::Pocket& pocket = kestrum::kPoolTable.pockets[2];
    // The point halfway between the two noses is the middle of the pocket's mouth. The line from
    // there to the pocket's centre, divided by its length, gives the unit axis (ax, ay).
    const double mx = 0.5 * (pocket.noses[0].x + pocket.noses[1].x);
    const double my = 0.5 * (pocket.noses[0].y + pocket.noses[1].y);
    const double len = std::hypot(pocket.centre.x - mx, pocket.centre.y - my);
    const double ax = (pocket.centre.x - mx) / len;
    const double ay = (pocket.centre.y - my) / len;
    // 0.2 back from the mouth along that axis, so a shot in the axis' direction passes midway
    // between the noses.
    white->Model()->SetPosition(static_cast<float>(mx - 0.2 * ax),
                                static_cast<float>(my - 0.2 * ay));
    int stops = 0;
    bool dropped = false;
    engine::ConnectionSet listeners;
    listeners += practice.Get<SimulationStopSignal>()->AddListener([&] { ++stops; });
    // The table's aim is the view's: its y is the library's mirrored.
    cue->SetAlpha(-std::atan2(ay, ax));
    cue->Force.SetValue(0.1);
    practice.Get<MakeShootSignal>()->Dispatch();
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            // Remembered as soon as it is seen, because by the stop the ball is back on the table
            // and no longer shows that it fell.
            dropped = dropped || white->Model()->IsInHoleAreaBottom();
            return stops > 0;
        },
        60 * 60))
        << "the balls never rested";
    // Without this check the test would also pass for a shot that missed the pocket.
    EXPECT_TRUE(dropped) << "the cue ball was not potted";
    EXPECT_FALSE(white->Model()->IsUnderTable());
    // Back on its spot, in sight.
    const engine::Vector3 p = white->Object().LocalPosition();
    EXPECT_EQ(white->Model()->X(), kestrum::kPoolTable.headSpot.x);
    // The view has to follow the model back to the spot, again with y reversed.
    EXPECT_NEAR(p.x, white->Model()->X(), 1e-5);
    EXPECT_NEAR(p.y, -white->Model()->Y(), 1e-5);
    // The same 0.75 s after the stop as in the break test: a potted cue ball does not delay the
    // next aim.
    driver.RunFor(0.75);
    EXPECT_EQ(state->TableState, TableStates::Move);
}

}  // namespace
}  // namespace baize::table
