#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class GamechipsBonusClaimedSignal;
class PlayerGamestateModel;
class ServerTimeModel;
}  // namespace baize::core

namespace baize::session {

// The "collect_coins_bounus" reply: the bonus time and the server clock always; with a
// "status", outside the web portal, the new balance and the bonus button's refresh.
class OnBonusCoinsClaimedCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { message = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::string message;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::ServerTimeModel> ServerTimeModel;
    std::shared_ptr<core::GamechipsBonusClaimedSignal> bonusClaimedSignal;
};

}  // namespace baize::session
