#pragma once

#include <cstdint>

namespace baize::core {

// The game family, as stored in the models and keyed in the configuration.
enum class GameTypes : std::int32_t {
    Undefined = -1,
    Billiard8 = 0,
    Billiard8UK = 1,
    Billiard9 = 2,
    Billiard14 = 3,
    Snooker = 4,
    Sinuca = 5,
};

// The concrete variant that is played. The three snooker variants share the family Snooker;
// Sinuca has a different number here than in GameTypes.
enum class RealGameTypes : std::int32_t {
    Undefined = -1,
    Billiard8 = 0,
    Billiard8UK = 1,
    Billiard9 = 2,
    Billiard14 = 3,
    Snooker = 4,
    SnookerExpert = 5,
    Sinuca = 6,
    SnookerSix = 7,
};

}  // namespace baize::core
