#pragma once

#include <cstdint>
#include <string>

namespace baize::core {

// Named moves between application states; only some lead anywhere (see AppStateTable).
enum class AppTransitions : std::int32_t {
    BACK_TO_MAIN = 0,
    CONNECT_TO_SERVER = 1,
    INITIALIZE_ASSETS_LOADER = 2,
    LOAD_PREREQUISITES = 3,
    START_PARALLEL_LOADER = 4,
    INITIALIZE_SOCIAL = 5,
    LOAD_GAMESTATE = 6,
    HANDLE_INIT_MODE = 7,
    START_APPLICATION = 8,
    GO_TO_LOBBY = 9,
    SELECT_GAME = 10,
    REFRESH = 11,
    SELECT_GAME_MODE = 12,
    SELECT_CUP_MODE = 13,
    SELECT_GAME_LOBBY_MODE = 14,
    CHECK_ASSETS = 15,
    PROCEED_TO_MATCHING = 16,
    PROCEED_TO_MATCHING_CUP = 17,
    GO_BACK = 18,
    BEGIN_PLAY = 19,
    END_PLAY = 20,
    CANCEL_PLAY = 21,
    CANCEL_CUP_PLAY = 22,
    CONNECT_TO_TABLE = 23,
    PLAY_AGAIN = 24,
    FINISH_PLAY = 25,
    FATAL_ERROR_OCCURED = 26,
    BEGIN_TRAINING = 27,
    BACK_TO_CUP = 28,
    START_TUTORIAL = 29,
    ABORT_GAME = 30,
    LOGOUT = 31,
    PROCEED_TO_MATCHING_FRIENDS = 32,
};

// The member name ("GO_BACK"); a value without a member is written as its number.
std::string EnumName(AppTransitions transition);

}  // namespace baize::core
