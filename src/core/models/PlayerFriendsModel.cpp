/*
 * Drops both friend maps, and with them this model's share in the entries.
 */
#include "core/models/PlayerFriendsModel.h"

namespace baize::core {

void PlayerFriendsModel::CleanUpModel() {
    NotPlayingFriends = {};
    PlayingFriends = {};
}

}  // namespace baize::core
