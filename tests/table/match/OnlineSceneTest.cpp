/*
 * Builds the complete online scene from its registered templates and checks which pieces exist,
 * which are active and which player each belongs to. The fixture first sets up the physics query
 * world, the templates and the object pools. Build then stores the match settings, opens the table
 * through OnlineTable, sends the turn and the first layout, and runs a few frames so that the
 * scene can settle. The tests look up pieces by component type, by object name or by injected
 * name, and send further turns to see control pass between the sides.
 */
#include <memory>
#include <string>

#include "common/format/ScreenDataModel.h"
#include "common/pool/Pool.h"
#include "common/pool/PoolGlobal.h"
#include "common/spawn/TemplateSpawner.h"
#include "common/ui/RaycastedObjectsModel.h"
#include "core/signals/WindowSignals.h"
#include "engine/physics2d/QueryWorld.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/world/Collider2D.h"
#include "table/aiming/PreciseAimingScrollController.h"
#include "table/balls/BallsCollection.h"
#include "table/content/TableContent.h"
#include "table/content/TableScenePieces.h"
#include "table/cue/CueFactory.h"
#include "table/cue/CuePlayingController.h"
#include "table/hand/BallInHandContent.h"
#include "table/hand/DragBallsController.h"
#include "table/indicators/TurnIndicators.h"
#include "table/match/MatchFixture.h"
#include "table/match/MultiplayerTableTemplates.h"
#include "table/match/PlayerInformationModel.h"
#include "table/match/UpdateAlphaController.h"
#include "table/match/UpdateWhiteBallController.h"
#include "table/match/end/AvatarPieces.h"
#include "table/match/end/GameplayAvatarController.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/TableModel.h"
#include "table/powerup/PowerShotController.h"
#include "table/powerup/PowerUpAnimationController.h"
#include "table/powerup/PowerUpContent.h"
#include "table/scene/SceneControllers.h"
#include "table/strength/InputEnableController.h"
#include "table/strength/StrengthMetterController.h"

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
        // The world is set for the whole process, not for this scene, so the destructor has to
        // take it away again before the next test.
        engine::Physics2D::SetWorld(world);
        auto& injector = online.root.Injector();
        injector.BindValue<common::ScreenDataModel>(screen, inject::Scope::CrossContext);
        injector.BindSingleton<core::CameraActivatorChangeValueSignal>(inject::Scope::CrossContext);
        injector.BindSingleton<CueFactory>(inject::Scope::CrossContext);
        injector.BindSingleton<common::RaycastedObjectsModel>(inject::Scope::CrossContext);
        injector.BindSingleton<core::OpenPlayerProfileSignal>(inject::Scope::CrossContext);
        auto& templates = online.root.engine.Templates();
        TableContent::Register(templates);
        Templates::Register(templates);
        // The pool keeps its unused objects under a holder that is switched off, so whatever is
        // parked there is inactive as well.
        const auto& basePool = templates.Register(kBasePool, [](SceneObject& object) {
            auto& holder = object.GetScene().CreateObject("Holder", &object);
            holder.SetActive(false);
            object.AddComponent<common::Pool>().pooledObjectsHolder =
                engine::Ref<SceneObject>(holder);
        });
        pools =
            &online.root.engine.GetScene().CreateObject("Pools").AddComponent<common::PoolGlobal>();
        // Points at the template inside the engine's registry, so the registry must keep it for as
        // long as the pools are used.
        pools->basePoolTemplate = &basePool;
        // The component is created by the scene rather than the injector, so it is injected by
        // hand before others can get it through the binding.
        pools->InjectWith(injector);
        injector.BindValue<common::PoolGlobal>(*pools, inject::Scope::CrossContext);
    }
    ~OnlineSceneTest() override {
        // The scene is emptied while the query world is still set, so objects that leave the world
        // on destruction find it there.
        online.root.engine.GetScene().DestroyAll();
        engine::Physics2D::SetWorld(nullptr);
    }

    // The table opened while connecting, its first layout and the next frame's start.
    void Build(core::MatchTypes match, bool tricks = false,
               core::RealGameTypes game = core::RealGameTypes::Billiard8,
               core::GameTypes family = core::GameTypes::Billiard8) {
        // The match type and the table settings have to be in the connection model before the
        // table opens, because the scene is chosen from them.
        online.root.connection->MatchType = match;
        auto config = std::make_shared<core::TableConfigData>();
        config->Turn = 30;
        config->TricksAllowed = tricks;
        // OpenTable gives the table model a separate config with just the turn length, so the
        // tricks flag reaches the scene through the connection model alone.
        online.root.connection->TableConfig = *config;
        online.Go({AppTransitions::GO_TO_LOBBY, AppTransitions::CONNECT_TO_TABLE});
        online.Open(game, family);
        // The turn is sent ahead of the layout, so the scene is built with the local player
        // already at the table.
        online.Status(OnlineTable::kMe, 0);
        online.FirstLayout();
        // Five frames at 0.02 seconds each.
        online.Frames(0.1);
    }

    // A missing name gives null. The pointer is borrowed; the object belongs to the scene.
    SceneObject* Named(const std::string& name) {
        return online.Injector().TryGet<SceneObject>(name).get();
    }
    SceneObject* Scene() {
        SceneObject& connection = online.view->Object();
        // Expects exactly one child under the view. A scene that was not built, or was built
        // twice, gives null and fails the caller's assertion.
        return connection.ChildCount() == 1 ? &connection.Child(0) : nullptr;
    }
    // Searches depth first and returns the first match in child order. The parent's own name is
    // not compared, and null means that nothing below it matched.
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

    // Declared before the table so that it is destroyed after it.
    std::shared_ptr<engine::QueryWorld> world = std::make_shared<engine::QueryWorld>();
    // Fixed numbers make the layout independent of the machine the test runs on.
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
    // Guards against both names resolving to one shared object.
    EXPECT_NE(cue, second);
    for (SceneObject* c : {cue, second}) {
        EXPECT_TRUE(c->IsChildOf(*scene));
        EXPECT_NE(c->GetComponent<CuePlayingController>(), nullptr);
    }
    for (const char* name : {TableScenePieces::kMainCamera, TableScenePieces::kMainCanvas}) {
        EXPECT_NE(Named(name), nullptr) << name;
    }
    // The first layout lists the cue ball alone; the sixteen come from the ball count given to the
    // physics script.
    EXPECT_EQ(online.Get<BallsCollection>(BallsCollection::kName)->Balls().size(), 16u);

    // The turns hand the table from one cue to the other.
    EXPECT_EQ(online.table->ActuallCue.Get(), cue);
    // The same status message that moves the turn must also switch the cues: exactly one
    // controller is enabled at a time.
    online.Status(OnlineTable::kOpponent, 1);
    EXPECT_EQ(online.table->ActuallCue.Get(), second);
    EXPECT_TRUE(second->GetComponent<CuePlayingController>()->Enabled());
    EXPECT_FALSE(cue->GetComponent<CuePlayingController>()->Enabled());
    // Each cue carries a comet, on only with the cue in play.
    for (SceneObject* c : {cue, second}) {
        // Passing true includes inactive objects, so the comet of the resting cue is found and can
        // be checked as disabled.
        auto comets = c->GetComponentsInChildren<PowerShotController>(true);
        ASSERT_EQ(comets.size(), 1u);
        EXPECT_EQ(comets[0]->Enabled(), c == second);
    }
    EXPECT_EQ(scene->GetComponentsInChildren<DragBallsController>(true).size(), 1u);

    // A ranked match shows its stake; the debug drag tool is never spawned.
    EXPECT_EQ(scene->GetComponentsInChildren<TableStakeController>(true).size(), 1u);
    SceneObject* debug = Find(*scene, Templates::kDebugDrag);
    ASSERT_NE(debug, nullptr);
    // The placeholder must be there with its spawner. Otherwise a renamed object would look the
    // same as a tool that was not spawned.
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
    // Filled before the table is built, so the panel starts with power-ups to use.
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
    // Calls the button's click handler directly, without going through pointer hit testing.
    auto press = [&] {
        engine::PointerEventData click;
        button->OnPointerClick(click);
    };
    ASSERT_TRUE(button->Interactable());
    press();
    EXPECT_FALSE(button->Interactable());
    // Past the button's lock, the choice still waits for the server's answer.
    online.Frames(1.1);
    // An assertion, because a button that was still locked would swallow the second press and the
    // count below would prove nothing.
    ASSERT_TRUE(button->Interactable());
    press();
    EXPECT_EQ(online.items->tricks, 1);
    // The item service sends no answer, so the laser must stay off: asking for it is not enough to
    // switch it on.
    EXPECT_FALSE(online.Get<PowerUpModel>()->LaserSightActive.Value());
}

TEST_F(OnlineSceneTest, AFriendMatchHasNoStakeAndNoPowerUpsWhereTheTableAllowsNone) {
    Build(core::MatchTypes::Challenge, false);
    SceneObject* scene = Scene();
    ASSERT_NE(scene, nullptr);
    // The search includes inactive objects, so the stake is absent rather than hidden.
    EXPECT_TRUE(scene->GetComponentsInChildren<TableStakeController>(true).empty());
    SceneObject* powerUps = Find(*scene, Templates::kPowerUpPanel);
    ASSERT_NE(powerUps, nullptr);
    // Rules out the other reason for a hidden panel: the game is being played, so it is the
    // table's settings that keep it off.
    ASSERT_EQ(online.root.Injector().Get<core::AppStateModel>()->FSM().CurrentState(),
              core::AppStates::PLAYING_GAME);
    EXPECT_FALSE(powerUps->ActiveSelf());
}

TEST_F(OnlineSceneTest, TheHudHasTheShotControlsAndEachSidesAvatarWithItsOwnClock) {
    Build(core::MatchTypes::Regular);
    SceneObject* scene = Scene();
    ASSERT_NE(scene, nullptr);
    // The practice table's shot controls, once each.
    EXPECT_EQ(scene->GetComponentsInChildren<InputEnableController>(true).size(), 1u);
    EXPECT_EQ(scene->GetComponentsInChildren<StrengthMetterController>(true).size(), 1u);
    EXPECT_EQ(scene->GetComponentsInChildren<PreciseAimingScrollController>(true).size(), 1u);
    EXPECT_EQ(scene->GetComponentsInChildren<BallSelectContainer>(true).size(), 1u);
    EXPECT_EQ(scene->GetComponentsInChildren<BetweenGamesButtonActivator>(true).size(), 1u);
    EXPECT_EQ(scene->GetComponentsInChildren<Blinker>(true).size(), 1u);
    // The snooker point displays are not spawned on a pool table.
    EXPECT_TRUE(scene->GetComponentsInChildren<PointDisplayController>(true).empty());

    // Each spawned avatar shows its own side: the local one (with the my-cues button) the
    // player's nick, the other the opponent's.
    auto me = online.Get<PlayerInformationModel>(PlayerInformationModel::kPlayerAvatarModel);
    auto them = online.Get<PlayerInformationModel>(PlayerInformationModel::kOpponentAvatarModel);
    // The names are set after the scene is built, so the labels have to follow a change in the
    // models, each its own.
    me->Nickname.SetValue("Ann");
    them->Nickname.SetValue("Bob");
    const auto avatars = scene->GetComponentsInChildren<GameplayAvatarController>(true);
    ASSERT_EQ(avatars.size(), 2u);
    GameplayAvatarController* mine = nullptr;
    GameplayAvatarController* theirs = nullptr;
    for (GameplayAvatarController* avatar : avatars) {
        // The my-cues button tells the local avatar apart, so the test does not depend on the
        // order of the search results.
        const bool local =
            avatar->Object().GetComponentInChildren<OpenMyCuesInPlayerProfileController>(true);
        (local ? mine : theirs) = avatar;
        auto* nick = avatar->GetComponent<NickController>();
        ASSERT_NE(nick, nullptr);
        ASSERT_NE(nick->nick.Get(), nullptr);
        EXPECT_EQ(nick->nick->GetText(), local ? "Ann" : "Bob");
    }
    // Had both avatars been of the same side, one of these would still be null.
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);

    // The local turn (26 s left when the table started) counts down on the local clock only.
    online.Frames(1.0);
    // The clock counts in milliseconds. It starts at 26000 and has run for a little over a second,
    // so the lower bound leaves ample room.
    EXPECT_GT(mine->TimeLeft(), 20000.0f);
    EXPECT_LT(mine->TimeLeft(), 26000.0f);
    EXPECT_LE(theirs->TimeLeft(), 0.0f);
    // Equal start and current times give the opponent the full 30 seconds, so after one second the
    // clock reads about 29000.
    online.Status(OnlineTable::kOpponent, 1, 1000, 1000);
    online.Frames(1.0);
    EXPECT_GT(theirs->TimeLeft(), 25000.0f);
    EXPECT_LT(theirs->TimeLeft(), 30000.0f);
}

TEST_F(OnlineSceneTest, ASnookerTableShowsBothSidesPoints) {
    Build(core::MatchTypes::Regular, false, core::RealGameTypes::Snooker, core::GameTypes::Snooker);
    SceneObject* scene = Scene();
    ASSERT_NE(scene, nullptr);
    online.Frames(1.2);  // the placeholder spawns its template
    const auto displays = scene->GetComponentsInChildren<PointDisplayController>(true);
    ASSERT_EQ(displays.size(), 2u);
    // Two displays alone could both show the same player; different sources mean that each side
    // has its own.
    EXPECT_NE(displays[0]->playerPoints, displays[1]->playerPoints);
}

}  // namespace
}  // namespace baize::table::testing
