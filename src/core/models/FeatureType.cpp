/*
 * Maps each feature to the text key under which its switch is stored.
 */
#include "core/models/FeatureType.h"

namespace baize::core {

std::string FeatureName(FeatureType type) {
    switch (type) {
    case FeatureType::PROGRESSIVE_BONUS:
        return "progressive_bonus";
    case FeatureType::SCRATCH_CARDS:
        return "scratch_cards";
    case FeatureType::GUEST_CONVERT_PROPOSAL:
        return "guest_convert_proposal";
    case FeatureType::INSTANT_CONCEDE:
        return "instant_concede";
    case FeatureType::SPECIAL_OFFERS:
        return "special_offers";
    case FeatureType::SHOP_TOOLTIP:
        return "shop_tooltip";
    case FeatureType::SNOOKER_SIX:
        return "snooker_six";
    }
    // Reached only by a value outside the enumerators; the empty name makes the availability
    // lookup by type answer false.
    return {};
}

}  // namespace baize::core
