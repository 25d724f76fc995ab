/*
 * Checks what the first ball layout does to a newly opened multiplayer table, using a fixture
 * whose physics double records calls by name. Without a registered scene template only the physics
 * is initialised; with one, the layout also builds the scene, and the start and turn signals
 * follow on a later frame.
 */
#include <string>
#include <vector>

#include "table/match/CreateMultiplayerTableCommand.h"
#include "table/match/MatchFixture.h"
#include "table/signals/TableSignals.h"

namespace baize::table::testing {
namespace {

class TableCreationTest : public MatchFixture {
protected:
    int Count(const std::string& call) const { return root.physics->Count(call); }
};

TEST_F(TableCreationTest, WithoutTheSceneTemplateOnlyThePhysicsIsSetUp) {
    Open();
    FirstLayout();
    EXPECT_EQ(Count("init_table"), 1);
    EXPECT_EQ(root.physics->initTable[2], 1);  // online
    EXPECT_EQ(view->Object().ChildCount(), 0u);
}

TEST_F(TableCreationTest, TheFirstLayoutBuildsTheTableAndStartsItsFirstTurn) {
    // Each build adds one "Balls" child, so a child count of 2 would reveal a second build.
    root.engine.Templates().Register(
        CreateMultiplayerTableCommand::kTemplate,
        [](engine::SceneObject& scene) { scene.GetScene().CreateObject("Balls", &scene); });
    core::TableConfigData stake;
    stake.Turn = 45;
    root.connection->TableConfig = stake;
    Open();
    std::vector<std::string> events;
    auto a = Get<TableStartSignal>()->AddListener([&] { events.push_back("start"); });
    auto b = Get<StartTurnSignal>()->AddListener(
        [&](int id) { events.push_back("turn " + std::to_string(id)); });
    // Counted apart from events, so resets cannot disturb the exact start-then-turn comparison.
    int resets = 0;
    auto c = Get<ResetSignal>()->AddListener([&] { ++resets; });

    Status(kOpponent, 0);
    FirstLayout();
    ASSERT_EQ(view->Object().ChildCount(), 1u);
    EXPECT_EQ(table->TableConfig.Value()->Turn, 45);
    // The layout call itself raises neither signal; they need the next frame.
    EXPECT_TRUE(events.empty());
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "turn 88"}));
    Frames(0.12);
    EXPECT_EQ(resets, 1);

    // A later layout is applied, not built again.
    FirstLayout(3);
    Frames(0.12);
    EXPECT_EQ(view->Object().ChildCount(), 1u);
    EXPECT_EQ(Count("init_table"), 1);
    EXPECT_EQ(Count("set_ball_positions"), 3);
    EXPECT_EQ(resets, 2);
    // Still just the start and the first turn: the later layout adds a reset but restarts nothing.
    EXPECT_EQ(events.size(), 2u);
}

}  // namespace
}  // namespace baize::table::testing
