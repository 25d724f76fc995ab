#pragma once

#include <memory>

#include "shell/analytics/AnalyticsCommand.h"

namespace baize::core {
class PlayerGamestateModel;
class PlayerInfoUpdatedSignal;
class ShowedSpecialOffersModel;
}  // namespace baize::core

namespace baize::shell {

// The game-state session started: the special offers shown so far are forgotten, and once the
// player's information has been parsed, "player_entered" and "debug_info" go.
class StartSessionCommand : public AnalyticsCommand {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<core::ShowedSpecialOffersModel> ShowedSpecialOffersModel;
    std::shared_ptr<core::PlayerInfoUpdatedSignal> PlayerInfoUpdatedSignal;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;

private:
    void SendSessionEvents();
};

}  // namespace baize::shell
