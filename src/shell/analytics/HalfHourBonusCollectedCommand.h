#pragma once

#include <memory>
#include <string>

#include "shell/analytics/AnalyticsCommand.h"

namespace baize::core {
class BonusConfigModel;
}

namespace baize::shell {

// The free-coins reply: "bonus_status" half_hour with the bonus's displayed amount, when the
// reply carries a "status" at all.
class HalfHourBonusCollectedCommand : public AnalyticsCommand {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(const std::string& reply) { Reply = reply; }
    void Execute() override;

    std::string Reply;
    std::shared_ptr<core::BonusConfigModel> BonusConfigModel;
};

}  // namespace baize::shell
