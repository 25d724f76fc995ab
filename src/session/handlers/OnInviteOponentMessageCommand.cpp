/*
 * Converts an invitation push into a notification and queues it with the lobby's manager. A
 * message that cannot be read, or that names an unknown game, is logged and dropped.
 */
#include "session/handlers/OnInviteOponentMessageCommand.h"

#include <stdexcept>

#include "core/types/GameTypes.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "session/handlers/ReplyDocument.h"
#include "shell/notifications/InviteFromOponentNotification.h"
#include "shell/notifications/LobbyNotificationManagerModel.h"

namespace baize::session {

void OnInviteOponentMessageCommand::Inject(inject::Injector& injector) {
    LobbyNotificationManager = injector.Get<shell::LobbyNotificationManagerModel>();
}

void OnInviteOponentMessageCommand::Execute() {
    std::shared_ptr<shell::InviteFromOponentNotification> invitation;
    try {
        // Parsing and conversion share one try, so a failure in either ends the command before the
        // queue is touched.
        invitation = shell::InviteFromOponentNotification::FromJSON(ReadReplyObject(MessageParams));
    } catch (const std::exception& e) {
        engine::Log::Warning("OnInviteOponentMessageCommand: ", e.what());
        return;
    }
    // An unknown game arrives here as a value, not an exception, hence the separate test.
    if (invitation->GameType == core::GameTypes::Undefined) {
        engine::Log::Warning("OnInviteOponentMessageCommand: unknown \"game_id\"; ignored");
        return;
    }
    LobbyNotificationManager->EnqueueNotification(invitation);
}

}  // namespace baize::session
