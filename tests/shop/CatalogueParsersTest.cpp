/*
 * Feeds catalogue JSON to the shop's parsers and checks the models they fill. A test makes a
 * CatalogueRoot, passes Configure a list of packs, cues or table items, and reads the result
 * through Shop() together with the log lines captured meanwhile. The three lists share some rules:
 * a missing list leaves its model empty, a malformed entry ends the parse but keeps the entries
 * before it, and certain gamechip amounts are shown times ten. Captures are made before the
 * Configure call whose messages they should hold.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogueRoot.h"
#include "core/models/WebGLIntegrationModel.h"
#include "support/LogCapture.h"

namespace baize::shop {
namespace {

using fixture::CatalogueRoot;
using fixture::Cue;
using fixture::Pack;
using fixture::TableItem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Json = nlohmann::json;

// Accepts any range of pointers to items with an Id, so packs, offers and cues can share it. The
// model's order is kept, which lets ElementsAre check the order too.
std::vector<std::string> Ids(const auto& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) {
        ids.push_back(item->Id);
    }
    return ids;
}

TEST(ShopItemsParser, PacksGoToTheirKindWithGamechipsShownTimesTen) {
    Json packs = Json::array();
    // The arguments run id, kind, item, price, quantity, currency and earlier amount, the last two
    // being optional. Ids arrive as numbers or as texts and are stored as text: 1 becomes "1" and
    // 2.5 becomes "2.5".
    packs.push_back(Pack(1, "coins", "coins_item_1", 1.99, 500, "USD", 100));
    packs.push_back(Pack("gold_1", "gift_points", "gold_item_1", 2.99, 30, "DUK", 5));
    packs.push_back(Pack(7, "tricks", "tricks_item_1", 10, 5, "DUK"));
    packs.push_back(Pack("scratch_1", "scratch_cards", "scratch_item_1", 8, 3, "gift_points"));
    packs.push_back(Pack("crm", "null_item", "crm_offer_01_item_01", 0.99, 1));
    packs.push_back(Pack("avatar_1", "avatars", "avatar_item_1", 1, 1));
    packs.push_back(Pack(2.5, "coins", "coins_item_2", 4.99, 0));
    // A flag counts as set when it is the number 1; the 2 given to the third pack must leave it
    // unset.
    packs[0]["preselect"] = 1;
    packs[1]["best_value"] = 1;
    packs[2]["preselect"] = 2;
    CatalogueRoot root;
    int announced = 0;
    auto c = root.Get<core::ShopItemsParsedSignal>()->AddListener([&] { ++announced; });
    testing::LogCapture capture;
    root.Configure({{"payments_items", packs}});
    // One announcement for the whole list, not one per pack.
    EXPECT_EQ(announced, 1);
    auto& shop = root.Shop();

    ASSERT_THAT(Ids(shop.gamechipsShopItemsModel.ShopItems()), ElementsAre("1", "2.5"));
    const auto& coins = *shop.gamechipsShopItemsModel.ShopItems()[0];
    // 500 sent is shown as 5000, and the earlier amount goes from 100 to 1000 in the same way.
    EXPECT_EQ(coins.Quantity, 5000u);
    EXPECT_DOUBLE_EQ(coins.WasValue, 1000);
    EXPECT_DOUBLE_EQ(coins.Price, 1.99) << "the store price stays as sent";
    EXPECT_EQ(coins.Name, "IDS_1_NAME");
    EXPECT_EQ(coins.ItemInGame, "coins");
    EXPECT_TRUE(coins.Preselected);
    EXPECT_FALSE(coins.BestValue);
    EXPECT_FALSE(coins.IsGold());
    // Zero is a valid quantity and stays zero after the multiplication.
    EXPECT_EQ(shop.gamechipsShopItemsModel.ShopItems()[1]->Quantity, 0u);

    ASSERT_THAT(Ids(shop.goldShopItemsModel.ShopItems()), ElementsAre("gold_1"));
    const auto& gold = *shop.goldShopItemsModel.ShopItems()[0];
    EXPECT_EQ(gold.Currency, "gift_points") << "the store's DUK is gold";
    EXPECT_TRUE(gold.IsGold());
    // A gold price is weighted by 185 for sorting, here 2.99 x 185 = 553.15, while Price itself
    // stays 2.99.
    EXPECT_DOUBLE_EQ(gold.SortValue(), 2.99 * 185);
    EXPECT_EQ(gold.Quantity, 30u) << "only gamechip packs are multiplied";
    EXPECT_DOUBLE_EQ(gold.WasValue, 5);
    EXPECT_TRUE(gold.BestValue);

    // The kind "tricks" is filed under the power-ups model.
    ASSERT_THAT(Ids(shop.powerUpsShopItemsModel.ShopItems()), ElementsAre("7"));
    EXPECT_FALSE(shop.powerUpsShopItemsModel.ShopItems()[0]->Preselected) << "only 1 preselects";
    ASSERT_EQ(shop.scratchcardsShopItemsModel.ShopItems().size(), 1u);
    const auto& scratch = shop.scratchcardsShopItemsModel.ShopItems()[0];
    // The model hands out pointers to a base type, so the cast is what shows that the parser made
    // a scratch card item.
    EXPECT_NE(std::dynamic_pointer_cast<ShopScratchItemVO>(scratch), nullptr);
    EXPECT_EQ(scratch->DistinctiveValue(), "scratch_item_1");
    // The kind "null_item" marks a special offer, which gets a model of its own.
    EXPECT_THAT(Ids(shop.specialOfferItemsModel.ShopItems()), ElementsAre("crm"));
    // An unknown kind is logged and skipped, not treated as malformed: the coin pack listed after
    // it was still added.
    EXPECT_TRUE(capture.Contains("\"avatars\" is not sold here; dropped"));
    EXPECT_TRUE(shop.cueShopItemsModel.ShopItems().empty());
}

TEST(ShopItemsParser, AMalformedPackKeepsThePacksBeforeItAndAnnouncesNothing) {
    // The limits are those of an unsigned 32-bit number, 4294967295. 4294967296 is one too many as
    // sent; 429496730 fits as sent, but times ten it is 4294967300 and no longer does.
    const struct {
        const char* what;
        Json pack;
        const char* logged;
    } cases[] = {
        {"a negative quantity", Pack("g", "gift_points", "gold_item_9", 1, -5),
         "\"payments_items[1].quantity\" is out of range"},
        {"a quantity beyond 32 bits", Pack("g", "gift_points", "gold_item_9", 1, 4294967296LL),
         "\"payments_items[1].quantity\" is out of range"},
        {"a gamechip quantity that overflows once multiplied",
         Pack("c", "coins", "coins_item_9", 1, 429496730),
         "\"payments_items[1].quantity\" is out of range once shown times ten"},
        {"no item", Json{{"id", 5}, {"item_in_game", "coins"}},
         "\"payments_items[1].item\" is missing"},
        {"an id that is null", Pack(nullptr, "coins", "coins_item_9", 1, 1),
         "\"payments_items[1].id\" is neither a text nor a number"},
        {"a price given as text",
         fixture::With(Pack("c", "coins", "coins_item_9", 1, 1), {{"value", "1.99"}}),
         "\"payments_items[1].value\" is not a number"},
        {"a pack that is no object", Json("coins_item_9"),
         "\"payments_items[1]\" is not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CatalogueRoot root;
        int announced = 0;
        auto l = root.Get<core::ShopItemsParsedSignal>()->AddListener([&] { ++announced; });
        // The bad pack sits at index 1, hence the [1] in the messages. Pack 1 before it must
        // survive, and pack 2 after it is sound but never reached.
        Json packs = {Pack(1, "gift_points", "gold_item_1", 2.99, 30), c.pack,
                      Pack(2, "gift_points", "gold_item_2", 4.99, 70)};
        testing::LogCapture capture;
        root.Configure({{"payments_items", packs}});
        EXPECT_TRUE(capture.Contains(std::string("ParseShopItemsCommand: ") + c.logged))
            << capture.Text();
        EXPECT_THAT(Ids(root.Shop().goldShopItemsModel.ShopItems()), ElementsAre("1"));
        EXPECT_TRUE(root.Shop().gamechipsShopItemsModel.ShopItems().empty());
        // Listeners hear nothing although the model does hold a pack, so a partial catalogue is
        // not announced.
        EXPECT_EQ(announced, 0);
    }
    // Without the multiplication the same quantity fits.
    CatalogueRoot root;
    // Gold is not multiplied, so the quantity that was refused for coins is stored unchanged.
    root.Configure({{"payments_items", {Pack("g", "gift_points", "gold_item_9", 1, 429496730)}}});
    EXPECT_EQ(root.Shop().goldShopItemsModel.ShopItems().at(0)->Quantity, 429496730u);
}

TEST(ShopItemsParser, WithoutTheListThePacksAreEmptyAndUnannounced) {
    CatalogueRoot root;
    int announced = 0;
    auto l = root.Get<core::ShopItemsParsedSignal>()->AddListener([&] { ++announced; });
    // Fills two models first, so that the empty catalogue below has something to clear.
    root.Configure(
        {{"payments_items",
          {Pack(1, "coins", "coins_item_1", 1, 1), Pack(2, "null_item", "offer", 1, 1)}}});
    ASSERT_EQ(announced, 1);
    // Made after the first catalogue, so it holds only the messages of the second.
    testing::LogCapture capture;
    root.Configure(Json::object());
    EXPECT_TRUE(capture.Contains("ParseShopItemsCommand: \"payments_items\" is missing"));
    EXPECT_TRUE(root.Shop().gamechipsShopItemsModel.ShopItems().empty());
    EXPECT_TRUE(root.Shop().specialOfferItemsModel.ShopItems().empty());
    // Still the one from the first catalogue: clearing the models is not announced.
    EXPECT_EQ(announced, 1);
}

TEST(ShopItemsParser, LookupsFindTheFirstOfTwoEqualIdsAndNoOfferPack) {
    CatalogueRoot root;
    root.Configure(
        {{"payments_items",
          {Pack(1, "coins", "coins_item_1", 1.99, 500), Pack(2, "coins", "coins_item_1", 9, 9),
           Pack(3, "gift_points", "gold_item_2", 2.99, 30),
           Pack(4, "null_item", "crm_offer_01_item_01", 0.99, 1)}}});
    auto& shop = root.Shop();
    ASSERT_EQ(shop.gamechipsShopItemsModel.ShopItems().size(), 2u) << "two entries of one id";
    // Both packs are kept, but a lookup stops at the first, the one priced 1.99; the second can be
    // reached only through the list.
    EXPECT_EQ(shop.GetShopItemByPurchaseId("coins_item_1"),
              shop.gamechipsShopItemsModel.ShopItems()[0]);
    // The capital G does not matter: purchase ids are matched without regard to case.
    EXPECT_EQ(shop.GetShopItemByPurchaseId("Gold_item_2"), shop.goldShopItemsModel.ShopItems()[0]);
    testing::LogCapture capture;
    // The search across the shop leaves special offers out and returns null for them; their own
    // model has to be asked, as below.
    EXPECT_EQ(shop.GetShopItemByPurchaseId("crm_offer_01_item_01"), nullptr);
    EXPECT_EQ(shop.specialOfferItemsModel.GetByPurchaseId("CRM_OFFER_01_ITEM_01"),
              shop.specialOfferItemsModel.ShopItems()[0]);
}

TEST(ShopCueItemsParser, CuePricesFiltersAndStatus) {
    Json cues = Json::array();
    cues.push_back(Cue("coins_300", "coins", 300));
    cues.push_back(Cue("gold_300", "gift_points", 300));
    // A missing or empty extras means EPIC, while a null or an unrecognised text means NONE. The
    // match is exact in case, so "Pro" is not "pro".
    const struct {
        const char* id;
        Json extras;  // a discarded value: no key at all
        FilterType filter;
    } filters[] = {
        {"pro", "pro", FilterType::PRO},
        {"national", "national", FilterType::NATIONAL},
        {"absent", Json(Json::value_t::discarded), FilterType::EPIC},
        {"empty", "", FilterType::EPIC},
        {"other", "legend", FilterType::NONE},
        {"case", "Pro", FilterType::NONE},
        {"null", nullptr, FilterType::NONE},
    };
    for (const auto& f : filters) {
        Json cue = Cue(f.id, "coins", 1);
        // The discarded value stands for an absent key, so the key must not be written at all; a
        // null one is a separate case with another result.
        if (!f.extras.is_discarded()) {
            cue["extras"] = f.extras;
        }
        cues.push_back(cue);
    }
    // Indices 2 and 3 are the "pro" and "national" cues, the first two built from the table.
    cues[2]["status"] = "promoted";
    cues[3]["status"] = nullptr;
    CatalogueRoot root;
    root.Configure({{"cue_items", cues}});
    const auto& items = root.Shop().cueShopItemsModel.ShopItems();
    // Two cues with prices to check, then one for each filter case, so case i is found at index i
    // + 2.
    ASSERT_EQ(items.size(), 2 + std::size(filters));
    // A gamechip price is multiplied, 300 to 3000, and sorts as it stands. The gold price remains
    // 300 and sorts as 300 x 185 = 55500.
    EXPECT_DOUBLE_EQ(items[0]->Price, 3000);
    EXPECT_DOUBLE_EQ(items[0]->SortValue(), 3000);
    EXPECT_DOUBLE_EQ(items[1]->Price, 300);
    EXPECT_DOUBLE_EQ(items[1]->SortValue(), 55500);
    // The kind is "cues" and the quantity 1, whichever currency the cue is priced in.
    EXPECT_EQ(items[1]->ItemInGame, "cues");
    EXPECT_EQ(items[1]->Quantity, 1u);
    EXPECT_EQ(items[1]->Name, "IDS_gold_300_NAME");
    EXPECT_DOUBLE_EQ(items[1]->PowerBonus, 0.1);
    EXPECT_DOUBLE_EQ(items[1]->SpinBonus, 0.05);
    for (std::size_t i = 0; i < std::size(filters); ++i) {
        SCOPED_TRACE(filters[i].id);
        EXPECT_EQ(items[i + 2]->Filter, filters[i].filter);
    }
    EXPECT_EQ(items[2]->Status, "promoted");
    EXPECT_EQ(items[2]->Extras, "pro");
    // A null status is read as empty and does not end the parse; a number there would.
    EXPECT_EQ(items[3]->Status, "");
    // Index 4 is the cue without the key and index 6 the one with "legend": the text is kept even
    // when it maps to no filter.
    EXPECT_EQ(items[4]->Extras, "");
    EXPECT_EQ(items[6]->Extras, "legend");
}

TEST(ShopCueItemsParser, ACueIsAvailableWithItsNameTextAndThenItsPicture) {
    CatalogueRoot root;
    // The two ids that will be refused have name texts here as well, so it is the id check that
    // makes them unavailable and not a missing text.
    root.vocabulary->keys = {"IDS_CUE_1_NAME", "IDS_CUE_3_NAME", "IDS_cue_oak_NAME",
                             "IDS_../CUE_1_NAME", "IDS_CUE 1_NAME"};
    root.assets->files = {"DynamicTextures/Cues/CUE_1", "DynamicTextures/Cues/CUE_2"};
    testing::LogCapture capture;
    root.Configure(
        {{"cue_items",
          {Cue("CUE_1", "coins", 1), Cue("CUE_2", "coins", 1), Cue("CUE_3", "coins", 1),
           Cue("cue_oak", "coins", 1), Cue("../CUE_1", "coins", 1), Cue("CUE 1", "coins", 1)}}});
    const auto& cues = root.Shop().cueShopItemsModel.ShopItems();
    ASSERT_EQ(cues.size(), 6u) << "every cue is in the catalogue, listed or not";
    // The checks run in turn: the id, the name text, then the picture. CUE_1 passes them all,
    // CUE_2 stops at the text, and CUE_3 has the text but no file.
    EXPECT_TRUE(cues[0]->IsAvailable);
    EXPECT_FALSE(cues[1]->IsAvailable) << "a picture without a name text";
    EXPECT_FALSE(cues[2]->IsAvailable) << "a name text without a picture";
    // Its picture is asked for and not found among the files, yet the cue stays available, unlike
    // CUE_3.
    EXPECT_TRUE(cues[3]->IsAvailable) << "its picture is drawn in code";
    EXPECT_FALSE(cues[4]->IsAvailable);
    EXPECT_FALSE(cues[5]->IsAvailable);
    EXPECT_THAT(root.assets->asked,
                ElementsAre("DynamicTextures/Cues/CUE_1", "DynamicTextures/Cues/CUE_3",
                            "DynamicTextures/Cues/cue_oak"))
        << "no picture is looked up without a name text, nor for an id the check refuses";
    EXPECT_TRUE(capture.Contains("cue id \"../CUE_1\" refused"));
    EXPECT_TRUE(capture.Contains("cue id \"CUE 1\" refused"));
}

TEST(ShopCueItemsParser, AMalformedCueKeepsTheCuesBeforeIt) {
    // Each change replaces one field of an otherwise valid cue, so the message can come only from
    // that field.
    const struct {
        const char* what;
        Json change;
        const char* logged;
    } cases[] = {
        {"a null price", {{"price", nullptr}}, "\"cue_items[1].price\" is not a number"},
        {"a numeric id", {{"id", 5}}, "\"cue_items[1].id\" is not a text"},
        {"numeric extras", {{"extras", 1}}, "\"cue_items[1].extras\" is not a text"},
        {"numeric status", {{"status", 1}}, "\"cue_items[1].status\" is not a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Json bad = fixture::With(Cue("CUE_2", "coins", 1), c.change);
        CatalogueRoot root;
        testing::LogCapture capture;
        // CUE_3 is valid but follows the bad cue, so it is never added.
        root.Configure({{"cue_items", {Cue("CUE_1", "coins", 1), bad, Cue("CUE_3", "coins", 1)}}});
        EXPECT_TRUE(capture.Contains(std::string("ParseShopCueItemsCommand: ") + c.logged))
            << capture.Text();
        EXPECT_THAT(Ids(root.Shop().cueShopItemsModel.ShopItems()), ElementsAre("CUE_1"));
    }
    CatalogueRoot root;
    // Put in by hand so that an empty model at the end proves it was cleared, not merely never
    // filled.
    root.Shop().cueShopItemsModel.Add(std::make_shared<ShopCueItemVO>());
    testing::LogCapture capture;
    // An object in place of the array is reported differently from a missing key.
    root.Configure({{"cue_items", Json::object()}});
    EXPECT_TRUE(capture.Contains("ParseShopCueItemsCommand: \"cue_items\" is not an array"));
    root.Configure(Json::object());
    EXPECT_TRUE(capture.Contains("ParseShopCueItemsCommand: \"cue_items\" is missing"));
    EXPECT_TRUE(root.Shop().cueShopItemsModel.ShopItems().empty());
}

class TableItemsParser : public ::testing::Test {
protected:
    // The flag is static and outlives the test. Resetting it in the destructor also covers a test
    // that ends early on a failed ASSERT, so later tests do not see multiplied prices.
    ~TableItemsParser() override { core::WebGLIntegrationModel::IsZentrig.SetValue(false); }
};

TEST_F(TableItemsParser, ItemsByTypeInOrderPricedInGamechipsUnlessGold) {
    Json items = {TableItem("cloth_green", 0, "cloth"), TableItem("frame_walnut", 10, "frame"),
                  TableItem("cloth_red", 40, "cloth"),  TableItem("print_dragon", 1500, "print"),
                  TableItem("set_gold", 5, "set"),      TableItem("cloth_blue", 500, "cloth")};
    items[0]["currency"] = "coins";
    items[2]["currency"] = "gift_points";
    items[2]["status"] = "promoted";
    items[5]["currency"] = "DUK";  // not the catalogue's gold name: gamechips
    for (const bool portal : {false, true}) {
        SCOPED_TRACE(portal ? "web portal" : "phone");
        // Set before the parse. When true, gamechip prices are shown times ten, 10 as 100 and 1500
        // as 15000; gold prices are the same either way.
        core::WebGLIntegrationModel::IsZentrig.SetValue(portal);
        CatalogueRoot root;
        testing::LogCapture capture;
        root.Configure({{"table_items", items}});
        const auto& table = root.Shop().ShopTableItems;
        // The items are split by type, and within a type they keep the catalogue's order even with
        // other types between them.
        ASSERT_EQ(table.Cloths.size(), 3u);
        EXPECT_EQ(table.Cloths[0]->ID, "cloth_green");
        EXPECT_EQ(table.Cloths[1]->ID, "cloth_red");
        EXPECT_EQ(table.Cloths[2]->ID, "cloth_blue");
        ASSERT_EQ(table.Frames.size(), 1u);
        ASSERT_EQ(table.Prints.size(), 1u);
        EXPECT_TRUE(table.Frames[0]->Gamechips) << "no currency: gamechips";
        EXPECT_EQ(table.Frames[0]->Price, portal ? 100 : 10);
        EXPECT_FALSE(table.Cloths[1]->Gamechips);
        EXPECT_EQ(table.Cloths[1]->Price, 40) << "gold prices stay";
        EXPECT_EQ(table.Cloths[1]->status, "promoted");
        EXPECT_EQ(table.Cloths[0]->status, "");
        // "DUK" counts as gold for the store's packs but not here, where only "gift_points" does.
        EXPECT_TRUE(table.Cloths[2]->Gamechips);
        EXPECT_EQ(table.Prints[0]->Price, portal ? 15000 : 1500);
        EXPECT_EQ(table.Prints[0]->Type, "print");
        EXPECT_EQ(table.Prints[0]->order_value, 1);
        // Dropped without ending the parse: cloth_blue comes after it in the list and was still
        // added.
        EXPECT_TRUE(capture.Contains("\"set\" is no table item; dropped"));
    }
}

TEST_F(TableItemsParser, AMalformedItemKeepsTheItemsBeforeIt) {
    // Without this flag the price is not multiplied, and the overflow case would pass as valid.
    core::WebGLIntegrationModel::IsZentrig.SetValue(true);
    // 300000000 times ten is 3000000000, more than a signed 32-bit number holds, although an
    // unsigned one could.
    const struct {
        const char* what;
        Json item;
        const char* logged;
    } cases[] = {
        {"a price that overflows once multiplied", TableItem("frame_x", 300000000, "frame"),
         "\"table_items[1].price\" is out of range once shown times ten"},
        {"no type", Json{{"id", "frame_x"}, {"price", 1}, {"order_value", 1}},
         "\"table_items[1].type\" is missing"},
        {"a numeric currency", fixture::With(TableItem("frame_x", 1, "frame"), {{"currency", 1}}),
         "\"table_items[1].currency\" is not a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CatalogueRoot root;
        testing::LogCapture capture;
        root.Configure(
            {{"table_items",
              {TableItem("frame_1", 1, "frame"), c.item, TableItem("frame_2", 1, "frame")}}});
        EXPECT_TRUE(capture.Contains(std::string("ParseTableItemsCommand: ") + c.logged))
            << capture.Text();
        // Only the frame before the bad item is there; frame_2 is never reached.
        ASSERT_EQ(root.Shop().ShopTableItems.Frames.size(), 1u);
        EXPECT_EQ(root.Shop().ShopTableItems.Frames[0]->ID, "frame_1");
    }
    CatalogueRoot root;
    // A leftover item, so that the check below shows a missing list clears what was there before.
    root.Shop().ShopTableItems.Prints.push_back(std::make_shared<core::TableItem>());
    testing::LogCapture capture;
    root.Configure(Json::object());
    EXPECT_TRUE(capture.Contains("ParseTableItemsCommand: \"table_items\" is missing"));
    EXPECT_TRUE(root.Shop().ShopTableItems.Prints.empty());
}

}  // namespace
}  // namespace baize::shop
