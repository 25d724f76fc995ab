#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "core/signals/SignalVOs.h"
#include "inject/Signal.h"

namespace baize::core {

class PlayerProfileModel;

// The game-state session has started: the first requests after the connection came up are out.
class StartSessionSignal : public inject::Signal<> {};

// What the game-state parsers hand on to the lobby, the table and the profile screens.

// A cup game the player may return to ("current_game" of mode 1).
class ReconnectToTournamentSignal
    : public inject::Signal<std::shared_ptr<ReconnectToTournamentVO>> {};
// The "gs_game_results" push, read as a document tree.
class ParseGamestateGameResultsSignal
    : public inject::Signal<std::shared_ptr<const nlohmann::json>> {};
// Another player's profile, a new model each time.
class LoadedPlayerProfileSignal : public inject::Signal<std::shared_ptr<PlayerProfileModel>> {};

}  // namespace baize::core
