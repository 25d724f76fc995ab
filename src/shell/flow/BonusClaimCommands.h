#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::shell {

class BonusService;

// The bonus claims: each sends its request and waits for nothing; the replies are routed by
// BonusService.

class BonusClaimCommand : public inject::Command {
public:
    std::shared_ptr<shell::BonusService> BonusService;
    void Inject(inject::Injector& injector);
};

// The lobby's free coins.
class ClaimBonusCoinsCommand : public BonusClaimCommand {
public:
    void Execute() override;
};

// The award for linking a social account.
class CollectConversionAwardBonusCommand : public BonusClaimCommand {
public:
    void Execute() override;
};

// The warm-up bonus.
class CollectWarmupBonusCommand : public BonusClaimCommand {
public:
    void Execute() override;
};

}  // namespace baize::shell
