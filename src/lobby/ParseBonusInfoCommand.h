#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class BonusConfigModel;
}

namespace baize::lobby {

// The free-coins delay and amount and the social-link gold prize of the configuration, each
// written as it is read; the first one missing or malformed ends the parse (logged).
class ParseBonusInfoCommand : public inject::Command {
public:
    void SetPayload(const std::shared_ptr<const nlohmann::json>& data) { JsonData = data; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<const nlohmann::json> JsonData;
    std::shared_ptr<core::BonusConfigModel> BonusConfigModel;
};

}  // namespace baize::lobby
