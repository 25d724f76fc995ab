/*
 * Scales gold prices for sorting: 2 gold gives 2 * 185 = 370, while any other currency's price
 * passes unchanged.
 */
#include "core/shop/ShopItemBaseVO.h"

#include "core/shop/CurrencyType.h"
#include "core/shop/ShopModel.h"

namespace baize::shop {

bool ShopItemBaseVO::IsGold() const {
    return Currency == CurrencyType::GOLD;
}

double ShopItemBaseVO::SortValue() const {
    return IsGold() ? Price * core::ShopModel::GoldToGamechipsConversion() : Price;
}

}  // namespace baize::shop
