#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/shop/AsciiCase.h"
#include "core/shop/ShopCueItemVO.h"
#include "core/shop/ShopItemVO.h"

namespace baize::core {

// One list of the catalogue, in insertion order, with sorted copies for the shop pages.
template <class T>
class IShopItemsModel {
public:
    using Item = std::shared_ptr<T>;
    // A strict weak ordering: true when the first entry sorts before the second.
    using Comparer = std::function<bool(const Item&, const Item&)>;

    // By SortValue, gold on the gamechip scale. A price that is not a number sorts after every
    // other, so the order stays strict weak whatever the catalogue holds.
    struct ShopItemPriceAscComparer {
        bool operator()(const Item& a, const Item& b) const {
            return PriceBefore(a->SortValue(), b->SortValue());
        }
    };
    struct ShopItemPriceDescComparer {
        bool operator()(const Item& a, const Item& b) const {
            return PriceBefore(b->SortValue(), a->SortValue());
        }
    };
    // By the name's text key: ASCII case folded first, then ordinal, so keys that differ only in
    // case still have an order.
    struct ShopItemNameAscComparer {
        bool operator()(const Item& a, const Item& b) const { return NameBefore(a->Name, b->Name); }
    };
    struct ShopItemNameDescComparer {
        bool operator()(const Item& a, const Item& b) const { return NameBefore(b->Name, a->Name); }
    };

    virtual ~IShopItemsModel() = default;

    virtual void Clear() = 0;
    // Appends, unless that very entry is already in the list.
    virtual void Add(Item item) = 0;
    // The first entry whose Id equals `id` exactly, or null.
    virtual Item Get(std::string_view id) const = 0;
    // The first entry whose PurchaseId equals `id` ignoring ASCII case, or null.
    virtual Item GetByPurchaseId(std::string_view id) const = 0;
    virtual const std::vector<Item>& ShopItems() const = 0;

    // Sorted copies; entries with equal keys come in no defined order.
    std::vector<Item> PriceSortedShopItems(bool asc) const {
        return SortedCopy(GetPriceComparer(asc));
    }
    std::vector<Item> NameSortedShopItems(bool asc) const {
        return SortedCopy(GetNameComparer(asc));
    }

    static Comparer GetPriceComparer(bool asc) {
        if (asc) {
            return ShopItemPriceAscComparer{};
        }
        return ShopItemPriceDescComparer{};
    }
    static Comparer GetNameComparer(bool asc) {
        if (asc) {
            return ShopItemNameAscComparer{};
        }
        return ShopItemNameDescComparer{};
    }

private:
    static bool PriceBefore(double a, double b) {
        if (std::isnan(a) || std::isnan(b)) {
            return !std::isnan(a) && std::isnan(b);
        }
        return a < b;
    }
    static bool NameBefore(const std::string& a, const std::string& b) {
        const int folded = CompareIgnoreCase(a, b);
        return folded != 0 ? folded < 0 : a < b;
    }

    std::vector<Item> SortedCopy(const Comparer& comparer) const {
        std::vector<Item> copy = ShopItems();
        std::sort(copy.begin(), copy.end(), comparer);
        return copy;
    }
};

template <class T>
class ShopItemsModel : public IShopItemsModel<T> {
public:
    using typename IShopItemsModel<T>::Item;

    void Clear() override { items_.clear(); }

    void Add(Item item) override {
        if (item && std::find(items_.begin(), items_.end(), item) == items_.end()) {
            items_.push_back(std::move(item));
        }
    }

    Item Get(std::string_view id) const override {
        auto it = std::find_if(items_.begin(), items_.end(),
                               [&](const auto& item) { return item->Id == id; });
        return it != items_.end() ? *it : nullptr;
    }

    Item GetByPurchaseId(std::string_view id) const override {
        auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& item) {
            return EqualsIgnoreCase(item->PurchaseId(), id);
        });
        return it != items_.end() ? *it : nullptr;
    }

    const std::vector<Item>& ShopItems() const override { return items_; }

private:
    std::vector<Item> items_;
};

class CueShopItemsModel final : public ShopItemsModel<shop::ShopCueItemVO> {};
class PowerUpsShopItemsModel final : public ShopItemsModel<shop::ShopItemVO> {};
class ScratchcardsShopItemsModel final : public ShopItemsModel<shop::ShopItemVO> {};
class GoldShopItemsModel final : public ShopItemsModel<shop::ShopItemVO> {};
class GamechipsShopItemsModel final : public ShopItemsModel<shop::ShopItemVO> {};
class SpecialOfferItemsModel final : public ShopItemsModel<shop::ShopItemVO> {};

}  // namespace baize::core
