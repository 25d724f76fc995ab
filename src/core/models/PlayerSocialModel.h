#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/values/NotifiableValue.h"
#include "core/models/Texture.h"

namespace baize::core {

// Who a player is: the game and provider ids, name, picture, presence, country and winnings.
class PlayerSocialModel {
public:
    PlayerSocialModel() = default;
    virtual ~PlayerSocialModel() = default;
    PlayerSocialModel(const PlayerSocialModel&) = delete;
    PlayerSocialModel& operator=(const PlayerSocialModel&) = delete;

    // The user id on the game server; -1 for a friend without a game account.
    int ID = 0;
    std::optional<std::string> UID;
    std::optional<std::string> AvatarURL;
    std::optional<std::string> Nickname;
    Texture AvatarTexture;
    common::NotifiableValue<bool> IsLoggedIn{false};
    std::optional<std::string> Country;
    std::int64_t Winnings = 0;
};

// A friend reported by the login provider.
class FriendSocialModel : public PlayerSocialModel {};

}  // namespace baize::core
