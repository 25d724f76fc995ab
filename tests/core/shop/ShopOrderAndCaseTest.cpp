/*
 * Checks that the shop's results hold up under awkward input and machine settings: orderings stay
 * consistent for equal, infinite and not-a-number prices, prices print as plain decimals, and case
 * folding keeps to ASCII under a Turkish locale. Sorting is tested both through the item model and
 * directly on its comparers. The flag for a visited shop is tested with and without a preference
 * store. TurkishLocale changes the locale and LOCPATH of the whole process, so its tests must not
 * run beside others in the same process.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/shop/ShopModel.h"
#include "engine/prefs/MemoryPreferences.h"
#include "inject/Injector.h"
#include "support/TempDir.h"

namespace baize::core {
namespace {

using shop::ShopItemVO;
using ::testing::ElementsAre;

// One name fills Id, Name and Item, so the same pack can be sorted by name and found by purchase
// id.
std::shared_ptr<ShopItemVO> Priced(const std::string& name, double price, const char* currency) {
    auto pack = std::make_shared<ShopItemVO>();
    pack->Id = name;
    pack->Name = name;
    pack->Item = name;
    pack->Price = price;
    pack->Currency = currency;
    return pack;
}

std::vector<std::string> Names(const std::vector<std::shared_ptr<ShopItemVO>>& items) {
    std::vector<std::string> names;
    for (const auto& item : items) {
        names.push_back(item->Name);
    }
    return names;
}

TEST(ShopItemOrder, PricesSortOnTheGamechipScaleOnCopies) {
    GoldShopItemsModel model;
    model.Add(Priced("a", 1000, "coins"));
    model.Add(Priced("b", 5, "gift_points"));  // 925 on the gamechip scale
    model.Add(Priced("c", 6, "gift_points"));  // 1110
    model.Add(Priced("d", 0.5, "coins"));
    // In ascending order the values are 0.5, 925, 1000 and 1110, so 5 gift points come before 1000
    // coins although the bare number is smaller than both.
    EXPECT_THAT(Names(model.PriceSortedShopItems(true)), ElementsAre("d", "b", "a", "c"));
    EXPECT_THAT(Names(model.PriceSortedShopItems(false)), ElementsAre("c", "a", "b", "d"));
    EXPECT_THAT(Names(model.ShopItems()), ElementsAre("a", "b", "c", "d")) << "the list stays";
}

TEST(ShopItemOrder, NamesIgnoreCaseFirstThenCompareOrdinally) {
    GoldShopItemsModel model;
    for (const char* name :
         {"IDS_b_NAME", "IDS_B_NAME", "IDS_a_NAME", "IDS_C_NAME", "IDS_A_NAME"}) {
        model.Add(Priced(name, 1, "coins"));
    }
    // Without case, "IDS_A_NAME" and "IDS_a_NAME" tie; the ordinal comparison then puts "A" (65)
    // before "a" (97). The descending order is the exact reverse, ties included.
    EXPECT_THAT(Names(model.NameSortedShopItems(true)),
                ElementsAre("IDS_A_NAME", "IDS_a_NAME", "IDS_B_NAME", "IDS_b_NAME", "IDS_C_NAME"));
    EXPECT_THAT(Names(model.NameSortedShopItems(false)),
                ElementsAre("IDS_C_NAME", "IDS_b_NAME", "IDS_B_NAME", "IDS_a_NAME", "IDS_A_NAME"));
}

TEST(ShopItemOrder, ComparersAreStrictWeakOrderingsEvenForPricesThatAreNoNumber) {
    using Model = IShopItemsModel<ShopItemVO>;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Sorting with a comparer that is not a strict weak ordering is undefined behaviour. A bare <
    // would break the rule on not-a-number: it would make 1 and 2 both equivalent to it, though 1
    // is less than 2. The names "x" and "X" make a tie without case as well.
    std::vector<std::shared_ptr<ShopItemVO>> items = {
        Priced("x", nan, "coins"),       Priced("y", 2, "coins"), Priced("z", -inf, "coins"),
        Priced("X", nan, "gift_points"), Priced("w", 2, "coins"), Priced("v", inf, "coins")};
    // Tries both comparers in both directions on each triple of the six items, 216 triples for
    // each comparer.
    for (const bool asc : {true, false}) {
        for (const auto& less : {Model::GetPriceComparer(asc), Model::GetNameComparer(asc)}) {
            for (const auto& a : items) {
                EXPECT_FALSE(less(a, a)) << "irreflexive";
                for (const auto& b : items) {
                    EXPECT_FALSE(less(a, b) && less(b, a)) << "asymmetric";
                    for (const auto& c : items) {
                        // Two items are equivalent when neither comes before the other.
                        const bool equivalentAB = !less(a, b) && !less(b, a);
                        const bool equivalentBC = !less(b, c) && !less(c, b);
                        if (less(a, b) && less(b, c)) {
                            EXPECT_TRUE(less(a, c)) << "transitive";
                        }
                        if (equivalentAB && equivalentBC) {
                            EXPECT_TRUE(!less(a, c) && !less(c, a)) << "equivalence is transitive";
                        }
                    }
                }
            }
        }
    }
    GoldShopItemsModel model;
    for (const auto& item : items) {
        model.Add(item);
    }
    const auto sorted = model.PriceSortedShopItems(true);
    // Ascending gives z at minus infinity, then y and w at 2, then v at infinity in position 3,
    // and the two not-a-number items at the end.
    EXPECT_EQ(sorted.front()->Name, "z");
    EXPECT_TRUE(std::isnan(sorted.back()->SortValue())) << "not-a-number prices come last";
    EXPECT_EQ(sorted[3]->Name, "v");
}

TEST(ShopItemText, DisplayPriceIsTheShortestPlainDecimal) {
    const struct {
        double price;
        const char* shown;
    } cases[] = {{1.99, "1.99"},
                 {5, "5"},
                 {0.1 + 0.2, "0.30000000000000004"},
                 {1e21, "1000000000000000000000"},
                 {0.000001, "0.000001"},
                 {-2.5, "-2.5"}};
    for (const auto& c : cases) {
        ShopItemVO pack;
        pack.Price = c.price;
        EXPECT_EQ(pack.DisplayPrice(), c.shown);
    }
}

TEST(ShopWasSeenByPlayer, IsKeptInTheStoredPreferences) {
    auto preferences = std::make_shared<engine::MemoryPreferences>();
    auto injector = inject::Injector::CreateRoot();
    // The model receives its store by injection. The one constructed directly at the end of the
    // test has none.
    injector->BindValue<engine::IPreferences>(preferences);
    injector->BindSingleton<ShopModel>();
    auto shop = injector->Get<ShopModel>();
    EXPECT_FALSE(shop->ShopWasSeenByPlayer()) << "absent reads false";
    shop->SetShopWasSeenByPlayer(true);
    EXPECT_EQ(preferences->GetInt("shop_was_seen_by_player"), 1);
    // Setting the flag also saves at once: one change, one save.
    EXPECT_EQ(preferences->SaveCount(), 1);
    EXPECT_TRUE(shop->ShopWasSeenByPlayer());
    shop->SetShopWasSeenByPlayer(false);
    // The default of 7 proves that false is stored as 0 and that the key is not removed.
    EXPECT_EQ(preferences->GetInt("shop_was_seen_by_player", 7), 0);
    preferences->SetInt("shop_was_seen_by_player", 5);
    EXPECT_TRUE(shop->ShopWasSeenByPlayer()) << "any stored value but 0";

    ShopModel unstored;
    EXPECT_FALSE(unstored.ShopWasSeenByPlayer());
    // Without a store the call is accepted, but the flag still reads false afterwards.
    unstored.SetShopWasSeenByPlayer(true);
    EXPECT_FALSE(unstored.ShopWasSeenByPlayer());
}

// The process locale set to a Turkish one built for the test, and back afterwards.
class TurkishLocale : public ::testing::Test {
protected:
    // Builds the locale in a temporary folder, so the machine needs no Turkish locale installed.
    // Where localedef is missing or fails, the tests are skipped.
    void SetUp() override {
        const std::string target = (folder.Path() / "tr_TR.ISO-8859-9").string();
        const std::string build =
            "localedef -i tr_TR -f ISO-8859-9 '" + target + "' >/dev/null 2>&1";
        if (std::system(build.c_str()) != 0) {
            GTEST_SKIP() << "localedef cannot build a Turkish locale here";
        }
        const char* old = std::getenv("LOCPATH");
        // Copied into a string, because setenv below may invalidate the pointer that getenv
        // returned.
        oldPath = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("LOCPATH", folder.Path().c_str(), 1);
        // A null argument only asks for the current locale. The name is copied before the next
        // setlocale call can overwrite it.
        previous = std::setlocale(LC_ALL, nullptr);
        // LOCPATH has to be set by now, since that is where the C library looks for the new
        // locale.
        ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.ISO-8859-9"), nullptr);
        ASSERT_NE(std::tolower('I'), 'i') << "the locale folds I to dotless i";
    }
    void TearDown() override {
        std::setlocale(LC_ALL, previous.c_str());
        if (oldPath) {
            setenv("LOCPATH", oldPath->c_str(), 1);
        } else {
            unsetenv("LOCPATH");
        }
    }

    testing::TempDir folder;
    // TearDown runs after a skip as well, so this needs a valid locale name even when SetUp never
    // got to read one.
    std::string previous = "C";
    std::optional<std::string> oldPath;
};

// The ids contain a capital I, the letter a Turkish fold would turn into something other than "i".
// Lookups, store id and the two helpers must all still match.
TEST_F(TurkishLocale, PurchaseIdsAndStoreIdsFoldCaseByAsciiRules) {
    ShopModel shop;
    auto gold = Priced("gold_item_2", 1, "gift_points");
    auto tricks = Priced("tricks_item_1", 1, "gift_points");
    shop.goldShopItemsModel.Add(gold);
    shop.powerUpsShopItemsModel.Add(tricks);
    EXPECT_EQ(shop.GetShopItemByPurchaseId("GOLD_ITEM_2"), gold);
    EXPECT_EQ(shop.GetShopItemByPurchaseId("TRICKS_ITEM_1"), tricks) << "the I of TRICKS and ITEM";
    EXPECT_EQ(shop.goldShopItemsModel.GetByPurchaseId("Gold_Item_2"), gold);
    ShopItemVO pack;
    pack.Item = "Coins_Item_1";
    EXPECT_EQ(pack.ShopSku(), "com.zentrig.orrindale.coins_item_1");
    EXPECT_EQ(CompareIgnoreCase("ITEM", "item"), 0);
    EXPECT_EQ(AsciiToLower("PRICE_IX"), "price_ix");
}

}  // namespace
}  // namespace baize::core
