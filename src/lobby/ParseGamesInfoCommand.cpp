/*
 * Reads a reply with player counts per table and stores them in the games info model, one
 * dictionary per game or cup. Execute parses the text once and calls ReadPlayers for each
 * dictionary, which turns table names into ids and passes the values through Count. Errors travel
 * up as exceptions of two types, both of which end in the log.
 */
#include "lobby/ParseGamesInfoCommand.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "core/models/GamesInfoModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "lobby/ConfigDocument.h"
#include "net/json/JSON.h"
#include "session/GameDocument.h"

namespace baize::lobby {

namespace {

using Players = core::GamesInfoModel::PlayersByTable;

// Drops the fraction instead of rejecting it: 3.9 becomes 3 and -0.5 becomes 0.
int Count(const net::JSON& value, const std::string& path) {
    if (!value.IsNumber()) {
        throw session::GameDocumentError("\"" + path + "\" is not a number");
    }
    const double count = std::trunc(value.n);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // Casting an out-of-range double to int would be undefined.
    if (!(count >= std::numeric_limits<int>::min() && count <= std::numeric_limits<int>::max())) {
        throw session::GameDocumentError("\"" + path + "\" is out of range");
    }
    return static_cast<int>(count);
}

Players ReadPlayers(const net::JSON& parent, std::string_view key, std::string_view parentPath) {
    const std::string path = session::doc::Path(parentPath, key);
    const net::JSON& tables = session::doc::ObjectField(parent, key, parentPath);
    Players players;
    // Keys and values sit in two parallel lists, so the same index must be used for both.
    for (std::size_t i = 0; i < tables.keys.size(); ++i) {
        const std::string at = session::doc::Path(path, tables.keys[i]);
        // This helper belongs to the config functions, hence the second catch for
        // ConfigDocumentError in Execute.
        const int id = config::DecimalId(tables.keys[i], at);
        // A table named twice: the later count holds, as the reply reads top down.
        players[id] = Count(tables.list[i], at);
    }
    return players;
}

}  // namespace

void ParseGamesInfoCommand::Inject(inject::Injector& injector) {
    GamesInfoModel = injector.Get<core::GamesInfoModel>();
}

void ParseGamesInfoCommand::Execute() {
    try {
        const net::JSON reply(MassageParams);
        auto& model = *GamesInfoModel;
        // ReadPlayers finishes before the assignment happens, so a throw leaves this dictionary as
        // it was and skips the ones below.
        model.eightBallPlayers = ReadPlayers(reply, "pool8", "");
        model.blackBallPlayers = ReadPlayers(reply, "pool8uk", "");
        model.snookerPlayers = ReadPlayers(reply, "snooker", "");
        model.nineBallPlayers = ReadPlayers(reply, "pool9", "");
        const net::JSON& tournaments = session::doc::ObjectField(reply, "tournaments", "");
        const net::JSON& cup = session::doc::ObjectField(tournaments, "cup", "tournaments");
        model.eightBallTournamentPlayers = ReadPlayers(cup, "pool8", "tournaments.cup");
        model.blackBallTournamentPlayers = ReadPlayers(cup, "pool8uk", "tournaments.cup");
        model.snookerTournametPlayers = ReadPlayers(cup, "snooker", "tournaments.cup");
    } catch (const session::GameDocumentError& e) {
        engine::Log::Error("ParseGamesInfoCommand: ", e.what());
    } catch (const ConfigDocumentError& e) {
        engine::Log::Error("ParseGamesInfoCommand: ", e.what());
    }
}

}  // namespace baize::lobby
