#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class DailyBonusModel;
}

namespace baize::rewards {

// The daily bonus's interval from the configuration's "progressive_bonus" object; without the
// object, or with no numeric "bonus_interval_duration" in it (logged), the interval is kept.
class ParseDailyBonusCommand : public inject::Command {
public:
    void SetPayload(const std::shared_ptr<const nlohmann::json>& data) { Data = data; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<const nlohmann::json> Data;
    std::shared_ptr<core::DailyBonusModel> DailyBonusModel;
};

}  // namespace baize::rewards
