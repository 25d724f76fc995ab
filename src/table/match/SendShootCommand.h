#pragma once

#include <memory>
#include <optional>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class TableService;

// The own strike goes to the server as the physics library described it.
class SendShootCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(const std::optional<std::string>& strike) { StrikeParams = strike; }
    void Execute() override;

    std::optional<std::string> StrikeParams;
    std::shared_ptr<table::TableService> TableService;
};

}  // namespace baize::table
