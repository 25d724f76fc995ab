#pragma once

#include <string>
#include <utility>

namespace baize::shop {

// One pack as the store knows it: the catalogue id, the store product id and its base name.
struct NativeShopItemData {
    NativeShopItemData(std::string itemId, std::string itemSkuBase, std::string bundleIdentifier,
                       std::string sku, bool consumable)
        : itemId(std::move(itemId)),
          sku(std::move(sku)),
          itemSkuBase(std::move(itemSkuBase)),
          bundleIdentifier(std::move(bundleIdentifier)),
          consumable(consumable) {}

    std::string itemId;
    std::string sku;
    std::string itemSkuBase;
    std::string bundleIdentifier;
    bool consumable;
};

}  // namespace baize::shop
