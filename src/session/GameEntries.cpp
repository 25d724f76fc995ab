/*
 * Converts lists in a game message into models: achievements, texts, and two kinds of statistics
 * keyed by game type. Both statistics readers work alike: Entries gives the list, At and doc::Path
 * name each value, the doc readers check it, and the finished model goes into the map. A missing
 * field, or a value its reader refuses, throws and drops the whole result, since the collections
 * are local until returned. ReadTexts is more lenient and skips entries that are not strings.
 */
#include "session/GameEntries.h"

#include <stdexcept>
#include <string>

#include "core/types/GameTypesHelper.h"
#include "session/GameDocument.h"

namespace baize::session {

namespace {

// The entries of a per-game list: an array, or the values of an object.
const std::vector<net::JSON>& Entries(const net::JSON& list, std::string_view path) {
    // An object's keys play no part: the callers take the game from each entry's "game_id", and
    // errors name the entry by its position, not by its key.
    if (!list.IsArray() && list.type != net::JSON::Type::OBJECT) {
        throw GameDocumentError("\"" + std::string(path) + "\" is not a list of games");
    }
    return list.list;
}

// The index counts from 0, so "games" and 2 give "games[2]" for the third entry.
std::string At(std::string_view path, std::size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

}  // namespace

std::vector<core::AchievementModel> ReadAchievements(const net::JSON& list, std::string_view path) {
    std::vector<core::AchievementModel> achievements;
    const auto& entries = doc::Array(list, path).list;
    achievements.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string at = At(path, i);
        // The model's constructor can report bad data as std::invalid_argument; it is turned into
        // GameDocumentError with the entry's path, so callers have one type to catch. An error
        // from doc::Object is a runtime_error and passes this handler unchanged.
        try {
            achievements.emplace_back(doc::Object(entries[i], at));
        } catch (const std::invalid_argument& e) {
            throw GameDocumentError("\"" + at + "\": " + e.what());
        }
    }
    return achievements;
}

std::vector<std::string> ReadTexts(const net::JSON& list, std::string_view path) {
    std::vector<std::string> texts;
    for (const auto& entry : doc::Array(list, path).list) {
        // Entries of other kinds are left out without an error, so the result can be shorter than
        // the list and its indexes need not match.
        if (entry.IsString()) {
            texts.push_back(entry.str);
        }
    }
    return texts;
}

std::map<core::GameTypes, core::GameStatisticsModel> ReadGameStatistics(const net::JSON& list,
                                                                        std::string_view path) {
    std::map<core::GameTypes, core::GameStatisticsModel> games;
    const auto& entries = Entries(list, path);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string at = At(path, i);
        const net::JSON& entry = doc::Object(entries[i], at);
        const auto type = core::GameTypesHelper::GetTypeEnum(doc::TextField(entry, "game_id", at));
        core::GameStatisticsModel game;
        game.Xp = doc::IntegerField<int>(entry, "xp", at);
        game.Level = doc::IntegerField<int>(entry, "level", at);
        // Only a JSON true locks a game; a number reads as unlocked.
        const net::JSON& locked = doc::Field(entry, "locked", doc::Path(at, "locked"));
        // The value may be of any kind, but the field itself is required: leaving it out has
        // already thrown above.
        game.Locked = locked.IsBool() && locked.b;
        const std::string tablesAt = doc::Path(at, "tables_available");
        // The elements share the array's path without an index, so an error names the list but not
        // the position. A true or false among them becomes table 0 through doc::Number.
        for (const auto& table : doc::ArrayField(entry, "tables_available", at).list) {
            game.TablesAvailable.push_back(doc::Integer<int>(table, tablesAt));
        }
        // Field checks only that the list is there; ReadAchievements itself checks that it is an
        // array.
        game.UserAchievements = ReadAchievements(
            doc::Field(entry, "user_achievements", doc::Path(at, "user_achievements")),
            doc::Path(at, "user_achievements"));
        const std::string statsAt = doc::Path(at, "stats");
        // The win and play counters sit in the nested "stats" object, while "xp" and "level" are
        // read from the entry itself, hence the two paths.
        const net::JSON& stats = doc::ObjectField(entry, "stats", at);
        game.GamesWon = doc::IntegerField<int>(stats, "games_won", statsAt);
        game.GamesPlayed = doc::IntegerField<int>(stats, "games_played", statsAt);
        game.TournamentsWon = doc::IntegerField<int>(stats, "tournaments_won", statsAt);
        game.TournamentsPlayed = doc::IntegerField<int>(stats, "tournaments_played", statsAt);
        game.DailyWonCoins = doc::IntegerField<int>(stats, "daily_won_coins", statsAt);
        // When two entries map to the same game type, the later one replaces the earlier whole;
        // nothing is merged or added up.
        games.insert_or_assign(type, std::move(game));
    }
    return games;
}

// Reads the same entry layout as ReadGameStatistics into the profile's model, but never asks for
// "locked" or "tables_available", so an entry without them is accepted here and refused there.
std::map<core::GameTypes, core::PlayerProfileGameStatisticsModel> ReadProfileGameStatistics(
    const net::JSON& list, std::string_view path) {
    std::map<core::GameTypes, core::PlayerProfileGameStatisticsModel> games;
    const auto& entries = Entries(list, path);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string at = At(path, i);
        const net::JSON& entry = doc::Object(entries[i], at);
        const auto type = core::GameTypesHelper::GetTypeEnum(doc::TextField(entry, "game_id", at));
        core::PlayerProfileGameStatisticsModel game;
        const std::string statsAt = doc::Path(at, "stats");
        const net::JSON& stats = doc::ObjectField(entry, "stats", at);
        game.GamesWon = doc::IntegerField<int>(stats, "games_won", statsAt);
        game.GamesPlayed = doc::IntegerField<int>(stats, "games_played", statsAt);
        // The cup counters come from the tournament keys, the same ones ReadGameStatistics stores
        // as TournamentsWon and TournamentsPlayed; likewise "daily_won_coins" goes to
        // DailyWinnings here and to DailyWonCoins there.
        game.CupsWon = doc::IntegerField<int>(stats, "tournaments_won", statsAt);
        game.CupsPlayed = doc::IntegerField<int>(stats, "tournaments_played", statsAt);
        game.DailyWinnings = doc::IntegerField<int>(stats, "daily_won_coins", statsAt);
        game.Level = doc::IntegerField<int>(entry, "level", at);
        game.Xp = doc::IntegerField<int>(entry, "xp", at);
        game.UserAchievements = ReadAchievements(
            doc::Field(entry, "user_achievements", doc::Path(at, "user_achievements")),
            doc::Path(at, "user_achievements"));
        games.insert_or_assign(type, std::move(game));
    }
    return games;
}

}  // namespace baize::session
