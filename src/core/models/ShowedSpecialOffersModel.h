#pragma once

#include <vector>

namespace baize::core {

// Special offers already taken for showing in this game-state session, by promotion id; emptied
// whenever the session starts, so an offer is shown at most once per connection.
class ShowedSpecialOffersModel {
public:
    std::vector<int> Promotions;
};

}  // namespace baize::core
