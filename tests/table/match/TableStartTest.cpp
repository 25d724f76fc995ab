/*
 * Runs a table from its start signal into play, with both cues and both ball-in-hand areas present
 * as scene objects. A test fills the player, connection, shop and config models with what the
 * start will read, opens the table with its scene, and then dispatches the start, whose results
 * can be read at once from the panels, the drag model, the active cue and the sent requests. Turn,
 * strike and power-up tests skip the start signal and drive the opened table through statuses,
 * signals and server replies.
 */
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "core/models/ConfigModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "core/models/PlayerSocialModel.h"
#include "core/shop/ShopCueItemVO.h"
#include "core/shop/ShopModel.h"
#include "core/signals/ServerReplySignals.h"
#include "engine/scene/SceneObject.h"
#include "table/cue/CuePlayingController.h"
#include "table/drag/DragArea.h"
#include "table/match/MatchFixture.h"
#include "table/models/CueModel.h"
#include "table/models/DragModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/StateInTable.h"
#include "table/signals/TableSignals.h"

namespace baize::table::testing {
namespace {

using core::AppTransitions;
using core::GameTypes;
using engine::SceneObject;

// SDL_FreeSurface is handed over along with the surface, so the owner frees it. Every call makes a
// separate 1 by 1 surface, which lets a test tell two avatars apart by comparing the handles.
core::Texture Picture() {
    return core::Texture(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32),
                         SDL_FreeSurface);
}

// An online table with the named objects the start and the turns use: both cues (each with its
// playing controller) and the two ball-in-hand areas.
class StartedTable : public OnlineTable {
public:
    // The order matters. Open comes first, since the view and the local injector are used right
    // after it. Objects get their components next and are then bound by name. The two controllers
    // are injected last, because they can only resolve what is bound by then.
    void OpenWithScene(core::RealGameTypes game = core::RealGameTypes::Billiard8,
                       GameTypes family = GameTypes::Billiard8) {
        Open(game, family);
        auto& scene = root.engine.GetScene();
        playerCue = &scene.CreateObject("Cue", &view->Object());
        opponentCue = &scene.CreateObject("SecondCue", &view->Object());
        playerController = &playerCue->AddComponent<CuePlayingController>();
        opponentController = &opponentCue->AddComponent<CuePlayingController>();
        auto& base = scene.CreateObject("DragBaseArea", &view->Object());
        auto& full = scene.CreateObject("DragArea", &view->Object());
        baseArea = &base.AddComponent<DragArea>();
        fullArea = &full.AddComponent<DragArea>();
        // Cues and areas are all bound as SceneObject, so the name alone separates the four
        // bindings. A swapped name would still resolve, but to the wrong object.
        Injector().BindValue<SceneObject>(*playerCue, inject::Scope::Local, "Cue");
        Injector().BindValue<SceneObject>(*opponentCue, inject::Scope::Local, "SecondCue");
        Injector().BindValue<SceneObject>(base, inject::Scope::Local, "DragBaseArea");
        Injector().BindValue<SceneObject>(full, inject::Scope::Local, "DragArea");
        Injector().BindValue<core::ShopModel>(shop, inject::Scope::Local);
        Injector().BindValue<core::ConfigModel>(config, inject::Scope::Local);
        playerController->InjectWith(Injector());
        opponentController->InjectWith(Injector());
    }

    // The start does its work during the dispatch, so tests read the results straight after this
    // call without running frames.
    void Start() { Get<TableStartSignal>()->Dispatch(); }

    // Both panels use the same model class, and the binding name decides whose data comes back.
    std::shared_ptr<PlayerInformationModel> Me() {
        return Get<PlayerInformationModel>(PlayerInformationModel::kPlayerAvatarModel);
    }
    std::shared_ptr<PlayerInformationModel> Them() {
        return Get<PlayerInformationModel>(PlayerInformationModel::kOpponentAvatarModel);
    }

    // Both exist from construction on, so a test can add cues and level thresholds before
    // OpenWithScene binds them.
    std::shared_ptr<core::ShopModel> shop = std::make_shared<core::ShopModel>();
    std::shared_ptr<core::ConfigModel> config = std::make_shared<core::ConfigModel>();
    // Null until OpenWithScene has run. They point at objects and components created in the scene
    // and are used for comparing and reading, not for ownership.
    SceneObject* playerCue = nullptr;
    SceneObject* opponentCue = nullptr;
    CuePlayingController* playerController = nullptr;
    CuePlayingController* opponentController = nullptr;
    DragArea* baseArea = nullptr;
    DragArea* fullArea = nullptr;
};

// Combines the table with the test base for TEST_F. The table-driven tests build a StartedTable of
// their own for each case instead.
class TableStartTest : public ::testing::Test, public StartedTable {};

TEST_F(TableStartTest, TheStartBeginsPlayAndFillsBothPanelsRowByRow) {
    auto& social = root.player->PlayerSocialModel();
    social.Nickname = "Me";
    social.Country = "NZ";
    social.AvatarTexture = Picture();
    root.player->GameStatisticsModel()[GameTypes::Billiard8] = {.Xp = 1200, .Level = 5};
    config->TableXPRequired[GameTypes::Billiard8] = {100, 500, 1000, 2000};
    root.connection->OpponentUserID = kOpponent;
    root.connection->OpponentNick = "Them";
    // The opponent's level is worked out from experience: 600 reaches the thresholds 100 and 500
    // but not 1000, which makes level 2. The own level 5 is taken from the statistics as it
    // stands, whatever the thresholds say.
    root.connection->OpponentXp = 600;
    root.connection->OpponentCountry = "IE";
    root.connection->OpponentAvatarTexture = Picture();
    // The inventory names the active cue by id only. The start looks that id up among the shop's
    // cues and signals the item it finds, so the id has to be present in both places.
    auto item = std::make_shared<shop::ShopCueItemVO>();
    item->Id = "CUE_2";
    shop->cueShopItemsModel.Add(item);
    root.player->PlayerInventoryModel().ActiveCue = "CUE_2";
    OpenWithScene();
    // Walks the app's state machine to the point from which the start can enter PLAYING_GAME.
    Go({AppTransitions::GO_TO_LOBBY, AppTransitions::CONNECT_TO_TABLE});

    std::vector<std::string> writes;
    engine::ConnectionSet seen;
    // The name is captured by value because the string passed in is a temporary, gone long before
    // the value changes. The list is captured by reference, and since it is declared before the
    // connection set it is also destroyed after it.
    auto watch = [&](auto& value, const std::string& name) {
        seen.Add(value.ValueChanged.Subscribe([&writes, name] { writes.push_back(name); }));
    };
    auto me = Me();
    auto them = Them();
    // The raw pointers stay valid because me and them hold the models until the test ends.
    // Watching both panels in one list reveals the order of writes: each row is filled for me and
    // then for them, so filling one whole panel first would fail even with correct values.
    for (auto [model, side] : {std::pair{me.get(), "me"}, std::pair{them.get(), "them"}}) {
        const std::string s = side;
        watch(model->UserID, s + ".id");
        watch(model->Avatar, s + ".avatar");
        watch(model->Nickname, s + ".nick");
        watch(model->Level, s + ".level");
        watch(model->Xp, s + ".xp");
        watch(model->Country, s + ".country");
    }
    std::vector<std::string> cues;
    auto c = Get<ChangeMyCueSignal>()->AddListener(
        [&](std::shared_ptr<const shop::ShopCueItemVO> cue) { cues.push_back(cue->Id); });

    Start();
    EXPECT_EQ(root.Injector().Get<core::AppStateModel>()->FSM().CurrentState(),
              core::AppStates::PLAYING_GAME);
    EXPECT_EQ(players->profiles, (std::vector<int>{kOpponent}));
    // The opponent's profile first, then the game state asked again.
    EXPECT_EQ(players->sent, (std::vector<std::string>{"get_player_profile", "game_state_load"}));
    // The own cue is active from the start, before any status has named a mover.
    EXPECT_EQ(table->ActuallCue.Get(), playerCue);
    EXPECT_EQ(writes, (std::vector<std::string>{"me.id", "them.id", "me.avatar", "them.avatar",
                                                "me.nick", "them.nick", "me.level", "them.level",
                                                "me.xp", "them.xp", "me.country", "them.country"}));
    EXPECT_EQ(me->UserID.Value(), kMe);
    EXPECT_EQ(them->UserID.Value(), kOpponent);
    EXPECT_EQ(me->Avatar.Value(), social.AvatarTexture);
    EXPECT_EQ(them->Avatar.Value(), root.connection->OpponentAvatarTexture);
    EXPECT_EQ(me->Nickname.Value(), "Me");
    EXPECT_EQ(them->Nickname.Value(), "Them");
    EXPECT_EQ(me->Level.Value(), 5);
    EXPECT_EQ(me->Xp.Value(), 1200);
    EXPECT_EQ(them->Level.Value(), 2);
    EXPECT_EQ(them->Xp.Value(), 600);
    EXPECT_EQ(me->Country.Value(), "NZ");
    EXPECT_EQ(them->Country.Value(), "IE");
    EXPECT_EQ(cues, (std::vector<std::string>{"CUE_2"}));
}

// The two panels depend on different data. Missing statistics zero the own level and experience,
// and missing thresholds zero the opponent's. In that last case the opponent's 150 experience is
// shown as 0 too, not as 150 at level 0.
TEST(TableStartCases, AGameMissingFromTheLevelDataLeavesThatPanelAtZeroAndTheStartGoesOn) {
    struct Case {
        const char* name;
        bool statistics;
        bool thresholds;
        int myLevel, myXp, theirLevel, theirXp;
    };
    // With thresholds 100 and 200, an experience of 150 reaches one of them, hence the opponent's
    // level 1. The own 3 and 700 are copied from the statistics.
    const Case cases[] = {
        {"both present", true, true, 3, 700, 1, 150},
        {"no statistics", false, true, 0, 0, 1, 150},
        {"no thresholds", true, false, 3, 700, 0, 0},
        {"neither", false, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each case, so a value written by one case cannot pass for the result of
        // the next.
        StartedTable t;
        auto& stats = t.root.player->GameStatisticsModel();
        if (c.statistics) {
            stats[GameTypes::Billiard9] = {.Xp = 700, .Level = 3};
        }
        // Another game's entries do not stand in for the current one.
        stats[GameTypes::Snooker] = {.Xp = 9, .Level = 9};
        // Measured against this single threshold, 150 experience would be level 1, so a lookup
        // under the wrong game shows up in the cases that expect 0.
        t.config->TableXPRequired[GameTypes::Snooker] = {1};
        if (c.thresholds) {
            t.config->TableXPRequired[GameTypes::Billiard9] = {100, 200};
        }
        t.root.connection->OpponentXp = 150;
        auto item = std::make_shared<shop::ShopCueItemVO>();
        item->Id = "CUE_1";
        t.shop->cueShopItemsModel.Add(item);
        t.root.player->PlayerInventoryModel().ActiveCue = "CUE_1";
        t.OpenWithScene(core::RealGameTypes::Billiard9, GameTypes::Billiard9);

        t.Start();
        EXPECT_EQ(t.Me()->Level.Value(), c.myLevel);
        EXPECT_EQ(t.Me()->Xp.Value(), c.myXp);
        EXPECT_EQ(t.Them()->Level.Value(), c.theirLevel);
        EXPECT_EQ(t.Them()->Xp.Value(), c.theirXp);
        // The rest of the start still happens.
        auto drag = t.Get<DragModel>();
        // The drag model holds the areas through their interface. Converting first gives both
        // sides of the comparison the same pointer type.
        IDragArea* base = t.baseArea;
        IDragArea* full = t.fullArea;
        EXPECT_EQ(drag->BaseDragArea.Get(), base);
        EXPECT_EQ(drag->DragArea.Get(), full);
        // The pointers are compared, not the ids: the table keeps the shop's own item and not a
        // copy of it.
        EXPECT_EQ(t.table->PlayerCueID.get(), item.get());
    }
}

// Two things are checked: which areas the start stores, and which one the model then picks. On
// move 0, the break, the base area is picked in every game. On a later move such as 4 the other
// slot is used, which holds the full area or, for snooker and UK eight-ball, the base area again.
TEST(TableStartCases, SnookerAndUkEightBallKeepTheBaseAreaAllGameTheOthersForTheBreak) {
    struct Case {
        core::RealGameTypes game;
        GameTypes family;
        bool baseAllGame;
    };
    const Case cases[] = {
        {core::RealGameTypes::Billiard8, GameTypes::Billiard8, false},
        {core::RealGameTypes::Billiard9, GameTypes::Billiard9, false},
        {core::RealGameTypes::Billiard8UK, GameTypes::Billiard8UK, true},
        {core::RealGameTypes::Snooker, GameTypes::Snooker, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.family));
        StartedTable t;
        t.OpenWithScene(c.game, c.family);
        t.Start();
        auto drag = t.Get<DragModel>();
        IDragArea* base = t.baseArea;
        IDragArea* full = t.fullArea;
        EXPECT_EQ(drag->BaseDragArea.Get(), base);
        EXPECT_EQ(drag->DragArea.Get(), c.baseAllGame ? base : full);
        t.table->GameMoveId = 0;
        EXPECT_EQ(drag->GetDragArea().Get(), base);
        t.table->GameMoveId = 4;
        EXPECT_EQ(drag->GetDragArea().Get(), c.baseAllGame ? base : full);
    }
}

// The handover happens at once with the status: the force is cleared, the mover's controller is
// enabled and the other one disabled, and the phase returns to Move. MoveStartSignal follows only
// after a pause.
TEST_F(TableStartTest, EachTurnHandsTheTableToTheMoversCueAndStartsTheMove) {
    OpenWithScene();
    FirstLayout();
    auto cue = Get<CueModel>();
    auto state = Get<StateInTable>();
    int moveStarts = 0;
    auto c = Get<MoveStartSignal>()->AddListener([&] { ++moveStarts; });

    struct Step {
        int mover;
        SceneObject* active;
    };
    // The sequence has both changes of side and one repeated mover, so a status that names the
    // same player again is covered as well.
    for (const Step& step : {Step{kOpponent, opponentCue}, Step{kMe, playerCue},
                             Step{kMe, playerCue}, Step{kOpponent, opponentCue}}) {
        SCOPED_TRACE(step.mover);
        // The force and the phase are spoiled before each status. Otherwise a status that reset
        // nothing would pass on what the previous step left behind.
        cue->Force.SetValue(0.4);
        state->TableState = TableStates::Simulation;
        moveStarts = 0;
        Status(step.mover, 1);
        EXPECT_EQ(cue->Force.Value(), 0.0);
        EXPECT_EQ(table->ActuallCue.Get(), step.active);
        EXPECT_EQ(playerController->Enabled(), step.active == playerCue);
        EXPECT_EQ(opponentController->Enabled(), step.active == opponentCue);
        EXPECT_EQ(state->TableState, TableStates::Move);
        // The move starts somewhere between 0.18 and 0.22 of frame time after the status: not yet
        // at the first check, exactly once at the second.
        Frames(0.18);
        EXPECT_EQ(moveStarts, 0);
        Frames(0.04);
        EXPECT_EQ(moveStarts, 1);
    }
}

// This table uses the fixture's plain library, which hands the text back as it came. The body sent
// therefore equals the strike, and the call count is what shows that it went through the library
// once.
TEST_F(TableStartTest, TheOwnStrikeIsSentStampedAsTheLibraryGaveIt) {
    OpenWithScene();
    FirstLayout(6);
    table->GameId = 3;
    // Drops the messages and library calls made while opening and laying out the table, so the
    // counts below belong to the strike alone.
    scripted->sent.clear();
    root.physics->ClearCalls();
    const std::string strike = R"({"alpha":-0.5,"hit":1,"balls":[]})";
    Get<ShootSignal>()->Dispatch(strike);
    // An assertion that stops the test, because the next checks index the first entry and an empty
    // list has none.
    ASSERT_EQ(scripted->sent.size(), 1u);
    EXPECT_EQ(scripted->sent[0].first, "table_cue_hit");
    EXPECT_EQ(scripted->sent[0].second, strike);
    EXPECT_EQ(root.physics->Count("add_external_params"), 1);

    // No strike text from the library: nothing goes out.
    Get<ShootSignal>()->Dispatch(std::nullopt);
    EXPECT_EQ(scripted->sent.size(), 1u);
}

// Choosing a power-up queues it and asks the server, and the active flag waits for the reply. The
// second laser choice finds the first still queued and asks nothing, so there is one request for
// the two signals.
TEST_F(TableStartTest, APowerUpIsAskedForOnceAndSwitchesOnWithTheServersReply) {
    OpenWithScene();
    auto powerUps = Get<PowerUpModel>();
    auto replies = root.Injector().Get<core::OnTrickUsed>();

    Get<LaserSightSelected>()->Dispatch();
    Get<LaserSightSelected>()->Dispatch();
    EXPECT_EQ(items->tricks, 1);
    EXPECT_FALSE(powerUps->LaserSightActive.Value());
    Get<PowerShotSelected>()->Dispatch();
    EXPECT_EQ(items->tricks, 2);
    // A successful reply does not say which power-up it confirms, so the position in the queue
    // decides: the first reply switches on the laser, the second the power shot.
    ASSERT_EQ(powerUps->QueuedPowerUps.size(), 2u);

    // The replies confirm in choice order.
    replies->Dispatch(R"({"gamechips":10})");
    EXPECT_TRUE(powerUps->LaserSightActive.Value());
    EXPECT_FALSE(powerUps->PowerShotActive.Value());
    replies->Dispatch(R"({"gamechips":9})");
    EXPECT_TRUE(powerUps->PowerShotActive.Value());
    EXPECT_TRUE(powerUps->QueuedPowerUps.empty());

    // On already: nothing asked.
    Get<LaserSightSelected>()->Dispatch();
    EXPECT_EQ(items->tricks, 2);

    // A refusal drops what waits and switches nothing on.
    Get<MegaSpinSelected>()->Dispatch();
    EXPECT_EQ(items->tricks, 3);
    replies->Dispatch(R"({"Error":"no coins"})");
    EXPECT_FALSE(powerUps->MegaspinActive.Value());
    EXPECT_TRUE(powerUps->QueuedPowerUps.empty());
    // Asking again makes a new request, from 3 to 4. An entry left in the queue after the refusal
    // would block this choice, just as the repeated laser choice was blocked.
    Get<MegaSpinSelected>()->Dispatch();
    EXPECT_EQ(items->tricks, 4);
}

// The record is put together from several models: the stake from the table config's cost, the
// chips and the cue from the inventory. The cue is reported by its id, so it need not be among the
// shop's cues, and here it is not.
TEST_F(TableStartTest, TheStartReportsTheMatchStatusOnce) {
    root.player->GameStatisticsModel()[GameTypes::Billiard8] = {.Xp = 1200, .Level = 5};
    config->TableXPRequired[GameTypes::Billiard8] = {100, 500, 1000, 2000};
    auto& inventory = root.player->PlayerInventoryModel();
    inventory.Gamechips.SetValue(900);
    inventory.ActiveCue = "cue_oak";
    OpenWithScene();
    // The stake has to be in the table model before Start, because the report is built during the
    // start.
    auto stake = std::make_shared<core::TableConfigData>();
    stake->Turn = 30;
    stake->Cost = 200;
    table->TableConfig.SetValue(stake);
    Go({AppTransitions::GO_TO_LOBBY, AppTransitions::CONNECT_TO_TABLE});
    // Takes away whatever was reported while the app moved towards the table, so the one record
    // expected below comes from the start.
    uploads->Take("game_status");

    Start();
    const auto sent = uploads->Take("game_status");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(RecordField(sent[0], "Game_stage"), "started");
    EXPECT_EQ(RecordField(sent[0], "Stake"), "200");
    EXPECT_EQ(RecordField(sent[0], "GC_state"), "900");
    EXPECT_EQ(RecordField(sent[0], "Cue_used"), "cue_oak");
    EXPECT_EQ(RecordField(sent[0], "Match_type"), "regular");
    // There is no result yet when a match starts, and the field says so with a dash.
    EXPECT_EQ(RecordField(sent[0], "Game_result"), "-");
}

}  // namespace
}  // namespace baize::table::testing
