#include "core/shop/ShopItemBaseVO.h"

#include "core/shop/CurrencyType.h"
#include "core/shop/ShopModel.h"

namespace baize::core {

bool ShopItemBaseVO::IsGold() const {
    return Currency == CurrencyType::GOLD;
}

double ShopItemBaseVO::SortValue() const {
    return IsGold() ? Price * ShopModel::GoldToGamechipsConversion() : Price;
}

}  // namespace baize::core
