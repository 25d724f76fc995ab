/*
 * Pins the printed JSON character for character, so a renamed, reordered or differently escaped
 * field fails here.
 */
#include <gtest/gtest.h>

#include "core/services/GetSpecialOfferData.h"

namespace baize::shop {
namespace {

TEST(GetSpecialOfferData, PrintsItsFieldsInOrderWithTheStatisticsLast) {
    GetSpecialOfferData data("Ann \"A\"", 400315, "Etc/GMT-2", "en");
    EXPECT_EQ(data.ToString(),
              R"({"is_snooker":1,"include_drafts":0,"user_name":"Ann \"A\"","affiliate_id":400315,)"
              R"("timezone":"Etc/GMT-2","language_code":"en"})");
    // Until this call the statistics are left out altogether, not printed as zeros.
    data.SetGameStatistic(10, 4, 6);
    EXPECT_EQ(data.ToString(),
              R"({"is_snooker":1,"include_drafts":0,"user_name":"Ann \"A\"","affiliate_id":400315,)"
              R"("timezone":"Etc/GMT-2","language_code":"en","games_played":10,"games_won":4,)"
              R"("games_lost":6})");
}

}  // namespace
}  // namespace baize::shop
