/*
 * Builds snooker and pool markings through the registered templates and checks the objects they
 * produce. The fixture registers the templates and sets the starting balls. Each test then adds
 * the markings to a table piece, injects the spawner and starts it, in that order, because drawing
 * needs both the injected models and the layout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/world/Collider2D.h"
#include "engine/world/LineRenderer.h"
#include "table/controls/ControlsFixture.h"
#include "table/lines/LineSpawner8Ball.h"
#include "table/lines/LineSpawnerSnooker.h"
#include "table/lines/MarkingTemplates.h"
#include "table/models/TableModel.h"

namespace baize::table {
namespace {

class MarkingTemplatesTest : public controls::ControlsFixture {
protected:
    MarkingTemplatesTest() {
        MarkingTemplates::Register(root.engine.Templates());
        // The first three entries shape the D: its ends are at (-4.2, 1.1) and (-4.2, -1.1), so
        // its centre is (-4.2, 0), and it bulges left to x = -4.9.
        Get<TableModel>()->StartingBalls = std::make_shared<const nlohmann::json>(
            nlohmann::json::parse(R"([{"x": -4.9, "y": 0}, {"x": -4.2, "y": 1.1},
                                      {"x": -4.2, "y": -1.1}, {"x": -4.2, "y": 0},
                                      {"x": 0, "y": 0}])"));
    }
};

TEST_F(MarkingTemplatesTest, SnookerTablesGetTheirDAndTheBaseAreaItsOutline) {
    auto& area = Create("DragBaseArea");
    auto& polygon = area.AddComponent<engine::PolygonCollider2D>();
    // The area has to be bound under this name before the spawner is injected, since the spawner
    // reshapes its polygon.
    injector->BindValue<engine::SceneObject>(area, inject::Scope::Local, "DragBaseArea");
    auto& piece = Create("SnookerTable");
    auto& spawner = MarkingTemplates::AddSnookerMarkings(piece, root.engine.Templates());
    spawner.InjectWith(*injector);
    spawner.StartAfterPool();
    engine::SceneObject* markers = piece.FindChild(MarkingTemplates::kMarkersName);
    ASSERT_NE(markers, nullptr);
    // The D, the baulk line and two spots.
    EXPECT_EQ(markers->ChildCount(), 4u);
    auto* d = markers->GetComponentInChildren<engine::LineRenderer>(true);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->PositionCount(), LineSpawnerSnooker::kHalfCircleVertices);
    EXPECT_EQ(polygon.Points().size(), 50u);
    // The spawner has moved the area object, so the collider must take over the new transform
    // before points are tested against it.
    engine::Physics2D::SyncTransforms();
    // x = -4.5 lies between the tip at -4.9 and the straight side at -4.2, so it is inside. x =
    // -4.0 is beyond the straight side.
    EXPECT_TRUE(polygon.OverlapPoint({-4.5f, 0.0f}));
    EXPECT_FALSE(polygon.OverlapPoint({-4.0f, 0.0f}));
}

TEST_F(MarkingTemplatesTest, PoolMarkingsShowOnlyOnceMade) {
    auto& piece = Create("PoolTable");
    auto& spawner = MarkingTemplates::AddPoolMarkings(piece, root.engine.Templates());
    spawner.InjectWith(*injector);
    engine::SceneObject* markers = piece.FindChild(MarkingTemplates::kMarkersName);
    ASSERT_NE(markers, nullptr);
    EXPECT_FALSE(markers->ActiveSelf());
    spawner.StartAfterPool();
    EXPECT_TRUE(markers->ActiveSelf());
    // One spot and one line, although the layout has five entries: pool markings use the first
    // entry alone.
    EXPECT_EQ(markers->ChildCount(), 2u);
}

}  // namespace
}  // namespace baize::table
