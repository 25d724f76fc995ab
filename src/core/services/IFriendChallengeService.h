#pragma once

#include "core/types/GameTypes.h"

namespace baize::core {

class FriendSocialModel;

// Invitations between friends on the game-state connection.
class IFriendChallengeService {
public:
    virtual ~IFriendChallengeService() = default;

    virtual void SendInvitation(const FriendSocialModel& friendModel, GameTypes gameType) = 0;
    // The answers to a friend's invitation; userID is the inviter.
    virtual void SendChallengeAcceptation(int userID, GameTypes gameType) = 0;
    virtual void SendChallengeCancelation(int userID, GameTypes gameType) = 0;
};

}  // namespace baize::core
