#pragma once

#include <string>

namespace baize::shop {

// A stake the player cannot pay: what it costs and what the player has, in server units.
class NotEnoughResourcesVO {
public:
    int requiredValue = 0;
    int ownedValue = 0;
    std::string currency;
};

}  // namespace baize::shop
