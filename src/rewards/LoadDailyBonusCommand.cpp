/*
 * Two commands that pass a daily-bonus request on to the player service, one to load the bonus and
 * one to collect it; Inject must run before Execute, which uses the service unchecked.
 */
#include "rewards/LoadDailyBonusCommand.h"

#include "core/services/IPlayerService.h"
#include "inject/Injector.h"

namespace baize::rewards {

void LoadDailyBonusCommand::Inject(inject::Injector& injector) {
    PlayerService = injector.Get<core::IPlayerService>();
}

void LoadDailyBonusCommand::Execute() {
    PlayerService->LoadDailyBonus();
}

void CollectProgressiveBonusCommand::Inject(inject::Injector& injector) {
    PlayerService = injector.Get<core::IPlayerService>();
}

void CollectProgressiveBonusCommand::Execute() {
    PlayerService->CollectProgressiveBonus();
}

}  // namespace baize::rewards
