#pragma once

#include <stdexcept>
#include <string_view>

#include "shell/analytics/AnalyticsEventHelper.h"

namespace baize::shell {

// An item-in-game text that no purchased-item kind has.
class UnexpectedItemIdError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AnalyticsStatusHelper {
public:
    // "cues", "tricks", "coins", "gift_points", "scratch_cards", "null_item"; any other text
    // throws UnexpectedItemIdError "Unable to parse. Unexpected item id: <text>".
    static PurchasedItems ToPurchasedItemsEnum(std::string_view itemInGame);
};

}  // namespace baize::shell
