#include "core/shop/ShopModel.h"

#include <cctype>

#include "engine/log/Log.h"

namespace baize::core {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

namespace {

template <class Model>
ShopModel::ItemGetter GetterOf(const Model& model) {
    return [&model](std::string_view id) -> std::shared_ptr<shop::ShopItemBaseVO> {
        return model.GetByPurchaseId(id);
    };
}

}  // namespace

ShopModel::ShopModel() {
    purchaseIdItemGetters = {
        {"CUE", GetterOf(cueShopItemsModel)},
        {"SCRATCH", GetterOf(scratchcardsShopItemsModel)},
        {"GOLD", GetterOf(goldShopItemsModel)},
        {"COINS", GetterOf(gamechipsShopItemsModel)},
        {"TRICKS", GetterOf(powerUpsShopItemsModel)},
        // No prefix up to the first "_" equals this key: offer packs are bought through their
        // own model.
        {"SPECIAL_OFFER", GetterOf(specialOfferItemsModel)},
    };
}

std::shared_ptr<shop::ShopItemBaseVO> ShopModel::GetShopItemByPurchaseId(
    std::string_view purchaseId) const {
    const std::string_view prefix = purchaseId.substr(0, purchaseId.find('_'));
    for (const auto& [key, getter] : purchaseIdItemGetters) {
        if (EqualsIgnoreCase(key, prefix)) {
            return getter(purchaseId);
        }
    }
    engine::Log::Error("ShopModel: no item kind for the purchase id ", purchaseId);
    return nullptr;
}

}  // namespace baize::core
