#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class DailyBonusModel;
class ProgressiveBonusCollectedSignal;
}  // namespace baize::core

namespace baize::rewards {

// A "collect_progressive_bonus" reply: no bonus waits any more, whatever it says. Only a
// "status" of exactly "OK" with a readable "awarded_bonuses" list stamps the local collect time
// and announces the rewards.
class ParseProgressiveBonusCollectedResponse : public inject::Command {
public:
    static constexpr std::string_view SuccessStatus = "OK";

    void SetPayload(const std::string& text) { MessageParams = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::string MessageParams;
    std::shared_ptr<core::DailyBonusModel> DailyBonusModel;
    std::shared_ptr<core::ProgressiveBonusCollectedSignal> ProgressiveBonusCollectedSignal;
};

}  // namespace baize::rewards
