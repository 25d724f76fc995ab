/*
 * Sends invitations to a friend and the acceptance or cancellation of one, and ties the server's
 * messages on that subject to injected signals. Requests go out through the connection pointer
 * that InitHandlers stores; until then it is null and SendGamestateRequest drops them with a
 * warning. Inject must come before InitHandlers, which registers the signals it fetched.
 */
#include "session/services/FriendChallengeService.h"

#include "core/models/PlayerSocialModel.h"
#include "core/types/GameTypesHelper.h"
#include "inject/Injector.h"
#include "net/json/JSON.h"
#include "net/vosk/GamestateService.h"
#include "net/vosk/LogicMessage.h"
#include "session/services/GamestateRequest.h"

namespace baize::session {

using net::LogicMessage;

void FriendChallengeService::Inject(inject::Injector& injector) {
    OnInviteOponent = injector.Get<core::OnInviteOponentMessageSignal>();
    OnCancelInvite = injector.Get<core::OnCancelInviteMessageSignal>();
    OnAcceptInvite = injector.Get<core::OnAcceptInviteMessageSignal>();
    OnChallenge = injector.Get<core::OnChallengeMessageSignal>();
}

void FriendChallengeService::SendInvitation(const core::FriendSocialModel& friendModel,
                                            core::GameTypes gameType) {
    // "oponent_id" with one p, beside the three keys with two: the server's spelling.
    net::JSON body;
    body.AddField("game_id", core::GameTypesHelper::GetTypeString(gameType));
    body.AddField("oponent_id", friendModel.ID);
    // The uid, avatar and nickname are optional in the model; a missing one is sent as an empty
    // string and its key stays in the body.
    body.AddField("opponent_uid", friendModel.UID.value_or(""));
    body.AddField("opponent_img_url", friendModel.AvatarURL.value_or(""));
    body.AddField("opponent_name", friendModel.Nickname.value_or(""));
    SendGamestateRequest(messageHandler, LogicMessage::INVITE_OPONENT, body);
}

void FriendChallengeService::SendChallengeAcceptation(int userID, core::GameTypes gameType) {
    SendAnswer(LogicMessage::ACCEPT_INVITE, userID, gameType);
}

void FriendChallengeService::SendChallengeCancelation(int userID, core::GameTypes gameType) {
    SendAnswer(LogicMessage::CANCEL_INVITE, userID, gameType);
}

// Accepting and cancelling differ in the message name alone, so both share this body. It leaves
// out the uid, picture and name that an invitation carries.
void FriendChallengeService::SendAnswer(const char* name, int userID, core::GameTypes gameType) {
    net::JSON body;
    body.AddField("game_id", core::GameTypesHelper::GetTypeString(gameType));
    body.AddField("oponent_id", userID);
    SendGamestateRequest(messageHandler, name, body);
}

void FriendChallengeService::InitHandlers(net::GamestateService& gamestateService) {
    // Replaced on each call, so later requests use the connection given last.
    messageHandler = &gamestateService;
    messageHandler->AddMessageHandler(LogicMessage::INVITE_OPONENT, OnInviteOponent);
    messageHandler->AddMessageHandler(LogicMessage::ACCEPT_INVITE, OnAcceptInvite);
    messageHandler->AddMessageHandler(LogicMessage::CHALLENGE, OnChallenge);
}

}  // namespace baize::session
