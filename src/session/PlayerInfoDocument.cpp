/*
 * Copies a player-info document into a plain struct, checking each value on the way and touching
 * no model. Required fields throw GameDocumentError when absent, while optional ones are looked up
 * with GetField first and checked only if found. The caller can therefore write the result without
 * further checks on the document.
 */
#include "session/PlayerInfoDocument.h"

#include "session/GameDocument.h"
#include "session/GameEntries.h"

namespace baize::session {

PlayerInfoDocument PlayerInfoDocument::Read(const net::JSON& document, bool readBalances) {
    PlayerInfoDocument info;
    doc::Object(document, "the player info");
    const char* at = "player_info";
    const net::JSON& player = doc::ObjectField(document, at, "");

    info.ActiveCue = doc::TextField(player, "active_cue", at);
    // The full path, built once, lets an error name the nested field rather than just its key.
    const std::string itemsAt = doc::Path(at, "active_table_items");
    const net::JSON& items = doc::ObjectField(player, "active_table_items", at);
    info.ActiveTableItems.Cloth = doc::TextField(items, "active_cloth", itemsAt);
    info.ActiveTableItems.Frame = doc::TextField(items, "active_frame", itemsAt);
    info.ActiveTableItems.Print = doc::TextField(items, "active_print", itemsAt);
    info.ActiveTableItems.Set = doc::TextField(items, "active_set", itemsAt);
    // When balances are not wanted the two fields are not looked at, so a document without them
    // still passes.
    if (readBalances) {
        info.Gamechips = doc::IntegerField<std::int64_t>(player, "coins", at);
        info.Gold = doc::IntegerField<std::int64_t>(player, "gift_points", at);
    }
    info.ScratchCards = doc::IntegerField<std::int64_t>(player, "scratch_cards_amount", at);
    info.PowerUps = doc::IntegerField<std::int64_t>(player, "tricks", at);
    // The owned items sit at the top level, beside "player_info" and not in it. Absent leaves the
    // optional empty, which differs from an empty list: the latter is written and clears the
    // inventory.
    if (const net::JSON* cues = document.GetField("player_cues")) {
        info.Cues = ReadTexts(*cues, "player_cues");
    }
    if (const net::JSON* tableItems = document.GetField("player_table_items")) {
        info.TableItems = ReadTexts(*tableItems, "player_table_items");
    }

    // Both the section and its country may be missing, but a "social" that is present must be an
    // object, which is checked before the lookup inside it.
    if (const net::JSON* social = document.GetField("social")) {
        doc::Object(*social, "social");
        if (const net::JSON* country = social->GetField("country")) {
            info.Country = doc::Text(*country, "social.country");
        }
    }

    info.BallsPotted = doc::IntegerField<std::int64_t>(player, "balls_potted", at);
    info.HighestBreak = doc::IntegerField<std::int64_t>(player, "highest_break", at);
    info.TotalPlayTime = doc::IntegerField<std::int64_t>(player, "total_play_time", at);
    info.TotalCoinsWon = doc::IntegerField<std::int64_t>(player, "total_won_coins", at);
    info.LastCoinsBonusTimestamp =
        doc::IntegerField<std::int64_t>(player, "last_coins_bonus_awarded_timestamp", at);
    info.GamesPlayed = doc::IntegerField<std::int64_t>(player, "games_played", at);

    // Two shapes are accepted: the statistics directly under "games", or one level deeper under
    // games.games. The type is tested before the inner lookup, and an object without an inner
    // "games" is itself handed to ReadGameStatistics. The path passed along matches the shape
    // chosen.
    if (const net::JSON* games = document.GetField("games")) {
        const net::JSON* nested =
            games->type == net::JSON::Type::OBJECT ? games->GetField("games") : nullptr;
        info.Statistics = nested != nullptr ? ReadGameStatistics(*nested, "games.games")
                                            : ReadGameStatistics(*games, "games");
    }

    // This timestamp belongs to "player_info", while the server's own time below is at the top
    // level.
    if (const net::JSON* awarded = player.GetField("last_progressive_bonus_awarded_timestamp")) {
        info.LastProgressiveBonusAwardedTimestamp = doc::Integer<std::int64_t>(
            *awarded, "player_info.last_progressive_bonus_awarded_timestamp");
    }
    if (const net::JSON* timestamp = document.GetField("server_timestamp")) {
        info.ServerTimestamp = doc::Integer<std::int64_t>(*timestamp, "server_timestamp");
    }
    return info;
}

}  // namespace baize::session
