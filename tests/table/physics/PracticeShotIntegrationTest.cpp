/*
 * Plays one practice break from the shoot signal to balls at rest, with the physics library
 * stepped by engine frames. The fixture builds a scene holding the table view and a simulation
 * updater, then creates the table context from which the test fetches its models and signals. The
 * shot text is captured on its signal, checked field by field, and the simulation is run until the
 * stop signal arrives. The replay at the end sets the library's table up afresh, so it has to
 * follow the checks on the resting balls.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/spawn/SceneObjectHelper.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/template/TemplateRegistry.h"
#include "table/TableTestSupport.h"
#include "table/commands/MakeShootCommand.h"
#include "table/models/CueModel.h"
#include "table/models/StateInTable.h"
#include "table/models/TableModel.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/physics/PhysicsEngineWrapper.h"
#include "table/physics/SimulationUpdater.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using core::RealGameTypes;

constexpr const char* kTemplate = "Prefabs/Test/PracticeTable";
constexpr const char* kLayout = "TableDescription/pool8_training";

// The name is relative to the resources folder and has no extension. A file that cannot be opened
// yields an empty string here.
std::string ReadResource(const std::string& name) {
    std::ifstream in(std::filesystem::path(BAIZE_SOURCE_DIR) / "resources" / (name + ".json"));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A practice 8-ball table on the real physics library, stepped by the engine's frames.
class PracticeShotIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.Injector().Unbind<IPhysicsLibrary>();  // the native library
        root.assets->texts[kLayout] = ReadResource(kLayout);
        root.connection->GameType = RealGameTypes::Billiard8;
        const auto& scene = root.engine.Templates().Register(kTemplate, [](engine::SceneObject& o) {
            o.AddComponent<TableContextView>(TypeOfGame::SINGLEPLAYER);
            o.GetScene().CreateObject("Balls", &o).AddComponent<SimulationUpdater>();
        });
        auto& object =
            common::SceneObjectHelper::InstantiateWithSubTemplates(scene, root.Injector());
        view = object.GetComponent<TableContextView>();
        root.Injector().Inject(*view);
        // The context comes last: the template has to be instantiated and the view injected before
        // the view can build it.
        view->CreateContext();
    }

    template <class T>
    std::shared_ptr<T> Get() {
        return support::TableRoot::TableInjector(*view).Get<T>();
    }

    support::TableRoot root;
    TableContextView* view = nullptr;
};

TEST_F(PracticeShotIntegrationTest, BreakRunsThroughTheFramesToRest) {
    auto physics = Get<PhysicsEngine>();
    auto cue = Get<CueModel>();
    auto state = Get<StateInTable>();
    physics->InitTrainingMode(RealGameTypes::Billiard8);
    ASSERT_EQ(physics->Balls.size(), 16u);

    std::vector<std::optional<std::string>> shots;
    // Stops are counted rather than flagged, so that a second stop signal during the later frames
    // shows up.
    int stops = 0;
    int contacts = 0;
    engine::ConnectionSet listeners;
    listeners += Get<ShootSignal>()->AddListener(
        [&](const std::optional<std::string>& text) { shots.push_back(text); });
    listeners += Get<SimulationStopSignal>()->AddListener([&] { ++stops; });
    listeners += Get<BallColidedSignal>()->AddListener([&](BallCollisionSignalData hit) {
        contacts += hit.CollisionType == CollisionTypes::Ball ? 1 : 0;
    });

    cue->SetAlpha(0.0);
    cue->Force.SetValue(0.3);
    cue->DesiredX.SetValue(0.1);
    Get<MakeShootSignal>()->Dispatch();
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_TRUE(shots[0]);
    EXPECT_EQ(state->TableState, TableStates::CueAnimation);
    const auto shot = nlohmann::json::parse(*shots[0]);
    EXPECT_EQ(shot.at("hit"), 1);
    EXPECT_EQ(shot.at("ball_id"), 0);
    // The sign flips on the way to the library: an aim of 0.1 on DesiredX is sent as -0.1.
    EXPECT_EQ(shot.at("ball_hit_x").get<double>(), -0.1);
    // Exact equality holds because the expected force comes from the same function with the same
    // arguments.
    EXPECT_EQ(shot.at("force").get<double>(), MakeShootCommand::StrikeForce(0.3, 0.1, 0.0));
    EXPECT_EQ(shot.at("spin_force").get<double>(), 0.3);
    EXPECT_EQ(shot.at("game_id"), Get<TableModel>()->GameId);

    // The cue view dispatches this when its strike animation ends.
    Get<AfterShootSignal>()->Dispatch();
    EXPECT_EQ(state->TableState, TableStates::Simulation);

    engine::HeadlessDriver driver(root.engine);
    // The limit is 60 * 60 = 3600, so a shot that does not settle fails the test instead of
    // hanging it.
    EXPECT_TRUE(driver.RunUntil([&] { return stops > 0; }, 60 * 60)) << "the balls never rested";
    EXPECT_GT(contacts, 0) << "the cue ball reached the rack";

    std::vector<std::pair<double, double>> rest;
    for (const auto& ball : physics->Balls) {
        rest.emplace_back(ball->X(), ball->Y());
    }
    driver.RunFrames(30);  // the table stays in Simulation until its flow moves on
    EXPECT_EQ(stops, 1);
    // The comparison is exact on purpose: after the stop signal not even a tiny drift of a ball is
    // accepted.
    for (size_t id = 0; id < rest.size(); ++id) {
        EXPECT_EQ(physics->Balls[id]->X(), rest[id].first) << id;
        EXPECT_EQ(physics->Balls[id]->Y(), rest[id].second) << id;
    }

    // The same shot on the same layout gives the very text the table passed on.
    PhysicsEngineWrapper::init_table(0, 0, 2);
    PhysicsEngineWrapper::set_ball_positions(ReadResource(kLayout));
    // Whole texts are compared, so the negated zeros are spelled out: -0.0 equals 0.0 in
    // arithmetic but can be printed with its sign.
    EXPECT_EQ(PhysicsEngineWrapper::strike(-0.0, 0.0, -0.1, -0.0,
                                           MakeShootCommand::StrikeForce(0.3, 0.1, 0.0), 0.3, 0,
                                           Get<TableModel>()->GameId, 0),
              shots[0]);
}

}  // namespace
}  // namespace baize::table
