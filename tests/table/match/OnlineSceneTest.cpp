#include <memory>
#include <string>

#include "common/format/ScreenDataModel.h"
#include "common/pool/Pool.h"
#include "common/pool/PoolGlobal.h"
#include "common/spawn/TemplateSpawner.h"
#include "core/signals/WindowSignals.h"
#include "engine/physics2d/QueryWorld.h"
#include "engine/ui/Selectable.h"
#include "engine/world/Collider2D.h"
#include "table/balls/BallsCollection.h"
#include "table/content/TableContent.h"
#include "table/content/TableScenePieces.h"
#include "table/cue/CueFactory.h"
#include "table/cue/CuePlayingController.h"
#include "table/hand/BallInHandContent.h"
#include "table/hand/DragBallsController.h"
#include "table/match/MatchFixture.h"
#include "table/match/MultiplayerTableTemplates.h"
#include "table/match/UpdateAlphaController.h"
#include "table/match/UpdateWhiteBallController.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/TableModel.h"
#include "table/powerup/PowerShotController.h"
#include "table/powerup/PowerUpAnimationController.h"
#include "table/powerup/PowerUpContent.h"
#include "table/scene/SceneControllers.h"

namespace baize::table::testing {
namespace {

using core::AppTransitions;
using engine::SceneObject;
using Templates = MultiplayerTableTemplates;

// An online table whose first layout builds the real online scene on the shared table pieces.
class OnlineSceneTest : public ::testing::Test {
protected:
    static constexpr const char* kBasePool = "Test/BasePool";

    OnlineSceneTest() {
        engine::Physics2D::SetWorld(world);
        auto& injector = online.root.Injector();
        injector.BindValue<common::ScreenDataModel>(screen, inject::Scope::CrossContext);
        injector.BindSingleton<core::CameraActivatorChangeValueSignal>(inject::Scope::CrossContext);
        injector.BindSingleton<CueFactory>(inject::Scope::CrossContext);
        auto& templates = online.root.engine.Templates();
        TableContent::Register(templates);
        Templates::Register(templates);
        const auto& basePool = templates.Register(kBasePool, [](SceneObject& object) {
            auto& holder = object.GetScene().CreateObject("Holder", &object);
            holder.SetActive(false);
            object.AddComponent<common::Pool>().pooledObjectsHolder =
                engine::Ref<SceneObject>(holder);
        });
        pools =
            &online.root.engine.GetScene().CreateObject("Pools").AddComponent<common::PoolGlobal>();
        pools->basePoolTemplate = &basePool;
        pools->InjectWith(injector);
        injector.BindValue<common::PoolGlobal>(*pools, inject::Scope::CrossContext);
    }
    ~OnlineSceneTest() override {
        online.root.engine.GetScene().DestroyAll();
        engine::Physics2D::SetWorld(nullptr);
    }

    // The table opened while connecting, its first layout and the next frame's start.
    void Build(core::MatchTypes match, bool tricks = false) {
        online.root.connection->MatchType = match;
        auto config = std::make_shared<core::TableConfigData>();
        config->Turn = 30;
        config->TricksAllowed = tricks;
        online.root.connection->TableConfig = *config;
        online.Go({AppTransitions::GO_TO_LOBBY, AppTransitions::CONNECT_TO_TABLE});
        online.Open();
        online.Status(OnlineTable::kMe, 0);
        online.FirstLayout();
        online.Frames(0.1);
    }

    SceneObject* Named(const std::string& name) {
        return online.Injector().TryGet<SceneObject>(name).get();
    }
    SceneObject* Scene() {
        SceneObject& connection = online.view->Object();
        return connection.ChildCount() == 1 ? &connection.Child(0) : nullptr;
    }
    SceneObject* Find(SceneObject& parent, const std::string& name) {
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            if (parent.Child(i).Name() == name) {
                return &parent.Child(i);
            }
            if (auto* found = Find(parent.Child(i), name)) {
                return found;
            }
        }
        return nullptr;
    }

    std::shared_ptr<engine::QueryWorld> world = std::make_shared<engine::QueryWorld>();
    std::shared_ptr<common::ScreenDataModel> screen = std::make_shared<common::ScreenDataModel>([] {
        return common::ScreenInfo{1920, 1080, 160.0f};
    });
    OnlineTable online;
    common::PoolGlobal* pools = nullptr;
};

TEST_F(OnlineSceneTest, TheFirstLayoutBuildsTheSharedTableWithBothCuesAndTheOnlineParts) {
    Build(core::MatchTypes::Regular, true);
    SceneObject* scene = Scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->GetComponent<UpdateAlphaController>(), nullptr);
    EXPECT_NE(scene->GetComponent<UpdateWhiteBallController>(), nullptr);

    // Both cues are complete cue objects, each injected under its own name.
    SceneObject* cue = Named(TableScenePieces::kCue);
    SceneObject* second = Named(Templates::kSecondCue);
    ASSERT_NE(cue, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(cue, second);
    for (SceneObject* c : {cue, second}) {
        EXPECT_TRUE(c->IsChildOf(*scene));
        EXPECT_NE(c->GetComponent<CuePlayingController>(), nullptr);
    }
    for (const char* name : {TableScenePieces::kMainCamera, TableScenePieces::kMainCanvas}) {
        EXPECT_NE(Named(name), nullptr) << name;
    }
    EXPECT_EQ(online.Get<BallsCollection>(BallsCollection::kName)->Balls().size(), 16u);

    // The turns hand the table from one cue to the other.
    EXPECT_EQ(online.table->ActuallCue.Get(), cue);
    online.Status(OnlineTable::kOpponent, 1);
    EXPECT_EQ(online.table->ActuallCue.Get(), second);
    EXPECT_TRUE(second->GetComponent<CuePlayingController>()->Enabled());
    EXPECT_FALSE(cue->GetComponent<CuePlayingController>()->Enabled());
    // Each cue carries a comet, on only with the cue in play.
    for (SceneObject* c : {cue, second}) {
        auto comets = c->GetComponentsInChildren<PowerShotController>(true);
        ASSERT_EQ(comets.size(), 1u);
        EXPECT_EQ(comets[0]->Enabled(), c == second);
    }
    EXPECT_EQ(scene->GetComponentsInChildren<DragBallsController>(true).size(), 1u);

    // A ranked match shows its stake; the debug drag tool is never spawned.
    EXPECT_EQ(scene->GetComponentsInChildren<TableStakeController>(true).size(), 1u);
    SceneObject* debug = Find(*scene, Templates::kDebugDrag);
    ASSERT_NE(debug, nullptr);
    auto* debugSpawner = debug->GetComponent<common::TemplateSpawner>();
    ASSERT_NE(debugSpawner, nullptr);
    EXPECT_EQ(debugSpawner->CreatedInstance(), nullptr);
    // The table allows power-ups: their panel shows while playing.
    SceneObject* powerUps = Find(*scene, Templates::kPowerUpPanel);
    ASSERT_NE(powerUps, nullptr);
    EXPECT_TRUE(powerUps->ActiveSelf());
    EXPECT_EQ(powerUps->GetComponentsInChildren<PowerUpAnimationController>(true).size(), 1u);
}

TEST_F(OnlineSceneTest, APowerUpChosenTwiceAsksTheServerOnce) {
    online.root.player->PlayerInventoryModel().PowerUps.SetValue(3);
    Build(core::MatchTypes::Regular, true);
    SceneObject* scene = Scene();
    ASSERT_NE(scene, nullptr);
    auto input = online.Get<InputEnabledModel>();
    input->SetIsEnabled(true);
    SceneObject* powerUps = Find(*scene, Templates::kPowerUpPanel);
    ASSERT_NE(powerUps, nullptr);
    SceneObject* laser = Find(*powerUps, PowerUpContent::kLaserSight);
    ASSERT_NE(laser, nullptr);
    auto* button = laser->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    auto press = [&] {
        engine::PointerEventData click;
        button->OnPointerClick(click);
    };
    ASSERT_TRUE(button->Interactable());
    press();
    EXPECT_FALSE(button->Interactable());
    // Past the button's lock, the choice still waits for the server's answer.
    online.Frames(1.1);
    ASSERT_TRUE(button->Interactable());
    press();
    EXPECT_EQ(online.items->tricks, 1);
    EXPECT_FALSE(online.Get<PowerUpModel>()->LaserSightActive.Value());
}

TEST_F(OnlineSceneTest, AFriendMatchHasNoStakeAndNoPowerUpsWhereTheTableAllowsNone) {
    Build(core::MatchTypes::Challenge, false);
    SceneObject* scene = Scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->GetComponentsInChildren<TableStakeController>(true).empty());
    SceneObject* powerUps = Find(*scene, Templates::kPowerUpPanel);
    ASSERT_NE(powerUps, nullptr);
    ASSERT_EQ(online.root.Injector().Get<core::AppStateModel>()->FSM().CurrentState(),
              core::AppStates::PLAYING_GAME);
    EXPECT_FALSE(powerUps->ActiveSelf());
}

}  // namespace
}  // namespace baize::table::testing
