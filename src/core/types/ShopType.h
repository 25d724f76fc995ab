#pragma once

namespace baize::shop {

// The pages of the shop; dialog buttons open LOBBY, GAMECHIPS or GOLD.
enum class ShopType : int {
    LOBBY = 0,
    CUE = 1,
    GAMECHIPS = 2,
    GOLD = 3,
    POWER_UP = 4,
    SCRATCHES = 5,
    WORKSHOP = 6,
    POWER_UP_HELP = 7,
};

}  // namespace baize::shop
