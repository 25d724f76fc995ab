#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class IPlayerService;
}

namespace baize::rewards {

// Asks the server for the daily bonus ("get_progressive_bonus").
class LoadDailyBonusCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<core::IPlayerService> PlayerService;
};

// Collects today's daily bonus ("collect_progressive_bonus").
class CollectProgressiveBonusCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<core::IPlayerService> PlayerService;
};

}  // namespace baize::rewards
