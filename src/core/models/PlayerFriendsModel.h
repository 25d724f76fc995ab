#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/models/PlayerSocialModel.h"

namespace baize::core {

// The player's friends: every one the login provider reports, and those with a game account.
class PlayerFriendsModel {
public:
    // By the provider's user id.
    std::map<std::string, std::shared_ptr<FriendSocialModel>> NotPlayingFriends;
    // The same entries by game user id, for friends whose ID is above 0.
    std::map<int, std::shared_ptr<FriendSocialModel>> PlayingFriends;

    // Logout: both maps are replaced by empty ones.
    void CleanUpModel();
};

}  // namespace baize::core
