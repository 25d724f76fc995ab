#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/shop/ShopCueItemVO.h"
#include "core/shop/ShopItemVO.h"

namespace baize::core {

// ASCII letters compared without case, as purchase ids are.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// One list of the catalogue, in insertion order.
template <class T>
class IShopItemsModel {
public:
    virtual ~IShopItemsModel() = default;

    virtual void Clear() = 0;
    // Appends, unless that very entry is already in the list.
    virtual void Add(std::shared_ptr<T> item) = 0;
    // The first entry whose Id equals `id` exactly, or null.
    virtual std::shared_ptr<T> Get(std::string_view id) const = 0;
    // The first entry whose PurchaseId equals `id` ignoring case, or null.
    virtual std::shared_ptr<T> GetByPurchaseId(std::string_view id) const = 0;
    virtual const std::vector<std::shared_ptr<T>>& ShopItems() const = 0;
};

template <class T>
class ShopItemsModel : public IShopItemsModel<T> {
public:
    void Clear() override { items_.clear(); }

    void Add(std::shared_ptr<T> item) override {
        if (item && std::find(items_.begin(), items_.end(), item) == items_.end()) {
            items_.push_back(std::move(item));
        }
    }

    std::shared_ptr<T> Get(std::string_view id) const override {
        auto it = std::find_if(items_.begin(), items_.end(),
                               [&](const auto& item) { return item->Id == id; });
        return it != items_.end() ? *it : nullptr;
    }

    std::shared_ptr<T> GetByPurchaseId(std::string_view id) const override {
        auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& item) {
            return EqualsIgnoreCase(item->PurchaseId(), id);
        });
        return it != items_.end() ? *it : nullptr;
    }

    const std::vector<std::shared_ptr<T>>& ShopItems() const override { return items_; }

private:
    std::vector<std::shared_ptr<T>> items_;
};

class CueShopItemsModel final : public ShopItemsModel<shop::ShopCueItemVO> {};
class PowerUpsShopItemsModel final : public ShopItemsModel<shop::ShopItemVO> {};
class ScratchcardsShopItemsModel final : public ShopItemsModel<shop::ShopItemVO> {};
class GoldShopItemsModel final : public ShopItemsModel<shop::ShopItemVO> {};
class GamechipsShopItemsModel final : public ShopItemsModel<shop::ShopItemVO> {};
class SpecialOfferItemsModel final : public ShopItemsModel<shop::ShopItemVO> {};

}  // namespace baize::core
