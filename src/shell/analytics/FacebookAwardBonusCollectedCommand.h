#pragma once

#include <memory>
#include <string>

#include "shell/analytics/AnalyticsCommand.h"

namespace baize::core {
class BonusConfigModel;
class ParsePlayerInfoSignal;
}  // namespace baize::core

namespace baize::shell {

// The social-login award reply: when its "status" is "Ok", the player models are refreshed from
// it first, then "bonus_status" first_fb_login with the gold prize. Anything else does nothing.
class FacebookAwardBonusCollectedCommand : public AnalyticsCommand {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(const std::string& reply) { Reply = reply; }
    void Execute() override;

    std::string Reply;
    std::shared_ptr<core::BonusConfigModel> BonusConfigModel;
    std::shared_ptr<core::ParsePlayerInfoSignal> ParsePlayerInfoSignal;
};

}  // namespace baize::shell
