/*
 * Turns application states and transitions into their member names for log and error texts. Both
 * EnumName overloads pass the number to NameOf, which uses it as an index into a table.
 */
#include <array>
#include <string_view>

#include "core/state/AppStates.h"
#include "core/state/AppTransitions.h"

namespace baize::core {

namespace {

// Entries must follow the numbering of AppStates: index 5 is LOGIN. Too many entries fail to
// compile, but a missing one shifts the later names and leaves an empty one at the end.
constexpr std::array<std::string_view, 21> kStateNames = {
    "INITIALIZING",
    "INITIALIZING_ASSETS_LOADER",
    "LOADING_PREREQUISITES",
    "PARALLEL_LOADING",
    "EXTERNAL_INIT_MODE",
    "LOGIN",
    "GAME_SELECT",
    "GAME_MODE_SELECT",
    "TABLE_SELECT",
    "CUP_TABLE_SELECT",
    "PREPARE_TABLE_ASSETS",
    "MATCHING_PLAYERS",
    "MATCHING_CUP_PLAYERS",
    "CONNECTING_TO_TABLE",
    "PLAYING_GAME",
    "GAME_RESULTS",
    "FATAL_ERROR",
    "TRAINING",
    "TUTORIAL",
    "LOADING_TABLE_ASSETS",
    "MATCHING_FRIENDS",
};

// Same rule for AppTransitions: index 18 must be GO_BACK.
constexpr std::array<std::string_view, 33> kTransitionNames = {
    "BACK_TO_MAIN",
    "CONNECT_TO_SERVER",
    "INITIALIZE_ASSETS_LOADER",
    "LOAD_PREREQUISITES",
    "START_PARALLEL_LOADER",
    "INITIALIZE_SOCIAL",
    "LOAD_GAMESTATE",
    "HANDLE_INIT_MODE",
    "START_APPLICATION",
    "GO_TO_LOBBY",
    "SELECT_GAME",
    "REFRESH",
    "SELECT_GAME_MODE",
    "SELECT_CUP_MODE",
    "SELECT_GAME_LOBBY_MODE",
    "CHECK_ASSETS",
    "PROCEED_TO_MATCHING",
    "PROCEED_TO_MATCHING_CUP",
    "GO_BACK",
    "BEGIN_PLAY",
    "END_PLAY",
    "CANCEL_PLAY",
    "CANCEL_CUP_PLAY",
    "CONNECT_TO_TABLE",
    "PLAY_AGAIN",
    "FINISH_PLAY",
    "FATAL_ERROR_OCCURED",
    "BEGIN_TRAINING",
    "BACK_TO_CUP",
    "START_TUTORIAL",
    "ABORT_GAME",
    "LOGOUT",
    "PROCEED_TO_MATCHING_FRIENDS",
};

template <std::size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, std::int32_t value) {
    // The negative test comes first, because the cast would turn -1 into a huge index. With 21
    // states, the value 21 gives "21"; as a transition it gives "CANCEL_PLAY".
    if (value < 0 || static_cast<std::size_t>(value) >= N) {
        return std::to_string(value);
    }
    return std::string(names[static_cast<std::size_t>(value)]);
}

}  // namespace

std::string EnumName(AppStates state) {
    return NameOf(kStateNames, static_cast<std::int32_t>(state));
}

std::string EnumName(AppTransitions transition) {
    return NameOf(kTransitionNames, static_cast<std::int32_t>(transition));
}

}  // namespace baize::core
