#pragma once

namespace baize::core {

// One-off flags of the player's account.
struct ExtrasModel {
    // The one-time gold prize for logging in with a social account was granted.
    bool MobileMigrationRewarded = false;
    bool ShouldShowWarmupBonus = false;
    // The warm-up bonus prize.
    int FirstMatchPrize = 0;
    // The player has chosen an aiming mode.
    bool ChoosedAim = false;
};

}  // namespace baize::core
