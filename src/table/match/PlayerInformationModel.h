#pragma once

#include <cstdint>
#include <string>

#include "common/values/NotifiableValue.h"
#include "core/models/Texture.h"

namespace baize::table {

// One side of the online table as its avatar shows it: who, how far along, and the turn clock.
class PlayerInformationModel {
public:
    static constexpr const char* kPlayerAvatarModel = "PlayerAvatarModel";
    static constexpr const char* kOpponentAvatarModel = "OpponentAvatarModel";

    PlayerInformationModel() = default;
    PlayerInformationModel(const PlayerInformationModel&) = delete;
    PlayerInformationModel& operator=(const PlayerInformationModel&) = delete;

    common::NotifiableValue<int> UserID{0};
    common::NotifiableValue<core::Texture> Avatar;
    // Milliseconds left of the current turn; zero or less when the side is not to move.
    common::NotifiableValue<std::int64_t> TurnTimeLeft{0};
    common::NotifiableValue<std::string> Nickname;
    common::NotifiableValue<std::string> Country;
    common::NotifiableValue<int> Level{0};
    common::NotifiableValue<int> Xp{0};
    // The local player's model, once the avatars are spawned.
    bool IsPlayer = false;
};

}  // namespace baize::table
