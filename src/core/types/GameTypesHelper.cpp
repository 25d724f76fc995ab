/*
 * Maps game types to their text ids and back through one table, and converts between the two game
 * enumerations with switches. Values without a counterpart give an empty text or Undefined;
 * nothing here throws for them on purpose.
 */
#include "core/types/GameTypesHelper.h"

#include <array>

namespace baize::core {

namespace {

// The position is the numeric value of GameTypes, so order and length must follow that
// enumeration.
constexpr std::array<std::string_view, 6> kIds = {"pool8",  "pool8uk", "pool9",
                                                  "pool14", "snooker", "sinuca"};

}  // namespace

std::string GameTypesHelper::GetTypeString(GameTypes type) {
    const auto index = static_cast<std::int32_t>(type);
    // Undefined is -1 and would index before the table, hence the lower bound.
    if (index < 0 || index >= static_cast<std::int32_t>(kIds.size())) {
        return {};
    }
    return std::string(kIds[static_cast<std::size_t>(index)]);
}

GameTypes GameTypesHelper::GetTypeEnum(std::string_view id) {
    for (std::size_t i = 0; i < kIds.size(); ++i) {
        if (kIds[i] == id) {
            // "snooker" is found at index 4, which is GameTypes::Snooker.
            return static_cast<GameTypes>(i);
        }
    }
    return GameTypes::Undefined;
}

GameTypes GameTypesHelper::GetTypeEnum(const char* id) {
    // Building a string_view from a null pointer is undefined behaviour, so null is caught first.
    if (id == nullptr) {
        return GameTypes::Undefined;
    }
    return GetTypeEnum(std::string_view(id));
}

std::string GameTypesHelper::GetNiceName(GameTypes type) {
    switch (type) {
    case GameTypes::Billiard8:
        return "pool 8";
    case GameTypes::Billiard8UK:
        return "blackball";
    case GameTypes::Billiard9:
        return "pool 9";
    default:
        // Types without a special name show their id: Billiard14 gives "pool14", Undefined an
        // empty text.
        return GetTypeString(type);
    }
}

GameTypes GameTypesHelper::ConvertToGameType(RealGameTypes type) {
    // A plain cast would be wrong from 5 on: SnookerExpert is 5 here, but 5 in GameTypes is
    // Sinuca.
    switch (type) {
    case RealGameTypes::Billiard8:
        return GameTypes::Billiard8;
    case RealGameTypes::Billiard8UK:
        return GameTypes::Billiard8UK;
    case RealGameTypes::Billiard9:
        return GameTypes::Billiard9;
    case RealGameTypes::Billiard14:
        return GameTypes::Billiard14;
    case RealGameTypes::Snooker:
    case RealGameTypes::SnookerExpert:
    case RealGameTypes::SnookerSix:
        return GameTypes::Snooker;
    case RealGameTypes::Sinuca:
        return GameTypes::Sinuca;
    default:
        return GameTypes::Undefined;
    }
}

RealGameTypes GameTypesHelper::ConvertToRealGameType(GameTypes type) {
    // Going there and back loses the variant: SnookerSix becomes Snooker and returns as plain
    // Snooker.
    switch (type) {
    case GameTypes::Billiard8:
        return RealGameTypes::Billiard8;
    case GameTypes::Billiard8UK:
        return RealGameTypes::Billiard8UK;
    case GameTypes::Billiard9:
        return RealGameTypes::Billiard9;
    case GameTypes::Billiard14:
        return RealGameTypes::Billiard14;
    case GameTypes::Snooker:
        return RealGameTypes::Snooker;
    case GameTypes::Sinuca:
        return RealGameTypes::Sinuca;
    default:
        return RealGameTypes::Undefined;
    }
}

}  // namespace baize::core
