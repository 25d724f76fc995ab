/*
 * Collects the special-offer request's fields in a JSON object, the constructor adding the fixed
 * flags and the player's identity and locale.
 */
#include "core/services/GetSpecialOfferData.h"

namespace baize::shop {

GetSpecialOfferData::GetSpecialOfferData(std::string_view userName, int affiliateId,
                                         std::string_view timezone, std::string_view languageCode) {
    data_.AddField("is_snooker", 1);
    data_.AddField("include_drafts", 0);
    data_.AddField("user_name", userName);
    data_.AddField("affiliate_id", affiliateId);
    data_.AddField("timezone", timezone);
    data_.AddField("language_code", languageCode);
}

// Optional: without this call, the printed body simply lacks the three game counts.
void GetSpecialOfferData::SetGameStatistic(int played, int won, int lost) {
    data_.AddField("games_played", played);
    data_.AddField("games_won", won);
    data_.AddField("games_lost", lost);
}

}  // namespace baize::shop
