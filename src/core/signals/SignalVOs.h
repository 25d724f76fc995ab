/*
 * Defines the records that signals carry when several values must arrive together. Apart from
 * ButtonStateVO, each has a constructor that takes every field, so none can be created half
 * filled. The fields are public and not const, and the records are shared, so a listener that
 * changes one changes it for everyone holding the pointer.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/models/MatchTypes.h"
#include "core/types/GameTypes.h"
#include "engine/scene/Vector.h"

namespace baize::core {

// Payload objects: plain records, dispatched as shared pointers so that every listener sees the
// very object that was sent.

struct BonusAnimationSignalVO {
    BonusAnimationSignalVO(engine::Vector2 collectButtonPosition, std::int32_t bonusItemsCount,
                           float animationTime, bool fakeCounterAnimation,
                           std::int32_t initialCounterValue)
        : collectButtonPosition(collectButtonPosition),
          bonusItemsCount(bonusItemsCount),
          animationTime(animationTime),
          fakeCounterAnimation(fakeCounterAnimation),
          initialCounterValue(initialCounterValue) {}

    engine::Vector2 collectButtonPosition;
    std::int32_t bonusItemsCount;
    float animationTime;
    bool fakeCounterAnimation;
    std::int32_t initialCounterValue;
};

struct ReconnectToTableVO {
    // In the initializer, the name inside std::move is the parameter, not the field, so the text
    // is moved into the record.
    ReconnectToTableVO(std::string locationId, std::int32_t opponentId, GameTypes gameType,
                       std::int32_t tableID, MatchTypes matchType)
        : locationId(std::move(locationId)),
          opponentId(opponentId),
          gameType(gameType),
          tableID(tableID),
          matchType(matchType) {}

    std::string locationId;
    std::int32_t opponentId;
    GameTypes gameType;
    std::int32_t tableID;
    MatchTypes matchType;
};

// Has no opponent or match type, unlike ReconnectToTableVO.
struct ReconnectToTournamentVO {
    ReconnectToTournamentVO(std::string locationId, GameTypes gameType, std::int32_t tableId)
        : locationId(std::move(locationId)), gameType(gameType), tableId(tableId) {}

    std::string locationId;
    GameTypes gameType;
    std::int32_t tableId;
};

struct ButtonStateVO {
    // A default-made record means not interactable; enabling must be explicit.
    bool interactable = false;
};

struct ScratchcardAwardedSignalVO {
    ScratchcardAwardedSignalVO(std::int32_t symbolNumber, std::int64_t quantity)
        : symbolNumber(symbolNumber), quantity(quantity) {}

    std::int32_t symbolNumber;
    std::int64_t quantity;
};

}  // namespace baize::core
