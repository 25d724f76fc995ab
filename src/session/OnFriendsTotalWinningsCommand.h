#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class FinishedParsingTotalWinningsSignal;
class PlayerFriendsModel;
class PlayerGamestateModel;
}  // namespace baize::core

namespace baize::session {

// The friends ranking's totals: a friend's total is set, the player's own is only ever raised.
// A reply failing its checks is logged and changes nothing.
class OnFriendsTotalWinningsCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { Message = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<core::PlayerFriendsModel> PlayerFriendsModel;
    std::shared_ptr<core::PlayerGamestateModel> GamestateModel;
    std::shared_ptr<core::FinishedParsingTotalWinningsSignal> FinishedParsingTotalWinningsSignal;
    std::string Message;
};

}  // namespace baize::session
