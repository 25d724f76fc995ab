#pragma once

namespace baize::shop {

// Where a purchase was started, as reported to analytics.
enum class PurchasePlaces : int {
    Shop = 0,
    Quick_Offer = 1,
    Player_Profile = 2,
    Opponent_Profile = 3,
    CRM = 4,
};

}  // namespace baize::shop
