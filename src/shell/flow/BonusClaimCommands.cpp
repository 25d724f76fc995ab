/*
 * Forwards each claim to one method of the bonus service. The base class holds the injected
 * service, so Inject must run before Execute, which uses the pointer without a test.
 */
#include "shell/flow/BonusClaimCommands.h"

#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "shell/bonus/BonusService.h"

namespace baize::shell {

void BonusClaimCommand::Inject(inject::Injector& injector) {
    BonusService = injector.Get<shell::BonusService>();
}

void ClaimBonusCoinsCommand::Execute() {
    BonusService->ClaimCoins();
}

void CollectConversionAwardBonusCommand::Execute() {
    BonusService->ClaimMobileMigrationReward();
}

void CollectWarmupBonusCommand::Execute() {
    engine::Log::Info(" Collect Warmup Bonus Command");
    BonusService->ClaimWarmupBonus();
}

}  // namespace baize::shell
