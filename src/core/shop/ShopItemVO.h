#pragma once

#include <optional>
#include <string>

#include "core/shop/ShopItemBaseVO.h"

namespace baize::shop {

// A pack: gamechips, gold, power-ups, scratch cards or a special offer's pack.
class ShopItemVO : public ShopItemBaseVO {
public:
    static constexpr std::string_view BundleIdentifierValue = "com.zentrig.orrindale";

    // The product base name, e.g. "coins_item_1".
    std::string Item;
    // The bonus part already included in Quantity.
    double WasValue = 0.0;
    bool BestValue = false;
    bool Preselected = false;
    // The store's local price and currency code, once the store has answered.
    double NativeShopPrice = 0.0;
    std::string NativeShopCurrency;
    std::optional<std::string> displayPrice;

    std::string PurchaseId() const override { return Item; }

    // The store's price text, else the price as a plain number.
    std::string DisplayPrice() const;
    std::string BundleIdentifier() const { return std::string(BundleIdentifierValue); }
    // The store product id: the package identifier, a dot and the lower-case base name.
    std::string ShopSku() const;
};

// A scratch-card pack: told apart in views by its product name.
class ShopScratchItemVO final : public ShopItemVO {
public:
    std::string DistinctiveValue() const override { return Item; }
};

}  // namespace baize::shop
