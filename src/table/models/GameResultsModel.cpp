/*
 * Resolves both players' result objects from the injector and formats them as log text.
 * GameResultsModel::ToString nests the text of each player, whose own ToString is also defined
 * here.
 */
#include "table/models/GameResultsModel.h"

#include <sstream>

#include "inject/Injector.h"
#include "table/models/PlayerGameResultsModel.h"

namespace baize::table {

namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Results that are not injected yet give an empty text, so the log line can be written at any
// time.
std::string TextOf(const std::shared_ptr<PlayerGameResultsModel>& results) {
    return results ? results->ToString() : std::string();
}

}  // namespace

// PlayerConceded and PlayerDisconnect are not part of this text.
std::string PlayerGameResultsModel::ToString() const {
    std::ostringstream out;
    out << "[PlayerGameResultsModel: IsWinner=" << BoolText(IsWinner)
        << ", BallsPocketed=" << BallsPocketed << ", LongestRun=" << LongestRun
        << ", Points=" << Points << ", MaxBreak=" << MaxBreak << ", Fouls=" << Fouls
        << ", XPGained=" << XPGained.Value() << "]";
    return out.str();
}

void GameResultsModel::Inject(inject::Injector& injector) {
    // Both objects have the same type, so only the binding name tells them apart.
    PlayerResultsModel = injector.Get<PlayerGameResultsModel>(kPlayerResultsName);
    OpponentResultsModel = injector.Get<PlayerGameResultsModel>(kOpponentResultsName);
}

std::string GameResultsModel::ToString() const {
    return "[GameResultsModel: \n\tPlayerResultsModel=" + TextOf(PlayerResultsModel) +
           ", \n\tOpponentResultsModel=" + TextOf(OpponentResultsModel) + "]";
}

}  // namespace baize::table
