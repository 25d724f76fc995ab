/*
 * Maps an item's in-game text to the purchased-item kind used in analytics records, by exact,
 * case-sensitive comparison.
 */
#include "shell/analytics/AnalyticsStatusHelper.h"

#include <string>

namespace baize::shell {

PurchasedItems AnalyticsStatusHelper::ToPurchasedItemsEnum(std::string_view itemInGame) {
    if (itemInGame == "cues") {
        return PurchasedItems::Cue;
    }
    if (itemInGame == "tricks") {
        return PurchasedItems::Tricks;
    }
    if (itemInGame == "coins") {
        return PurchasedItems::Coins;
    }
    // Gift points are reported under the kind Gold.
    if (itemInGame == "gift_points") {
        return PurchasedItems::Gold;
    }
    if (itemInGame == "scratch_cards") {
        return PurchasedItems::Scratchcards;
    }
    if (itemInGame == "null_item") {
        return PurchasedItems::SpecialOffer;
    }
    // Unknown texts, the empty one included, throw instead of falling back to a kind, so callers
    // must be ready for it.
    throw UnexpectedItemIdError("Unable to parse. Unexpected item id: " + std::string(itemInGame));
}

}  // namespace baize::shell
