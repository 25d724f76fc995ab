#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/spawn/TemplateSpawner.h"
#include "engine/world/Camera.h"
#include "table/balls/BallController.h"
#include "table/balls/BallsCollection.h"
#include "table/balls/BallsSpawner.h"
#include "table/content/PracticeFixture.h"
#include "table/content/TableContent.h"
#include "table/content/TablePiece.h"
#include "table/content/TableScenePieces.h"
#include "table/cue/CueView.h"
#include "table/models/CueModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/StateInTable.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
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
        support::PracticeFixture fixture;
        ASSERT_NE(fixture.Open(c.game), nullptr);
        SceneObject& scene = fixture.view->Object();
        std::vector<std::string> order;
        for (size_t i = 0; i < scene.ChildCount(); ++i) {
            order.push_back(scene.Child(i).Name());
        }
        // The spawned piece takes its placeholder's name and place until the placeholder goes.
        const std::vector<std::string> expected = {
            TableScenePieces::kMainCamera, TableScenePieces::kLight, TableScenePieces::kTable,
            TableScenePieces::kTable,      TableScenePieces::kCue,   TableScenePieces::kMainCanvas};
        EXPECT_EQ(order, expected);
        auto* spawner = scene.Child(3).GetComponent<common::TemplateSpawner>();
        ASSERT_NE(spawner, nullptr);
        ASSERT_NE(spawner->CreatedInstance(), nullptr);
        EXPECT_EQ(spawner->TemplateToInstantiate()->Path(), c.piece);
        EXPECT_EQ(spawner->CreatedInstance(), &scene.Child(2));
        for (const char* name :
             {TableScenePieces::kMainCamera, TableScenePieces::kMainCanvas,
              TablePiece::kBallsContainer, TablePiece::kDragBaseArea, TablePiece::kDragArea,
              TableScenePieces::kCue, TablePiece::kTableHitArea, TableScenePieces::kLight}) {
            SceneObject* named = fixture.Named(name);
            ASSERT_NE(named, nullptr) << name;
            EXPECT_EQ(named->Name(), name);
            EXPECT_TRUE(named->IsChildOf(scene)) << name;
        }
        fixture.driver.RunFrames(3);
        EXPECT_EQ(fixture.Table().Get<BallsCollection>(BallsCollection::kName)->Balls().size(),
                  c.balls);
    }
}

TEST_F(PracticeSceneTest, TheSceneAndItsNamesGoWithTheTable) {
    ASSERT_NE(practice.Open(RealGameTypes::Billiard8), nullptr);
    practice.driver.RunFrames(3);
    auto table = practice.Table().shared_from_this();
    practice.root.engine.GetScene().Destroy(practice.view->Object());
    practice.driver.RunFrames(2);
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
    EXPECT_FALSE(input->IsEnabled());
    driver.RunFor(0.45);
    EXPECT_FALSE(cueView->IsNextToWhiteBall.Value());
    driver.RunFor(0.6);
    EXPECT_TRUE(cueView->IsNextToWhiteBall.Value());
    const BallController* white = nullptr;
    for (BallController* view : balls->Balls()) {
        if (view->Model()->Id == 0) {
            white = view;
        }
    }
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->Object().Name(), BallsSpawner::kCueBallName);
    const engine::Vector3 at = cueView->Object().Position();
    EXPECT_NEAR(at.x, white->Object().Position().x, 1e-3);
    EXPECT_NEAR(at.y, white->Object().Position().y, 1e-3);
    driver.RunFor(0.1);
    EXPECT_TRUE(input->IsEnabled());
    EXPECT_EQ(state->TableState, TableStates::Move);

    // The break, straight up the table.
    int shots = 0;
    int stops = 0;
    engine::ConnectionSet listeners;
    listeners += practice.Get<AfterShootSignal>()->AddListener([&] { ++shots; });
    listeners += practice.Get<SimulationStopSignal>()->AddListener([&] { ++stops; });
    cue->SetAlpha(0.0);
    cue->Force.SetValue(0.45);
    practice.Get<MakeShootSignal>()->Dispatch();
    driver.RunFrame();
    EXPECT_FALSE(input->IsEnabled());
    EXPECT_EQ(shots, 0);
    driver.RunFor(0.15);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(state->TableState, TableStates::Simulation);

    // While the balls roll, every view on the table follows its ball.
    driver.RunFrames(20);
    for (BallController* view : balls->Balls()) {
        const auto& model = view->Model();
        if (model->IsUnderTable()) {
            continue;
        }
        const engine::Vector3 p = view->Object().LocalPosition();
        EXPECT_NEAR(p.x, model->X(), 1e-5) << model->Id;
        EXPECT_NEAR(p.y, -model->Y(), 1e-5) << model->Id;
    }
    ASSERT_TRUE(driver.RunUntil([&] { return stops > 0; }, 60 * 60)) << "the balls never rested";
    for (BallController* view : balls->Balls()) {
        if (view->Model()->Id != 0 && view->Model()->IsUnderTable()) {
            EXPECT_EQ(view->Object().LocalPosition().x, BallController::kOutOfSightX);
        }
    }
    EXPECT_FALSE(white->Model()->IsUnderTable());

    driver.RunFor(0.6);
    EXPECT_EQ(state->TableState, TableStates::Simulation);
    driver.RunFor(0.15);
    EXPECT_EQ(state->TableState, TableStates::Move);
    EXPECT_TRUE(input->IsEnabled());
    EXPECT_EQ(shots, 1);
    (void)physics;
}

}  // namespace
}  // namespace baize::table
