/*
 * Drives a practice table through its signals and checks what happens at once and what waits for
 * later frames. The fixture opens an eight-ball table, binds the objects the flow asks for, gives
 * each ball model a view, and writes selected signals into one text trace in order of arrival.
 * Tests dispatch a signal, step the engine in 0.05 s frames, and compare the trace and the table
 * models at moments between the expected steps. The last test calls the drag area directly, with
 * no signals or frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/models/PlayerInventoryModel.h"
#include "core/shop/ShopCueItemVO.h"
#include "core/shop/ShopModel.h"
#include "engine/physics2d/QueryWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/Collider2D.h"
#include "table/TableTestSupport.h"
#include "table/balls/BallController.h"
#include "table/balls/BallsCollection.h"
#include "table/cue/CuePlayingController.h"
#include "table/drag/DragArea.h"
#include "table/models/DragModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/StateInTable.h"
#include "table/models/StrengthMetterModel.h"
#include "table/models/TableModel.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using engine::SceneObject;

// A practice table whose context is running, with the named objects the flow injects.
class PracticeFlowTest : public ::testing::Test {
protected:
    // The query world is set before SetUp adds a collider and cleared after the scene objects are
    // destroyed, so nothing in the scene is torn down without a world.
    PracticeFlowTest() { engine::Physics2D::SetWorld(world); }
    ~PracticeFlowTest() override {
        root.engine.GetScene().DestroyAll();
        engine::Physics2D::SetWorld(nullptr);
    }

    void SetUp() override {
        root.physics->SetBallCount(3);
        table = &root.OpenTable(core::RealGameTypes::Billiard8);
        auto& scene = root.engine.GetScene();
        cue = &scene.CreateObject("Cue", &table->Object());
        auto& area = scene.CreateObject("DragArea", &table->Object());
        area.AddComponent<engine::BoxCollider2D>().SetSize({4, 2});
        dragArea = &area.AddComponent<DragArea>();
        auto& pivot = scene.CreateObject("Pivot", &area);
        dragArea->offsetPivot = engine::Ref<SceneObject>(pivot);
        // The cue and the drag area are both bound as SceneObject, so the name is what tells the
        // two bindings apart.
        Table().BindValue<SceneObject>(*cue, inject::Scope::Local, "Cue");
        Table().BindValue<SceneObject>(area, inject::Scope::Local, "DragArea");
        Table().BindValue<core::ShopModel>(shop, inject::Scope::Local);
        auto physics = Table().Get<PhysicsEngine>();
        physics->InitializeTable();
        for (const auto& model : physics->Balls) {
            auto& ball = scene.CreateObject("Ball", &table->Object());
            auto& view = ball.AddComponent<BallController>();
            view.InjectWith(Table());
            view.SetModel(model);
            Table().Get<BallsCollection>(BallsCollection::kName)->AddBall(view);
        }
        listeners +=
            Table().Get<MoveStartSignal>()->AddListener([this] { trace.push_back("move start"); });
        listeners += Table().Get<BallMovedToTableSignal>()->AddListener(
            [this](engine::Ref<BallController> v) {
                trace.push_back("back " + std::to_string(v->Model()->Id));
            });
        listeners += Table().Get<ChangeMyCueSignal>()->AddListener(
            [this](std::shared_ptr<const shop::ShopCueItemVO> item) {
                trace.push_back("cue " + item->Id);
            });
    }

    inject::Injector& Table() { return support::TableRoot::TableInjector(*table); }
    template <class T>
    std::shared_ptr<T> Get() {
        return Table().Get<T>();
    }
    // The small margin absorbs rounding in the summed time: 0.25 s gives five frames, and a sum
    // landing just below 0.25 does not add a sixth.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            root.engine.RunFrame(0.05);
        }
    }

    std::shared_ptr<engine::QueryWorld> world = std::make_shared<engine::QueryWorld>();
    support::TableRoot root;
    TableContextView* table = nullptr;
    SceneObject* cue = nullptr;
    DragArea* dragArea = nullptr;
    std::shared_ptr<core::ShopModel> shop = std::make_shared<core::ShopModel>();
    std::vector<std::string> trace;
    engine::ConnectionSet listeners;
};

TEST_F(PracticeFlowTest, TableStartOpensPlayForThePlayerInSteps) {
    auto item = std::make_shared<shop::ShopCueItemVO>();
    item->Id = "CUE_3";
    // The shop must hold the item before the start signal, because the active cue is only an id
    // that is looked up there.
    shop->cueShopItemsModel.Add(item);
    root.player->PlayerInventoryModel().ActiveCue = "CUE_3";

    Get<TableStartSignal>()->Dispatch();
    EXPECT_TRUE(Get<StrengthMetterModel>()->IsActive.Value());
    EXPECT_EQ(Get<TableModel>()->PlayerTurnID.Value(), support::TableRoot::kLocalPlayerId);
    EXPECT_EQ(Get<TableModel>()->ActuallCue.Get(), cue);
    EXPECT_EQ(Get<DragModel>()->BaseDragArea.Get(), dragArea);
    EXPECT_EQ(Get<DragModel>()->DragArea.Get(), dragArea);
    EXPECT_EQ(trace, (std::vector<std::string>{"cue CUE_3"}));

    // These runs bracket the delays. At 0.45 s the trace still holds just the cue change, by 0.55
    // s the move has started with input off, and by 1.05 s input and dragging are on.
    Run(0.45);
    EXPECT_EQ(trace.size(), 1u);
    Run(0.1);
    EXPECT_EQ(trace.back(), "move start");
    EXPECT_FALSE(Get<InputEnabledModel>()->IsEnabled());
    Run(0.5);
    EXPECT_TRUE(Get<InputEnabledModel>()->IsEnabled());
    EXPECT_TRUE(Get<DragModel>()->CanDrag.Value());
}

TEST_F(PracticeFlowTest, AnUnknownActiveCueChangesNothing) {
    root.player->PlayerInventoryModel().ActiveCue = "CUE_404";
    Get<TableStartSignal>()->Dispatch();
    // No frame has run yet, so the delayed move start cannot be in the trace; an empty trace here
    // means that no cue change was sent.
    EXPECT_TRUE(trace.empty());
}

TEST_F(PracticeFlowTest, AfterTheStopTheCueBallComesBackThenCueThenInput) {
    const struct {
        bool cueBallPotted;
        std::vector<std::string> atStop;
    } cases[] = {{true, {"back 0"}}, {false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cueBallPotted);
        trace.clear();
        auto& controller = cue->AddComponent<CuePlayingController>();
        // Switched off first, so that finding it enabled after the stop proves the flow did it.
        controller.SetEnabled(false);
        root.physics->At(0).underTable = c.cueBallPotted;
        Get<StateInTable>()->TableState = TableStates::Simulation;
        Get<SimulationStopSignal>()->Dispatch();
        EXPECT_EQ(trace, c.atStop);
        EXPECT_EQ(root.physics->Count("move_ball_to_table 0"), c.cueBallPotted ? 1 : 0);

        // Five frames are enough to enable the cue and start the move, but the state stays
        // Simulation and input stays off until the next 0.5 s has run.
        Run(0.25);
        EXPECT_TRUE(controller.Enabled());
        EXPECT_EQ(trace.back(), "move start");
        EXPECT_EQ(Get<StateInTable>()->TableState, TableStates::Simulation);
        EXPECT_FALSE(Get<InputEnabledModel>()->IsEnabled());
        Run(0.5);
        EXPECT_EQ(Get<StateInTable>()->TableState, TableStates::Move);
        EXPECT_TRUE(Get<InputEnabledModel>()->IsEnabled());
        EXPECT_TRUE(Get<DragModel>()->CanDrag.Value());

        // Both cases share one table, so the cue controller, input, drag flag and recorded calls
        // are put back; otherwise the second case could pass on what the first left behind.
        root.engine.GetScene().DestroyImmediate(controller);
        Get<InputEnabledModel>()->SetIsEnabled(false);
        Get<DragModel>()->CanDrag.SetValue(false);
        root.physics->ClearCalls();
    }
}

TEST_F(PracticeFlowTest, ATableClosedSoonAfterTheStopRunsNoneOfTheLaterSteps) {
    // Both models are fetched while the table exists, and the shared pointers keep them readable
    // after it is destroyed.
    auto input = Get<InputEnabledModel>();
    auto state = Get<StateInTable>();
    state->TableState = TableStates::Simulation;
    Get<SimulationStopSignal>()->Dispatch();
    Run(0.3);
    EXPECT_EQ(trace, (std::vector<std::string>{"move start"}));
    // At 0.3 s the move has started but the input step is still pending. The following second
    // would cover that step if it outlived the table.
    root.engine.GetScene().Destroy(table->Object());
    Run(1.0);
    EXPECT_EQ(state->TableState, TableStates::Simulation);
    EXPECT_FALSE(input->IsEnabled());
}

TEST_F(PracticeFlowTest, PowerUpsAreOnAtOnceAndStayOn) {
    auto powerUps = Get<PowerUpModel>();
    int changes = 0;
    listeners += powerUps->MegaspinActive.ValueChanged.Subscribe([&] { ++changes; });
    Get<LaserSightSelected>()->Dispatch();
    Get<MegaSpinSelected>()->Dispatch();
    // The second mega spin must leave the value as it is: a toggle would end switched off and
    // count two changes instead of one.
    Get<MegaSpinSelected>()->Dispatch();
    Get<PowerShotSelected>()->Dispatch();
    EXPECT_TRUE(powerUps->LaserSightActive.Value());
    EXPECT_TRUE(powerUps->MegaspinActive.Value());
    EXPECT_TRUE(powerUps->PowerShotActive.Value());
    EXPECT_EQ(changes, 1);
}

TEST_F(PracticeFlowTest, ADragAreaPullsOutsidePointsBackToItsEdge) {
    // The area spans x -2..2, y -1..1 around its pivot at the origin.
    EXPECT_TRUE(dragArea->IsWithinDropableArea({1.5f, 0.5f, 2}));
    EXPECT_FALSE(dragArea->IsWithinDropableArea({2.5f, 0.0f, 2}));

    // The line from (4, 0) to the pivot crosses the edge at x = 2. The result lies a further 1e-4
    // of the line's length inside, at 1.9996, so it counts as within the area; its z comes from
    // the current position, not the target.
    const engine::Vector3 edge = dragArea->GetMinimumValidPosition({0, 0, 7}, {4, 0, 2});
    EXPECT_NEAR(edge.x, 2.0f - 4.0f * 1e-4f, 1e-6f);
    EXPECT_NEAR(edge.y, 0.0f, 1e-6f);
    EXPECT_EQ(edge.z, 7.0f);
    EXPECT_TRUE(dragArea->IsWithinDropableArea(edge));

    const engine::Vector3 corner = dragArea->GetMinimumValidPosition({0, 0, 0}, {4, 2, 2});
    EXPECT_NEAR(corner.x, 2.0f - 4.0f * 1e-4f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f - 2.0f * 1e-4f, 1e-5f);

    // With the pivot moved off the area, a line that never meets it keeps the current place.
    dragArea->offsetPivot->SetPosition({10, 10, 0});
    // The line now runs from (10, 5) to (10, 10), and x = 10 is far from the area's limit of 2, so
    // the current position must come back unchanged, z included.
    const engine::Vector3 current{0.5f, 0.5f, 3};
    EXPECT_EQ(dragArea->GetMinimumValidPosition(current, {10, 5, 2}), current);
}

}  // namespace
}  // namespace baize::table
