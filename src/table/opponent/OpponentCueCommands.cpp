/*
 * Carries cue changes from player data to the table. For the opponent, one command requests the
 * profile, a second turns it into a cue and dispatches it, and a third puts an item on the cue
 * object and into the table model. The player's own info takes a shorter path: its catalogue entry
 * is dispatched as it is. Data that cannot be read is logged and leaves the present cue in place.
 */
#include "table/opponent/OpponentCueCommands.h"

#include "core/models/TableConnectionModel.h"
#include "core/services/IPlayerService.h"
#include "core/shop/ShopCueItemVO.h"
#include "core/shop/ShopModel.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"
#include "net/json/JSON.h"
#include "session/GameDocument.h"
#include "table/cue/CueLooks.h"
#include "table/models/TableModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

namespace {

// The catalogue entry of the "player_info"."active_cue" of a profile or info.
std::shared_ptr<const shop::ShopCueItemVO> ActiveCueOf(const net::JSON& json,
                                                       const core::ShopModel* shop) {
    const std::string& id = session::doc::TextField(
        session::doc::ObjectField(json, "player_info", ""), "active_cue", "player_info");
    // Checked after the fields are read, so a malformed document still raises its error without a
    // shop. A missing shop gives no cue and no log line.
    if (!shop) {
        return nullptr;
    }
    auto item = shop->cueShopItemsModel.Get(id);
    if (!item) {
        engine::Log::Warning("Table: the cue ", id, " is not in the catalogue");
    }
    return item;
}

}  // namespace

void GetOpponentPlayerProfileCommand::Inject(inject::Injector& injector) {
    PlayerService = injector.Get<core::IPlayerService>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
}

void GetOpponentPlayerProfileCommand::Execute() {
    PlayerService->LoadPlayerProfile(TableConnectionModel->OpponentUserID);
}

void ParseOpponentActuallCueCommand::Inject(inject::Injector& injector) {
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    // The shop is optional here: without it no cue is found, and the opponent's stays as it was.
    ShopModel = injector.TryGet<core::ShopModel>();
    ChangeOpponentCue = injector.Get<ChangeOpponentCueSignal>();
}

std::shared_ptr<const shop::ShopCueItemVO> ParseOpponentActuallCueCommand::OpponentCue(
    const net::JSON& profile, int opponentId, const core::ShopModel* shop) {
    try {
        // Profiles of other players can arrive as well; only the one of the current opponent may
        // change the cue.
        if (session::doc::IntegerField<int>(profile, "user_id", "") != opponentId) {
            return nullptr;
        }
        auto entry = ActiveCueOf(profile, shop);
        if (!entry) {
            return nullptr;
        }
        // A new item is made because the catalogue entry is shared and const, and the personal
        // values must not reach it. Only the id and the three bonuses are taken over; other fields
        // keep their defaults.
        auto cue = std::make_shared<shop::ShopCueItemVO>();
        cue->Id = entry->Id;
        cue->PowerBonus = entry->PowerBonus;
        cue->SpinBonus = entry->SpinBonus;
        cue->RulerBonus = entry->RulerBonus;
        // Personal values replace the catalogue bonuses rather than add to them: a catalogue power
        // of 2 and a personal power of 5 give 5.
        if (profile.HasField("personalized_cue")) {
            const auto& personal = session::doc::ObjectField(profile, "personalized_cue", "");
            const std::string at = "personalized_cue";
            // All four values are needed. A document error in one rejects the whole cue, so a cue
            // with half its personal values is not sent.
            const int level = session::doc::IntegerField<int>(personal, "lvl", at);
            const double power = session::doc::Number(
                session::doc::Field(personal, "power", at + ".power"), at + ".power");
            const double spin = session::doc::Number(
                session::doc::Field(personal, "spin", at + ".spin"), at + ".spin");
            const double aim = session::doc::Number(
                session::doc::Field(personal, "aim", at + ".aim"), at + ".aim");
            cue->Level = level;
            cue->PowerBonus = power;
            cue->SpinBonus = spin;
            cue->RulerBonus = aim;
        }
        return cue;
    } catch (const session::GameDocumentError& e) {
        engine::Log::Warning("Table: the opponent's cue stays: ", e.what());
        return nullptr;
    }
}

void ParseOpponentActuallCueCommand::Execute() {
    if (!Profile) {
        return;
    }
    // A null result dispatches nothing, so listeners are not handed an empty cue.
    if (auto cue = OpponentCue(*Profile, TableConnectionModel->OpponentUserID, ShopModel.get())) {
        ChangeOpponentCue->Dispatch(cue);
    }
}

void ParseMyActuallCueCommand::Inject(inject::Injector& injector) {
    ShopModel = injector.TryGet<core::ShopModel>();
    ChangeMyCueSignal = injector.Get<table::ChangeMyCueSignal>();
}

void ParseMyActuallCueCommand::Execute() {
    if (!Info) {
        return;
    }
    try {
        // Sends the shared catalogue entry itself, without personal level or bonuses, unlike the
        // opponent's path.
        if (auto item = ActiveCueOf(*Info, ShopModel.get())) {
            ChangeMyCueSignal->Dispatch(item);
        }
    } catch (const session::GameDocumentError& e) {
        engine::Log::Warning("Table: the own cue stays: ", e.what());
    }
}

void ChangeOpponentCueCommand::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
    // Looked up by name and optional: a table without this object still records the cue.
    OpponentCue = injector.TryGet<engine::SceneObject>("SecondCue");
}

void ChangeOpponentCueCommand::Execute() {
    if (!Item) {
        return;
    }
    if (OpponentCue) {
        if (auto* changer = OpponentCue->GetComponentInChildren<CueChanger>(true)) {
            changer->SetCue(Item);
        }
    }
    // Set even when there was no object or changer to show the cue, so the model holds the latest
    // item.
    TableModel->OpponentCueID = Item;
}

}  // namespace baize::table
