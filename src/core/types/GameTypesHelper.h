#pragma once

#include <string>
#include <string_view>

#include "core/types/GameTypes.h"

namespace baize::core {

// Conversions between the game enumerations and the game ids of the game messages
// ("pool8", "pool8uk", "pool9", "pool14", "snooker", "sinuca").
class GameTypesHelper {
public:
    // The game id; the empty text for values outside Billiard8 .. Sinuca.
    static std::string GetTypeString(GameTypes type);
    // The type whose id equals `id` exactly (case-sensitive), else Undefined.
    static GameTypes GetTypeEnum(std::string_view id);
    // A null text gives Undefined.
    static GameTypes GetTypeEnum(const char* id);
    // The name shown in a friend's invitation.
    static std::string GetNiceName(GameTypes type);
    static GameTypes ConvertToGameType(RealGameTypes type);
    // Snooker gives plain Snooker, never one of the other snooker variants.
    static RealGameTypes ConvertToRealGameType(GameTypes type);
};

}  // namespace baize::core
