#pragma once

namespace baize::rewards {

// What one day of the daily-bonus week is.
enum class DailyBonusDayType {
    NORMAL = 0,
    SPECIAL = 1,
    MEGA = 2,
};

// The reward groups of a day.
enum class DailyBonusRewardTypes {
    GUARANTEED = 0,
    RANDOM = 1,
};

// What a reward grants.
enum class DailyBonusRewardItemType {
    SCRATCHES = 0,
    COINS = 1,
};

// The phase of the daily-bonus screens, shared by the ticket and suitcase screens.
enum class DailyBonusAnimationState {
    UNDEFINED = 0,
    ENTRY = 1,
    PLAYING_ZOOM = 2,
    ZOOMED = 3,
    PLAYING_COLLECT = 4,
    DONE = 5,
};

}  // namespace baize::rewards
