/*
 * Empties the three bracket containers and puts the pending-match fields and flags back to their
 * initial values.
 */
#include "core/models/CupModel.h"

namespace baize::core {

void CupModel::Clear() {
    PlayersStatus.Cups.clear();
    PlayersStatus.Players.clear();
    PlayersStatus.Winners.clear();
    nextLocationID.clear();
    nextOpponentID = -1;
    round = -1;
    mainPlayerStillInPlay = false;
    canGoBack = false;
}

}  // namespace baize::core
