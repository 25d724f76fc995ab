#pragma once

#include <string_view>

namespace baize::shop {

// The currencies a price is given in (the "currency" of a catalogue entry).
struct CurrencyType {
    static constexpr std::string_view GAMECHIPS = "coins";
    static constexpr std::string_view GOLD = "gift_points";
};

}  // namespace baize::shop
