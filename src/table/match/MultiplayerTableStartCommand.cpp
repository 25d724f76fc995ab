/*
 * Carries out the start of an online match in one pass over the injected models. Play begins
 * first, then the profile request, the cue reference, the two player panels, the drag areas and
 * the active cue follow. The steps pass nothing to one another directly; they read the gamestate,
 * connection and application models and write to the table, avatar and drag models. What is
 * fetched with TryGet may be null and is checked before use, while what is fetched with Get is
 * used directly.
 */
#include "table/match/MultiplayerTableStartCommand.h"

#include <optional>
#include <string>

#include "core/models/ConfigModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "core/models/PlayerSocialModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/services/IPlayerService.h"
#include "core/shop/ShopCueItemVO.h"
#include "core/shop/ShopModel.h"
#include "core/state/AppStateModel.h"
#include "core/types/LevelHelper.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"
#include "table/drag/DragArea.h"
#include "table/match/PlayerInformationModel.h"
#include "table/models/DragModel.h"
#include "table/models/TableModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

namespace {

// A panel's level and experience. The zero defaults are what the panel shows when no source for
// its game is found.
struct Progress {
    int level = 0;
    int xp = 0;
};

// Gives an empty reference both for a missing object and for an object without a DragArea
// component, so callers need no check of their own.
engine::Ref<IDragArea> AreaOf(const std::shared_ptr<engine::SceneObject>& object) {
    if (object) {
        if (auto* area = object->GetComponent<table::DragArea>()) {
            return engine::Ref<IDragArea>(*area);
        }
    }
    return {};
}

}  // namespace

void MultiplayerTableStartCommand::Inject(inject::Injector& injector) {
    PlayerCue = injector.TryGet<engine::SceneObject>("Cue");
    TableModel = injector.Get<table::TableModel>();
    // Both avatar models share one type, so only the injection name tells the player's from the
    // opponent's.
    PlayerAvatarModel =
        injector.Get<PlayerInformationModel>(PlayerInformationModel::kPlayerAvatarModel);
    OpponentAvatarModel =
        injector.Get<PlayerInformationModel>(PlayerInformationModel::kOpponentAvatarModel);
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    DragModel = injector.Get<table::DragModel>();
    BaseDragArea = injector.TryGet<engine::SceneObject>("DragBaseArea");
    DragArea = injector.TryGet<engine::SceneObject>("DragArea");
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
    ConfigModel = injector.TryGet<core::ConfigModel>();
    ChangeMyCueSignal = injector.Get<table::ChangeMyCueSignal>();
    ShopModel = injector.TryGet<core::ShopModel>();
    PlayerService = injector.TryGet<core::IPlayerService>();
}

void MultiplayerTableStartCommand::Execute() {
    BeginPlay();
    if (PlayerService) {
        PlayerService->LoadPlayerProfile(TableConnectionModel->OpponentUserID);
    } else {
        engine::Log::Warning("Table start: no player service; the opponent's profile is not asked");
    }
    // Without a cue object the model is given an empty reference, so an earlier value does not
    // stay behind.
    TableModel->ActuallCue = PlayerCue ? engine::Ref<engine::SceneObject>(*PlayerCue)
                                       : engine::Ref<engine::SceneObject>();
    FillPanels();
    SetDragAreas();
    ApplyActiveCue();
}

void MultiplayerTableStartCommand::BeginPlay() {
    auto& fsm = AppStateModel->FSM();
    // A refused transition is logged and skipped; Execute still goes on to fill the table.
    if (!fsm.CanChangeState(core::AppTransitions::BEGIN_PLAY)) {
        engine::Log::Warning("Table start: the application cannot begin play from its state");
        return;
    }
    fsm.ChangeState(core::AppTransitions::BEGIN_PLAY);
}

void MultiplayerTableStartCommand::FillPanels() {
    const auto& social = PlayerGamestateModel->PlayerSocialModel();
    const auto& connection = *TableConnectionModel;
    const std::optional<core::GameTypes> game = AppStateModel->CurrentGame();

    Progress mine;
    const auto& statistics = PlayerGamestateModel->GameStatisticsModel();
    // With no current game the result is end() without a search, so the one test below covers both
    // a missing game and missing statistics.
    auto own = game ? statistics.find(*game) : statistics.end();
    if (own != statistics.end()) {
        mine = {own->second.Level, own->second.Xp};
    } else {
        engine::Log::Warning("Table start: no statistics of the current game; level 0 shown");
    }
    Progress theirs;
    // The lambda folds three gaps into one null: no current game, no config model, and no entry
    // for the game. The pointer refers into ConfigModel's map and is used only within this method.
    const auto* thresholds = [&]() -> const std::vector<int>* {
        if (!game || !ConfigModel) {
            return nullptr;
        }
        auto it = ConfigModel->TableXPRequired.find(*game);
        return it == ConfigModel->TableXPRequired.end() ? nullptr : &it->second;
    }();
    if (thresholds) {
        // The opponent's level is worked out here from the experience the connection carries. When
        // the thresholds are missing, the panel's experience stays 0 as well, even if OpponentXp
        // is known.
        theirs = {core::LevelHelper::CalculateLevel(connection.OpponentXp, *thresholds),
                  connection.OpponentXp};
    } else {
        engine::Log::Warning(
            "Table start: no level table of the current game; the opponent's "
            "level 0 shown");
    }

    auto& me = *PlayerAvatarModel;
    auto& them = *OpponentAvatarModel;
    // Each field is written for both panels, and unset nicknames and countries become empty
    // strings, so nothing from an earlier match is left on display.
    me.UserID.SetValue(social.ID);
    them.UserID.SetValue(connection.OpponentUserID);
    me.Avatar.SetValue(social.AvatarTexture);
    them.Avatar.SetValue(connection.OpponentAvatarTexture);
    me.Nickname.SetValue(social.Nickname.value_or(std::string()));
    them.Nickname.SetValue(connection.OpponentNick.value_or(std::string()));
    me.Level.SetValue(mine.level);
    them.Level.SetValue(theirs.level);
    me.Xp.SetValue(mine.xp);
    them.Xp.SetValue(theirs.xp);
    me.Country.SetValue(social.Country.value_or(std::string()));
    them.Country.SetValue(connection.OpponentCountry.value_or(std::string()));
}

void MultiplayerTableStartCommand::SetDragAreas() {
    // The game is optional: with none set, both comparisons below are false and the table takes
    // the break-only arrangement.
    const auto game = AppStateModel->CurrentGame();
    // Snooker and UK 8-ball keep the restricted area all game; the others at the break only.
    const bool restrictedAllGame =
        game == core::GameTypes::Snooker || game == core::GameTypes::Billiard8UK;
    DragModel->BaseDragArea = AreaOf(BaseDragArea);
    // For Snooker both model fields refer to the DragBaseArea object; for a game outside the two,
    // the second field refers to the object named DragArea.
    DragModel->DragArea = restrictedAllGame ? AreaOf(BaseDragArea) : AreaOf(DragArea);
}

void MultiplayerTableStartCommand::ApplyActiveCue() {
    // The signal goes out only if there is a shop model, an active cue is set and the shop holds
    // an item under it. If one of these fails, nothing is sent or logged.
    const auto& activeCue = PlayerGamestateModel->PlayerInventoryModel().ActiveCue;
    if (ShopModel && activeCue) {
        if (auto item = ShopModel->cueShopItemsModel.Get(*activeCue)) {
            ChangeMyCueSignal->Dispatch(item);
        }
    }
}

}  // namespace baize::table
