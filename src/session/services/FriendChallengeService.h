#pragma once

#include <memory>

#include "core/services/IFriendChallengeService.h"
#include "core/signals/ServerReplySignals.h"
#include "net/vosk/IMessageHandler.h"

namespace baize::inject {
class Injector;
}

namespace baize::session {

// Invitations between friends, and the registration of their reply and push names each time
// the game-state connection comes up. Lives as long as the application.
class FriendChallengeService : public core::IFriendChallengeService,
                               public net::IGamestateServiceHandler {
public:
    void Inject(inject::Injector& injector);

    void SendInvitation(const core::FriendSocialModel& friendModel,
                        core::GameTypes gameType) override;
    void SendChallengeAcceptation(int userID, core::GameTypes gameType) override;
    void SendChallengeCancelation(int userID, core::GameTypes gameType) override;

    void InitHandlers(net::GamestateService& gamestateService) override;

    std::shared_ptr<core::OnInviteOponentMessageSignal> OnInviteOponent;
    // Held, never registered: a reply to "cancel_invite" is dropped.
    std::shared_ptr<core::OnCancelInviteMessageSignal> OnCancelInvite;
    std::shared_ptr<core::OnAcceptInviteMessageSignal> OnAcceptInvite;
    std::shared_ptr<core::OnChallengeMessageSignal> OnChallenge;

private:
    void SendAnswer(const char* name, int userID, core::GameTypes gameType);

    // The game-state connection, from the first InitHandlers on; a root singleton like this.
    net::IMessageHandler* messageHandler = nullptr;
};

}  // namespace baize::session
