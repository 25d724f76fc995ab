#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace baize::shop {

// One entry of the shop catalogue. Gamechip quantities of packs and gamechip prices of cues are
// stored times ten, as the player sees them; every other amount as the server sends it.
class ShopItemBaseVO {
public:
    // The kinds of entry (ItemInGame).
    static constexpr std::string_view GAMECHIPS_TYPE = "coins";
    static constexpr std::string_view GOLD_TYPE = "gift_points";
    static constexpr std::string_view POWERUPS_TYPE = "tricks";
    static constexpr std::string_view SCRATCH_CARDS_TYPE = "scratch_cards";
    static constexpr std::string_view CUES_TYPE = "cues";
    static constexpr std::string_view SPECIAL_OFFER_TYPE = "null_item";

    virtual ~ShopItemBaseVO() = default;

    std::uint32_t Quantity = 0;
    std::string ItemInGame;
    std::string Id;
    // The text key of the name ("IDS_" + id + "_NAME").
    std::string Name;
    std::string Currency;
    double Price = 0.0;

    bool IsGold() const;
    // The price on one scale for gold and gamechips: gold prices times the conversion rate.
    double SortValue() const;

    // The id that purchase messages and lookups use.
    virtual std::string PurchaseId() const = 0;
    // The id that tells two entries apart in views.
    virtual std::string DistinctiveValue() const { return Id; }

    static std::string NameKey(std::string_view id) { return "IDS_" + std::string(id) + "_NAME"; }
};

}  // namespace baize::shop
