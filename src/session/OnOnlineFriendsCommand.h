#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class PlayerFriendsModel;
}

namespace baize::session {

// The "online_friends" push: marks which friends with a game account are online now.
class OnOnlineFriendsCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { Message = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::string Message;
    std::shared_ptr<core::PlayerFriendsModel> PlayerFriendsModel;
};

}  // namespace baize::session
