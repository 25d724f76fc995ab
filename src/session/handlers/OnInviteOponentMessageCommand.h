#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::shell {
class LobbyNotificationManagerModel;
}

namespace baize::session {

// The "invite_oponent" push: a friend's invitation waits in the lobby's queue until the lobby
// can show it.
class OnInviteOponentMessageCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { MessageParams = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::string MessageParams;
    std::shared_ptr<shell::LobbyNotificationManagerModel> LobbyNotificationManager;
};

}  // namespace baize::session
