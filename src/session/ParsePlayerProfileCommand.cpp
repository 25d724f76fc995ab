/*
 * Reads a profile document into a fresh model and dispatches it to whoever shows profiles. The
 * values come from four places in the document: the top level, "player_info", the doubly nested
 * "social" and the doubly nested "games".
 */
#include "session/ParsePlayerProfileCommand.h"

#include "core/models/PlayerProfileModel.h"
#include "core/signals/SessionSignals.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "session/GameDocument.h"
#include "session/GameEntries.h"

namespace baize::session {

void ParsePlayerProfileCommand::Inject(inject::Injector& injector) {
    LoadedPlayerProfileSignal = injector.Get<core::LoadedPlayerProfileSignal>();
}

// Fills the model as it goes; when a check throws, the half-filled model is dropped with the
// exception and no caller sees it.
std::shared_ptr<core::PlayerProfileModel> ParsePlayerProfileCommand::Read(
    const net::JSON& document) {
    auto profile = std::make_shared<core::PlayerProfileModel>();
    doc::Object(document, "the profile");
    profile->UserID = doc::IntegerField<int>(document, "user_id", "");

    // Serves both as the field's key and as the path that error messages give for the fields under
    // it.
    const char* at = "player_info";
    const net::JSON& player = doc::ObjectField(document, at, "");
    profile->Coins = doc::IntegerField<int>(player, "coins", at);
    profile->TotalWonCoins = doc::IntegerField<int>(player, "total_won_coins", at);
    profile->ActuallCue = doc::TextField(player, "active_cue", at);
    profile->HighestBreak = doc::IntegerField<int>(player, "highest_break", at);
    // The cues are optional, but a value that is present still has to pass ReadTexts.
    if (const net::JSON* cues = document.GetField("player_cues")) {
        profile->Cues = ReadTexts(*cues, "player_cues");
    }

    const char* socialAt = "social.social";
    const net::JSON& social =
        doc::ObjectField(doc::ObjectField(document, "social", ""), "social", "social");
    profile->Nick = doc::TextField(social, "nick", socialAt);
    profile->AvatarUrl = doc::TextField(social, "img_url", socialAt);
    profile->Country = doc::TextField(social, "country", socialAt);

    // The list must be an array at games.games; the flat form that PlayerInfoDocument::Read
    // accepts is refused here.
    const net::JSON& games = doc::ObjectField(document, "games", "");
    profile->gamesStatistics =
        ReadProfileGameStatistics(doc::ArrayField(games, "games", "games"), "games.games");
    return profile;
}

void ParsePlayerProfileCommand::Execute() {
    if (!gamestateJSON) {
        engine::Log::Error("ParsePlayerProfileCommand: no profile");
        return;
    }
    std::shared_ptr<core::PlayerProfileModel> profile;
    try {
        profile = Read(*gamestateJSON);
    } catch (const GameDocumentError& e) {
        engine::Log::Error("ParsePlayerProfileCommand: ", e.what());
        return;
    }
    // Dispatched outside the try, so an exception from a listener is not logged as a bad document.
    LoadedPlayerProfileSignal->Dispatch(profile);
}

}  // namespace baize::session
