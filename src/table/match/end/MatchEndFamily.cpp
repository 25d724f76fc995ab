/*
 * Picks the game family for the match end; the connection's GameType is converted only when the
 * application state holds no current game.
 */
#include "table/match/end/MatchEndFamily.h"

#include "core/models/TableConnectionModel.h"
#include "core/state/AppStateModel.h"
#include "core/types/GameTypesHelper.h"

namespace baize::table {

core::GameTypes MatchEndFamily(const core::AppStateModel& appState,
                               const core::TableConnectionModel& connection) {
    if (appState.CurrentGame()) {
        return *appState.CurrentGame();
    }
    return core::GameTypesHelper::ConvertToGameType(connection.GameType);
}

}  // namespace baize::table
