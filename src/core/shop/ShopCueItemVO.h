#pragma once

#include <string>

#include "core/shop/ShopItemBaseVO.h"

namespace baize::shop {

// The state of a cue's card in the cue shop.
enum class CueItemStatus {
    BUY = 0,
    POSSESSION = 1,
    USE = 2,
    OWNED = 3,
    NOT_FOR_SALE = 4,
};

// The filter category of a cue.
enum class FilterType {
    OWNED = 0,
    NATIONAL = 1,
    EPIC = 2,
    PRO = 3,
    PROMO = 4,
    NONE = 5,
};

// A cue of the catalogue. The bonuses are fractions; the player's personalised cues get theirs,
// and their level, from the game state.
class ShopCueItemVO final : public ShopItemBaseVO {
public:
    ShopCueItemVO() {
        ItemInGame = std::string(CUES_TYPE);
        Quantity = 1;
    }

    double PowerBonus = 0.0;
    double SpinBonus = 0.0;
    double RulerBonus = 0.0;
    int Level = 0;
    // "notforsale", "promoted" or "".
    std::string Status;
    // Category text: "pro", "national", "" or other.
    std::string Extras;
    shop::CueItemStatus CueItemStatus = shop::CueItemStatus::BUY;
    FilterType Filter = FilterType::NONE;
    // Its name text and its cue picture exist.
    bool IsAvailable = false;

    std::string PurchaseId() const override { return Id; }
};

}  // namespace baize::shop
