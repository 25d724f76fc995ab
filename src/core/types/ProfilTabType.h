#pragma once

namespace baize::rewards {

// The tabs of the player profile window, in the order of its tab toggles.
enum class PROFIL_TAB_TYPE : int {
    Profile = 0,
    Achievements = 1,
    MyCues = 2,
    Comparision = 3,
};

}  // namespace baize::rewards
