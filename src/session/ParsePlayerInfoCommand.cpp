/*
 * Reads the document into a PlayerInfoDocument, then copies it to the inventory, social, gameplay,
 * statistics, daily bonus and shop models. PlayerInfoUpdated is dispatched after those writes, so
 * its listeners see the new state, and the server clock is set last. Optional values are written
 * only when the document had them.
 */
#include "session/ParsePlayerInfoCommand.h"

#include "core/models/DailyBonusModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/ServerTimeModel.h"
#include "core/models/WebGLIntegrationModel.h"
#include "core/shop/ShopModel.h"
#include "core/signals/ParsedResultSignals.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "session/GameDocument.h"
#include "session/PlayerInfoDocument.h"

namespace baize::session {

void ParsePlayerInfoCommand::Inject(inject::Injector& injector) {
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    PlayerInfoUpdated = injector.Get<core::PlayerInfoUpdatedSignal>();
    ServerTimeModel = injector.Get<core::ServerTimeModel>();
    DailyBonusModel = injector.Get<core::DailyBonusModel>();
    ShopModel = injector.Get<core::ShopModel>();
}

void ParsePlayerInfoCommand::Execute() {
    if (!gamestateJSON) {
        engine::Log::Error("ParsePlayerInfoCommand: no player info");
        return;
    }
    // The portal's page keeps the balances; its payments report them.
    const bool portal = core::WebGLIntegrationModel::IsZentrig.Value();
    // Declared outside the try so that only the reading is guarded: the writes below start once
    // the whole document has passed.
    PlayerInfoDocument info;
    try {
        info = PlayerInfoDocument::Read(*gamestateJSON, !portal);
    } catch (const GameDocumentError& e) {
        engine::Log::Error("ParsePlayerInfoCommand: ", e.what(), "; nothing changed");
        return;
    }

    WriteInventory(info);
    if (info.Country) {
        PlayerGamestateModel->PlayerSocialModel().Country = *info.Country;
    }
    auto& gameplay = PlayerGamestateModel->PlayerGameplayModel();
    gameplay.BallsPotted = info.BallsPotted;
    gameplay.HighestBreak = info.HighestBreak;
    gameplay.TotalPlayTime = info.TotalPlayTime;
    gameplay.TotalCoinsWon = info.TotalCoinsWon;
    gameplay.LastCoinsBonusTimestamp = info.LastCoinsBonusTimestamp;
    gameplay.GamesPlayed = info.GamesPlayed;
    // The statistics are replaced as a whole, not merged. They can be moved out because nothing
    // below reads them again.
    if (info.Statistics) {
        PlayerGamestateModel->GameStatisticsModel() = std::move(*info.Statistics);
    }
    // Both daily bonus fields receive the same server value, so any difference between them ends
    // here.
    if (info.LastProgressiveBonusAwardedTimestamp) {
        DailyBonusModel->LocalLastProgressiveBonusAwardedTimestamp =
            *info.LastProgressiveBonusAwardedTimestamp;
        DailyBonusModel->LastProgressiveBonusAwardedTimestamp =
            *info.LastProgressiveBonusAwardedTimestamp;
    }
    PlayerInfoUpdated->Dispatch();
    // After the listeners: the clock's offset is taken once they have run.
    if (info.ServerTimestamp) {
        ServerTimeModel->SetTimestamp(*info.ServerTimestamp);
    }
}

void ParsePlayerInfoCommand::WriteInventory(const PlayerInfoDocument& info) {
    auto& inventory = PlayerGamestateModel->PlayerInventoryModel();
    inventory.ActiveCue = info.ActiveCue;
    inventory.ActiveTableItems = info.ActiveTableItems;
    // In the portal neither balance was read, so both are empty and the values already in the
    // model stay.
    if (info.Gamechips) {
        inventory.Gamechips.SetValue(*info.Gamechips);
    }
    if (info.Gold) {
        inventory.Gold.SetValue(*info.Gold);
    }
    inventory.ScratchCards.SetValue(info.ScratchCards);
    inventory.PowerUps.SetValue(info.PowerUps);
    // A list that is present replaces the owned items entirely; an absent one leaves them alone.
    if (info.Cues) {
        inventory.Cues = *info.Cues;
    }
    if (info.TableItems) {
        inventory.TableItems = *info.TableItems;
    }
    // The shop holds its own selection, which must follow the inventory's active items. Each name
    // is looked up in the shop's list of that kind, so the result depends on what those lists hold
    // at this moment.
    auto& table = ShopModel->ShopTableItems;
    const auto& active = info.ActiveTableItems;
    table.ActualFrame.SetValue(core::ShopTableItems::Find(table.Frames, *active.Frame));
    table.ActualCloth.SetValue(core::ShopTableItems::Find(table.Cloths, *active.Cloth));
    table.ActualPrint.SetValue(core::ShopTableItems::Find(table.Prints, *active.Print));
}

}  // namespace baize::session
