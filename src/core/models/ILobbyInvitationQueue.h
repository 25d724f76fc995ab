#pragma once

namespace baize::net {
class JSON;
}

namespace baize::core {

// The lobby's queue of friend invitations as the game-state load sees it: the lobby's
// notification model builds the invitation from one entry of "active_invitations" and queues
// it. Enqueue throws std::invalid_argument when the entry lacks a key of an invitation.
class ILobbyInvitationQueue {
public:
    virtual ~ILobbyInvitationQueue() = default;
    virtual void EnqueueInvitation(const net::JSON& invitation) = 0;
};

}  // namespace baize::core
