#include "core/shop/ShopItemVO.h"

#include <array>
#include <charconv>
#include <cmath>

#include "core/shop/AsciiCase.h"

namespace baize::shop {

std::string ShopItemVO::DisplayPrice() const {
    if (displayPrice) {
        return *displayPrice;
    }
    if (!std::isfinite(Price)) {
        return "0";
    }
    // The shortest text that reads back as the same price, in plain notation with ".".
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), Price,
                                      std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

std::string ShopItemVO::ShopSku() const {
    return BundleIdentifier() + "." + core::AsciiToLower(Item);
}

}  // namespace baize::shop
