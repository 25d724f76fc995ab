/*
 * Routes a purchase id to one of six item models by its prefix, and keeps the shop-seen flag in a
 * preference store. The constructor fills the routing table with getters bound to the member
 * models, so lookups work without Inject. The flag needs the Preferences pointer that Inject sets.
 */
#include "core/shop/ShopModel.h"

#include "core/shop/AsciiCase.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPreferences.h"
#include "inject/Injector.h"

namespace baize::core {

namespace {

// The getter keeps a reference to the model, not a copy, so it sees later changes to the list and
// must not outlive the model.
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

void ShopModel::Inject(inject::Injector& injector) {
    Preferences = injector.TryGet<engine::IPreferences>();
}

bool ShopModel::ShopWasSeenByPlayer() const {
    return Preferences && Preferences->GetInt(std::string(SHOP_WAS_SEEN_BY_PLAYER_KEY), 0) != 0;
}

void ShopModel::SetShopWasSeenByPlayer(bool value) {
    if (!Preferences) {
        engine::Log::Warning("ShopModel: no preference store to keep ",
                             SHOP_WAS_SEEN_BY_PLAYER_KEY);
        return;
    }
    Preferences->SetInt(std::string(SHOP_WAS_SEEN_BY_PLAYER_KEY), value ? 1 : 0);
    if (!Preferences->Save()) {
        engine::Log::Warning("ShopModel: ", SHOP_WAS_SEEN_BY_PLAYER_KEY, " was not saved");
    }
}

std::shared_ptr<shop::ShopItemBaseVO> ShopModel::GetShopItemByPurchaseId(
    std::string_view purchaseId) const {
    // "coins_item_1" gives "coins", which matches "COINS"; an id without "_" is its own prefix, as
    // find then returns npos.
    const std::string_view prefix = purchaseId.substr(0, purchaseId.find('_'));
    for (const auto& [key, getter] : purchaseIdItemGetters) {
        if (EqualsIgnoreCase(key, prefix)) {
            // The getter takes the whole id, prefix included, and its null result ends the search
            // unlogged.
            return getter(purchaseId);
        }
    }
    engine::Log::Error("ShopModel: no item kind for the purchase id ", purchaseId);
    return nullptr;
}

}  // namespace baize::core
