#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/shop/ShopItemsModel.h"
#include "core/shop/ShopTableItems.h"

namespace baize::engine {
class IPreferences;
}
namespace baize::inject {
class Injector;
}

namespace baize::core {

// The shop catalogue: the packs by kind, the cues and the table decoration. One for the
// application's life; each configuration replaces the lists.
class ShopModel {
public:
    using ItemGetter = std::function<std::shared_ptr<shop::ShopItemBaseVO>(std::string_view)>;

    ShopModel();
    ShopModel(const ShopModel&) = delete;
    ShopModel& operator=(const ShopModel&) = delete;

    void Inject(inject::Injector& injector);

    static constexpr std::string_view SHOP_WAS_SEEN_BY_PLAYER_KEY = "shop_was_seen_by_player";
    static constexpr int goldToGamechipsConversion = 185;
    static int GoldToGamechipsConversion() { return goldToGamechipsConversion; }

    CueShopItemsModel cueShopItemsModel;
    PowerUpsShopItemsModel powerUpsShopItemsModel;
    ScratchcardsShopItemsModel scratchcardsShopItemsModel;
    GoldShopItemsModel goldShopItemsModel;
    GamechipsShopItemsModel gamechipsShopItemsModel;
    SpecialOfferItemsModel specialOfferItemsModel;
    core::ShopTableItems ShopTableItems;

    // Purchase-id prefix (compared without case) and the lookup of its item model, in order.
    std::vector<std::pair<std::string, ItemGetter>> purchaseIdItemGetters;

    // The entry of any kind for a purchase id: the prefix up to the first "_" picks the model.
    // Null when no model has that prefix (logged) or the model has no such entry.
    std::shared_ptr<shop::ShopItemBaseVO> GetShopItemByPurchaseId(
        std::string_view purchaseId) const;

    // Whether the player has ever opened the shop, kept across runs in the stored preferences
    // (absent: false). Without a preference store it reads false and is not kept.
    bool ShopWasSeenByPlayer() const;
    void SetShopWasSeenByPlayer(bool value);

    std::shared_ptr<engine::IPreferences> Preferences;
};

}  // namespace baize::core
