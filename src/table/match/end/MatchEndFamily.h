#pragma once

#include "core/types/GameTypes.h"

namespace baize::core {
class AppStateModel;
class TableConnectionModel;
}  // namespace baize::core

namespace baize::table {

// The game family being played: the application's current game, else the table's variant's.
core::GameTypes MatchEndFamily(const core::AppStateModel& appState,
                               const core::TableConnectionModel& connection);

}  // namespace baize::table
