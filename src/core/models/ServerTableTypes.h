#pragma once

#include <cstdint>
#include <string>

namespace baize::core {

// The "game_mode" of the game a player may return to.
enum class ServerTableTypes : std::int32_t {
    None = -1,
    OneOnOne = 0,
    Tournament = 1,
    Challenge = 2,
};

// The member name; a value without a name is written as its number.
std::string EnumName(ServerTableTypes type);

}  // namespace baize::core
