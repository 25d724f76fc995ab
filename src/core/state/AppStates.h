#pragma once

#include <cstdint>
#include <string>

namespace baize::core {

// The big screens of the application. The numbers matter: AppStateModel tests ranges.
enum class AppStates : std::int32_t {
    INITIALIZING = 0,
    INITIALIZING_ASSETS_LOADER = 1,
    LOADING_PREREQUISITES = 2,
    PARALLEL_LOADING = 3,
    EXTERNAL_INIT_MODE = 4,
    LOGIN = 5,
    GAME_SELECT = 6,
    GAME_MODE_SELECT = 7,
    TABLE_SELECT = 8,
    CUP_TABLE_SELECT = 9,
    PREPARE_TABLE_ASSETS = 10,
    MATCHING_PLAYERS = 11,
    MATCHING_CUP_PLAYERS = 12,
    CONNECTING_TO_TABLE = 13,
    PLAYING_GAME = 14,
    GAME_RESULTS = 15,
    FATAL_ERROR = 16,
    TRAINING = 17,
    TUTORIAL = 18,
    LOADING_TABLE_ASSETS = 19,
    MATCHING_FRIENDS = 20,
};

// The member name ("LOGIN"); a value without a member is written as its number.
std::string EnumName(AppStates state);

}  // namespace baize::core
