#pragma once

#include <string>
#include <string_view>

#include "net/json/JSON.h"

namespace baize::shop {

// The body of the special-offer request. Texts are escaped as they are added.
class GetSpecialOfferData {
public:
    GetSpecialOfferData(std::string_view userName, int affiliateId, std::string_view timezone,
                        std::string_view languageCode);

    // Appends the player's figures of the game the offers are for.
    void SetGameStatistic(int played, int won, int lost);

    // The compact JSON text sent as the request's parameter.
    std::string ToString() const { return data_.Print(); }
    const net::JSON& Data() const { return data_; }

private:
    net::JSON data_;
};

}  // namespace baize::shop
