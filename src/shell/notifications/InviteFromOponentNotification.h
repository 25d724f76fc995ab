#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/types/GameTypes.h"
#include "shell/notifications/INotification.h"

namespace baize::net {
class JSON;
}

namespace baize::shell {

// A friend's invitation to a game, waiting in the lobby's queue. Texts stay in the escaped form
// they arrived in.
class InviteFromOponentNotification : public INotification {
public:
    // Reads "oponent_id", "opponent_uid", "opponent_name", "opponent_img_url", "game_id" and
    // "invitation_id"; std::invalid_argument naming the key when one is missing or the
    // invitation is not an object.
    static std::shared_ptr<InviteFromOponentNotification> FromJSON(const net::JSON& json);

    std::string ToString() const;

    std::int32_t OponentId = 0;
    std::string OpponentUID;
    std::string OpponentName;
    std::string OpponentImgUrl;
    // Undefined for a game id that is not known.
    core::GameTypes GameType = core::GameTypes::Undefined;
    std::string InvitationId;
    // Not part of the invitation message.
    std::string LocationId;
};

}  // namespace baize::shell
