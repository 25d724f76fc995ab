#include "core/shop/ShopItemVO.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "net/json/JSONText.h"

namespace baize::shop {

std::string ShopItemVO::DisplayPrice() const {
    if (displayPrice) {
        return *displayPrice;
    }
    if (!std::isfinite(Price)) {
        return "0";
    }
    char buffer[net::jsontext::kNumberBufferSize];
    const std::size_t length = net::jsontext::FormatNumber(Price, buffer);
    return std::string(buffer, length);
}

std::string ShopItemVO::ShopSku() const {
    std::string item = Item;
    std::transform(item.begin(), item.end(), item.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return BundleIdentifier() + "." + item;
}

}  // namespace baize::shop
