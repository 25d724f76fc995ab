/*
 * Processes a game state reply in five stages, one per frame end, to spread the work. The first
 * stage parses the text and keeps it in document_; the following ones read their sections from it,
 * and do nothing if the reply was not an object. Sections run inside Guarded, so a bad one is
 * logged and the next still runs. The final stage dispatches the original text on
 * GameStateResultSignal and releases the command that Execute retained.
 */
#include "session/OnLoadGamestateMessageCommand.h"

#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "common/time/IRoutineRunner.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "core/models/ILobbyInvitationQueue.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/ServerTableTypes.h"
#include "core/shop/ShopModel.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/signals/SessionSignals.h"
#include "core/types/GameTypesHelper.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "inject/Injector.h"
#include "session/GameDocument.h"
#include "shell/settings/SettingsModel.h"

namespace baize::session {

namespace {

// Rounded as the server's figures are shown: scaled, then to the nearest with ties to even
// (0.125 gives 0.12, 0.375 gives 0.38). Magnitudes too large to scale keep their value.
double RoundToHundredths(double value) {
    // The test is negated so that NaN returns here too, since any comparison with NaN is false;
    // infinities do as well.
    if (!(std::fabs(value) < 1e16)) {
        return value;
    }
    return std::nearbyint(value * 100.0) / 100.0;
}

// To the nearest integer, ties to even (2.5 gives 2, 3.5 gives 4).
int RoundToInteger(double value) {
    return core::TruncateNumber<int>(std::nearbyint(value));
}

// A missing key reads as 0, while a present one still has to pass the number check, with its full
// path given for the error message.
double OptionalNumber(const net::JSON& entry, std::string_view key, std::string_view path) {
    const net::JSON* value = entry.GetField(key);
    return value != nullptr ? doc::Number(*value, doc::Path(path, key)) : 0.0;
}

// Runs the step at once, so the callers' lambdas may capture by reference. Changes a step made
// before it threw are not undone; steps that must not be left half done check all their values
// first.
template <class Step>
void Guarded(const char* what, Step&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        engine::Log::Error(what, ": ", e.what());
    } catch (...) {
        engine::Log::Error(what, ": unknown error");
    }
}

}  // namespace

void OnLoadGamestateMessageCommand::Inject(inject::Injector& injector) {
    GameStateResultSignal = injector.Get<core::GameStateResultSignal>();
    // Despite the member's name this is the player info signal, the one mapped to
    // ParsePlayerInfoCommand, not the profile signal.
    ParsePlayerProfileSignal = injector.Get<core::ParsePlayerInfoSignal>();
    SettingsModel = injector.Get<shell::SettingsModel>();
    // The queue is optional: TryGet may leave this null, and ParseInvitations checks for that.
    LobbyNotificationManager = injector.TryGet<core::ILobbyInvitationQueue>();
    ReconnectToTableSignal = injector.Get<core::TryReconnectToTableSignal>();
    RoutineRunner = injector.Get<common::IRoutineRunner>();
    ReconnectToTournamentSignal = injector.Get<core::ReconnectToTournamentSignal>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    ShopModel = injector.Get<core::ShopModel>();
    FeaturesAvailabilityModel = injector.Get<core::FeaturesAvailabilityModel>();
    FeaturesParsedSignal = injector.Get<core::FeaturesParsedSignal>();
}

void OnLoadGamestateMessageCommand::Execute() {
    // Keeps the command alive beyond Execute, as the routine goes on over several frames. The
    // matching Release is in DispatchResult, or in the catch below when the routine cannot be
    // started.
    Retain();
    try {
        RoutineRunner->StartRoutine(
            Run(std::static_pointer_cast<OnLoadGamestateMessageCommand>(shared_from_this())));
    } catch (const std::exception& e) {
        engine::Log::Error("OnLoadGamestateMessageCommand: ", e.what());
        Release();
    }
}

// Takes the pointer by value, so the coroutine holds its own share of the command across the
// waits. The order matters: document_ is filled by the first stage, and listeners of the final
// result find the earlier sections already handled.
engine::Routine OnLoadGamestateMessageCommand::Run(
    std::shared_ptr<OnLoadGamestateMessageCommand> self) {
    co_await engine::WaitForEndOfFrame{};
    self->ParseFeaturesAndSettings();
    co_await engine::WaitForEndOfFrame{};
    self->DispatchPlayerInfo();
    co_await engine::WaitForEndOfFrame{};
    self->ParseReconnectData();
    co_await engine::WaitForEndOfFrame{};
    self->ParseExtrasCuesAndInvitations();
    co_await engine::WaitForEndOfFrame{};
    self->DispatchResult();
}

void OnLoadGamestateMessageCommand::ParseFeaturesAndSettings() {
    auto document = std::make_shared<net::JSON>();
    document->Parse(MessageParams);
    // Leaving document_ unset is what makes the later stages skip their work. The result signal is
    // still dispatched at the end.
    if (document->type != net::JSON::Type::OBJECT) {
        engine::Log::Error("OnLoadGamestateMessageCommand: the game state is not an object");
        return;
    }
    document_ = document;
    Guarded("OnLoadGamestateMessageCommand parse features",
            [&] { ParseFeatureOverrides(*document_); });
    Guarded("OnLoadGamestateMessageCommand parse settings", [&] { ParseSettings(*document_); });
}

void OnLoadGamestateMessageCommand::ParseFeatureOverrides(const net::JSON& document) {
    // The overrides of an earlier game state go, whatever this one holds.
    FeaturesAvailabilityModel->ClearAvailabilityOverrides();
    const net::JSON* overrides = document.GetField("features_override");
    if (overrides == nullptr) {
        return;
    }
    const char* at = "features_override";
    doc::Object(*overrides, at);
    // All values are checked first: a bad one leaves no override half set.
    std::vector<std::pair<const std::string*, bool>> switches;
    // keys and list run in parallel: the value of keys[i] is list[i]. The stored name pointers
    // point into the document, which outlives this call.
    for (std::size_t i = 0; i < overrides->keys.size(); ++i) {
        const std::string& name = overrides->keys[i];
        // Only exactly 1 switches a feature on; 0, 0.5 and 2 all record an override that switches
        // it off.
        switches.emplace_back(&name, doc::Number(overrides->list[i], doc::Path(at, name)) == 1.0);
    }
    for (const auto& [name, enabled] : switches) {
        FeaturesAvailabilityModel->AddFeatureOverride(*name, enabled);
    }
    // Sent only when the reply has the section and all its values passed, even if the section is
    // empty.
    FeaturesParsedSignal->Dispatch();
}

void OnLoadGamestateMessageCommand::ParseSettings(const net::JSON& document) {
    const net::JSON* settings = document.GetField("settings");
    if (settings == nullptr) {
        return;
    }
    const char* at = "settings";
    doc::Object(*settings, at);
    const std::pair<const char*, common::NotifiableValue<bool>*> switches[] = {
        {"chat_enabled", &SettingsModel->ChatEnabled},
        {"music_enabled", &SettingsModel->MusicEnabled},
        {"sound_enabled", &SettingsModel->SoundEnabled},
        {"auto_reconnect_enabled", &SettingsModel->AutoReconnectEnabled},
        {"left_hand", &SettingsModel->LeftHand},
        {"web_aiming", &SettingsModel->WebAiming},
    };
    // A key missing from the reply leaves its setting as it is. Any positive number means on, so 1
    // and 0.5 switch on while 0 and -1 switch off. Values are set as they are read, so a bad one
    // stops the loop with the earlier settings already applied.
    for (const auto& [key, value] : switches) {
        if (const net::JSON* field = settings->GetField(key)) {
            value->SetValue(doc::Number(*field, doc::Path(at, key)) > 0);
        }
    }
}

void OnLoadGamestateMessageCommand::DispatchPlayerInfo() {
    if (!document_) {
        return;
    }
    // The parsed document is passed on, not the text, so the player info parser does not have to
    // parse the reply again.
    Guarded("OnLoadGamestateMessageCommand parse player info",
            [&] { ParsePlayerProfileSignal->Dispatch(document_); });
}

void OnLoadGamestateMessageCommand::ParseReconnectData() {
    if (!document_) {
        return;
    }
    Guarded("ParseReconnectData", [&] {
        auto& gamestate = *PlayerGamestateModel;
        const net::JSON* currentGame = document_->GetField("current_game");
        // Worked out before the flag is raised below; the other way round, no offer would ever be
        // made. On a first game state with a current_game, reconnected is false and the offer is
        // made; on the next one the flag is true and it is not. The flag lives in the shared
        // player model, so it outlasts this command.
        const bool offer = currentGame != nullptr && !gamestate.reconnected;
        if (currentGame != nullptr || document_->HasField("current_table")) {
            // One offer per login; a table to return to makes none.
            gamestate.reconnected = true;
        }
        // The flag is already set here, so a current_game that fails its checks still uses up the
        // offer.
        if (offer) {
            ParseCurrentGame(*currentGame);
        }
    });
}

void OnLoadGamestateMessageCommand::ParseCurrentGame(const net::JSON& currentGame) {
    const char* at = "current_game";
    doc::Object(currentGame, at);
    // These three fields are read before the mode is looked at, so they are checked for an
    // unsupported mode too.
    const std::string& locationId = doc::TextField(currentGame, "location_id", at);
    const int mode = doc::IntegerField<int>(currentGame, "game_mode", at);
    const std::string dataAt = doc::Path(at, "location_data");
    const net::JSON& data = doc::ObjectField(currentGame, "location_data", at);
    const auto gameMode = static_cast<core::ServerTableTypes>(mode);
    // Both modes share one layout of location_data and differ only in the match type they
    // reconnect with.
    if (gameMode == core::ServerTableTypes::OneOnOne ||
        gameMode == core::ServerTableTypes::Challenge) {
        const int opponentId = doc::IntegerField<int>(data, "opponent_id", dataAt);
        const auto gameType =
            core::GameTypesHelper::GetTypeEnum(doc::TextField(data, "game_id", dataAt));
        const int tableId = doc::IntegerField<int>(data, "table_id", dataAt);
        // An empty location id means no table to offer. The table's fields have been read by then,
        // so a bad one is still reported. The tournament branch has no such test and passes the id
        // on as it is.
        if (!locationId.empty()) {
            const auto matchType = gameMode == core::ServerTableTypes::Challenge
                                       ? core::MatchTypes::Challenge
                                       : core::MatchTypes::Regular;
            ReconnectToTableSignal->Dispatch(std::make_shared<core::ReconnectToTableVO>(
                locationId, opponentId, gameType, tableId, matchType));
        }
    } else if (gameMode == core::ServerTableTypes::Tournament) {
        const auto gameType =
            core::GameTypesHelper::GetTypeEnum(doc::TextField(data, "game_id", dataAt));
        const int configId = doc::IntegerField<int>(data, "config_id", dataAt);
        ReconnectToTournamentSignal->Dispatch(
            std::make_shared<core::ReconnectToTournamentVO>(locationId, gameType, configId));
    } else {
        // A mode number outside the three handled ones ends here: it is logged and no reconnect is
        // offered.
        engine::Log::Warning("ParseReconnectData: unsupported game mode: ",
                             core::EnumName(gameMode));
    }
}

void OnLoadGamestateMessageCommand::ParseExtrasCuesAndInvitations() {
    if (!document_) {
        return;
    }
    // Guarded one by one, so for example a bad cue list does not cost the player the invitations.
    Guarded("OnLoadGamestateMessageCommand parse extras", [&] { ParseExtras(*document_); });
    Guarded("OnLoadGamestateMessageCommand parse personalized cues",
            [&] { ParsePersonalizedCues(*document_); });
    Guarded("OnLoadGamestateMessageCommand parse invitations",
            [&] { ParseInvitations(*document_); });
}

void OnLoadGamestateMessageCommand::ParseExtras(const net::JSON& document) {
    const net::JSON* extras = document.GetField("extras");
    if (extras == nullptr) {
        return;
    }
    const char* at = "extras";
    doc::Object(*extras, at);
    auto read = [&](const char* key) {
        return core::TruncateNumber<int>(OptionalNumber(*extras, key, at));
    };
    // All four values are read before the model is changed, so a bad one leaves the extras
    // untouched. A missing key reads as 0 and therefore clears its flag or the prize instead of
    // keeping the old value. For the three flags only 1 counts as true; 2 does not.
    const int migration = read("mobile_migration_prize_rewarded");
    const int warmup = read("should_show_warmup_bonus");
    const int firstMatchPrize = read("first_match_prize");
    const int choosedAim = read("choosed_aim");
    auto& model = PlayerGamestateModel->ExtrasModel();
    model.MobileMigrationRewarded = migration == 1;
    model.ShouldShowWarmupBonus = warmup == 1;
    model.FirstMatchPrize = firstMatchPrize;
    model.ChoosedAim = choosedAim == 1;
}

void OnLoadGamestateMessageCommand::ParsePersonalizedCues(const net::JSON& document) {
    const net::JSON* cues = document.GetField("personalized_cues");
    if (cues == nullptr) {
        return;
    }
    const auto& entries = doc::Array(*cues, "personalized_cues").list;
    // Cues are updated entry by entry: a bad entry ends the loop, but the cues before it keep
    // their new bonuses.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string at = "personalized_cues[" + std::to_string(i) + "]";
        const net::JSON& entry = doc::Object(entries[i], at);
        const net::JSON* id = entry.GetField("id");
        // Without an id this is a temporary empty string, which the reference keeps alive to the
        // end of the loop body.
        const std::string& cueId = id != nullptr ? doc::Text(*id, doc::Path(at, "id")) : "";
        // A bonus missing from the entry becomes 0 and replaces the cue's present one. A power of
        // 1.234 is stored as 1.23.
        const double power = RoundToHundredths(OptionalNumber(entry, "power", at));
        const double spin = RoundToHundredths(OptionalNumber(entry, "spin", at));
        const double aim = RoundToHundredths(OptionalNumber(entry, "aim", at));
        const int level = RoundToInteger(OptionalNumber(entry, "lvl", at));
        // An id the shop does not know is skipped without a log entry. For an id listed twice the
        // later entry wins.
        if (auto cue = ShopModel->cueShopItemsModel.Get(cueId)) {
            cue->PowerBonus = power;
            cue->SpinBonus = spin;
            cue->RulerBonus = aim;
            cue->Level = level;
        }
    }
}

void OnLoadGamestateMessageCommand::ParseInvitations(const net::JSON& document) {
    const net::JSON* invitations = document.GetField("active_invitations");
    if (invitations == nullptr) {
        return;
    }
    const auto& entries = doc::Array(*invitations, "active_invitations").list;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string at = "active_invitations[" + std::to_string(i) + "]";
        const net::JSON& entry = doc::Object(entries[i], at);
        // Only entries whose external value is not zero go to the lobby queue; the rest are passed
        // over.
        if (doc::NumberField(entry, "external", at) == 0.0) {
            continue;
        }
        // The queue is tested per entry, so the log names each external invitation that could not
        // be queued.
        if (!LobbyNotificationManager) {
            engine::Log::Warning("OnLoadGamestateMessageCommand: no lobby notifications for ", at);
            continue;
        }
        LobbyNotificationManager->EnqueueInvitation(entry);
    }
}

void OnLoadGamestateMessageCommand::DispatchResult() {
    // Listeners receive the text as it arrived, whether or not the earlier stages could read it.
    // Guarded catches what they throw, so the Release that balances Execute's Retain still
    // follows.
    Guarded("OnLoadGamestateMessageCommand result",
            [&] { GameStateResultSignal->Dispatch(MessageParams); });
    Release();
}

}  // namespace baize::session
