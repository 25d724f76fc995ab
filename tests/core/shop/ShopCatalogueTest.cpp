/*
 * Checks the shop's item lists and lookups on entries built by hand: which list a purchase id
 * leads to, how a list treats duplicates and nulls, and what an item derives from its fields. Ids
 * compare exactly while purchase ids ignore case, and the tests keep the two kinds of lookup
 * apart. Items take their purchase id from different fields, which is why packs and cues have
 * separate helpers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/shop/ShopModel.h"
#include "support/LogCapture.h"

namespace baize::core {
namespace {

using shop::ShopCueItemVO;
using shop::ShopItemBaseVO;
using shop::ShopItemVO;
using shop::ShopScratchItemVO;

// A pack is bought under its Item and not its Id, so the helper takes both.
std::shared_ptr<ShopItemVO> Pack(const std::string& id, const std::string& item) {
    auto pack = std::make_shared<ShopItemVO>();
    pack->Id = id;
    pack->Item = item;
    return pack;
}

// A cue is bought under its Id, so no Item is needed.
std::shared_ptr<ShopCueItemVO> Cue(const std::string& id) {
    auto cue = std::make_shared<ShopCueItemVO>();
    cue->Id = id;
    return cue;
}

// The prefix before "_" picks the list, and the whole id is then sought in it: "GOLD_ITEM_2" leads
// to the gold list and finds "gold_item_2" there, while plain "gold" picks the same list but
// matches no pack.
TEST(ShopCatalogue, PurchaseIdsFindTheirKindByPrefixIgnoringCase) {
    ShopModel shop;
    auto coins = Pack("1", "coins_item_1");
    auto gold = Pack("2", "gold_item_2");
    auto tricks = Pack("3", "tricks");
    auto scratch = Pack("4", "scratch_item_1");
    auto offer = Pack("5", "crm_offer_01_item_01");
    auto cue = Cue("CUE_106");
    shop.gamechipsShopItemsModel.Add(coins);
    shop.goldShopItemsModel.Add(gold);
    shop.powerUpsShopItemsModel.Add(tricks);
    shop.scratchcardsShopItemsModel.Add(scratch);
    shop.specialOfferItemsModel.Add(offer);
    shop.cueShopItemsModel.Add(cue);

    struct Case {
        const char* purchaseId;
        std::shared_ptr<ShopItemBaseVO> expected;
    };
    const Case cases[] = {
        {"coins_item_1", coins},     {"GOLD_ITEM_2", gold},
        {"Gold_item_2", gold},       {"tricks", tricks},  // no "_": the whole id is the prefix
        {"scratch_item_1", scratch}, {"cue_106", cue},
        {"coins_item_9", nullptr},  // the right kind, but no such pack
        {"gold", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.purchaseId);
        EXPECT_EQ(shop.GetShopItemByPurchaseId(c.purchaseId), c.expected);
    }

    testing::LogCapture capture;
    // The offer is in the special offers list, yet its prefix leads to no list here, so the result
    // is null and the id is logged.
    EXPECT_EQ(shop.GetShopItemByPurchaseId("crm_offer_01_item_01"), nullptr);
    EXPECT_EQ(shop.GetShopItemByPurchaseId(""), nullptr);
    EXPECT_TRUE(capture.Contains("crm_offer_01_item_01"));
}

TEST(ShopCatalogue, ItemModelsKeepEntriesInOrderOnceEachAndFindTheFirst) {
    CueShopItemsModel cues;
    auto first = Cue("CUE_1");
    auto twin = Cue("CUE_1");
    auto other = Cue("CUE_2");
    cues.Add(first);
    cues.Add(other);
    cues.Add(first);  // the very same entry: not again
    cues.Add(twin);   // an equal id is another entry
    cues.Add(nullptr);
    // Five calls of Add leave three entries: the repeated pointer and the null are dropped.
    ASSERT_EQ(cues.ShopItems().size(), 3u);
    EXPECT_EQ(cues.ShopItems()[0], first);
    EXPECT_EQ(cues.ShopItems()[2], twin);

    // Two entries share this id, and the one added earlier is returned.
    EXPECT_EQ(cues.Get("CUE_1"), first);
    EXPECT_EQ(cues.Get("cue_1"), nullptr) << "ids compare exactly";
    EXPECT_EQ(cues.GetByPurchaseId("cue_2"), other) << "purchase ids ignore case";
    EXPECT_EQ(cues.GetByPurchaseId("CUE_3"), nullptr);

    cues.Clear();
    EXPECT_TRUE(cues.ShopItems().empty());
    EXPECT_EQ(cues.Get("CUE_1"), nullptr);
}

TEST(ShopCatalogue, GoldPricesSortOnTheGamechipScale) {
    ShopCueItemVO cue;
    EXPECT_EQ(cue.ItemInGame, "cues");
    EXPECT_EQ(cue.Quantity, 1u);
    cue.Id = "CUE_7";
    EXPECT_EQ(cue.PurchaseId(), "CUE_7");
    cue.Price = 300;
    cue.Currency = "gift_points";
    EXPECT_TRUE(cue.IsGold());
    // Gold counts 185 times its price: 300 * 185 = 55500. Coins below keep their price, so 3000
    // stays 3000.
    EXPECT_DOUBLE_EQ(cue.SortValue(), 55500);
    cue.Currency = "coins";
    cue.Price = 3000;
    EXPECT_FALSE(cue.IsGold());
    EXPECT_DOUBLE_EQ(cue.SortValue(), 3000);
}

TEST(ShopCatalogue, PacksNameTheirStoreProductAndShowAPriceBeforeTheStoreAnswers) {
    ShopItemVO pack;
    pack.Id = "7";
    pack.Item = "Coins_Item_1";
    pack.Price = 1.99;
    EXPECT_EQ(pack.PurchaseId(), "Coins_Item_1");
    EXPECT_EQ(pack.DistinctiveValue(), "7");
    // The item is put in lower case for the store id only; PurchaseId keeps its spelling.
    EXPECT_EQ(pack.ShopSku(), "com.zentrig.orrindale.coins_item_1");
    EXPECT_EQ(pack.DisplayPrice(), "1.99");
    // Once set, this text takes the place of the one made from Price.
    pack.displayPrice = "1,99 EUR";
    EXPECT_EQ(pack.DisplayPrice(), "1,99 EUR");

    ShopScratchItemVO scratch;
    scratch.Id = "8";
    scratch.Item = "scratch_item_2";
    // Scratch items are told apart by Item, where plain packs use Id.
    EXPECT_EQ(scratch.DistinctiveValue(), "scratch_item_2");
    EXPECT_EQ(ShopItemBaseVO::NameKey("8"), "IDS_8_NAME");
}

TEST(ShopCatalogue, TableItemsAreFoundById) {
    ShopTableItems items;
    auto frame = std::make_shared<TableItem>(TableItem{"frame_1", 10, 1, true, "", "frame"});
    // Both entries have the same id, so Find has to return the earlier one.
    items.Frames = {frame, std::make_shared<TableItem>(TableItem{"frame_1"})};
    EXPECT_EQ(ShopTableItems::Find(items.Frames, "frame_1"), frame);
    EXPECT_EQ(ShopTableItems::Find(items.Frames, "frame_2"), nullptr);
    // Filling the list selects nothing: the actual frame stays null until it is set.
    EXPECT_EQ(items.ActualFrame.Value(), nullptr);
    EXPECT_EQ(items.WorkshopActualPrint.Value(), nullptr);
}

}  // namespace
}  // namespace baize::core
