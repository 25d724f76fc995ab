#pragma once

#include <string>

namespace baize::core {

// Optional parts of the interface that the server switches on and off.
enum class FeatureType {
    PROGRESSIVE_BONUS = 0,
    SCRATCH_CARDS = 1,
    GUEST_CONVERT_PROPOSAL = 2,
    INSTANT_CONCEDE = 3,
    SPECIAL_OFFERS = 4,
    SHOP_TOOLTIP = 5,
    SNOOKER_SIX = 6,
};

// The switch name of a feature: its member name in lower case; empty for unknown values.
std::string FeatureName(FeatureType type);

}  // namespace baize::core
