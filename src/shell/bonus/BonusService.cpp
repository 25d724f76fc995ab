/*
 * Sends bonus requests by name over the game-state connection and ties the replies to signals.
 * Inject has to run before InitHandlers, which registers the injected signals as reply handlers.
 * Until InitHandlers has stored the connection, a request is logged and dropped, not queued for
 * later.
 */
#include "shell/bonus/BonusService.h"

#include "core/signals/ServerReplySignals.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "net/vosk/GamestateService.h"

namespace baize::shell {

void BonusService::Inject(inject::Injector& injector) {
    BonusCoinsClaimedSignal = injector.Get<core::BonusCoinsClaimResponseSignal>();
    RewardMobileMigrationSignal = injector.Get<core::RewardMobileMigrationSignal>();
    WarmupBonusCollectedSignal = injector.Get<core::WarmupBonusCollectedSignal>();
    GetRetentionBonusSignal = injector.Get<core::GetRetentionBonusSignal>();
}

void BonusService::InitHandlers(net::GamestateService& gamestateService) {
    // Only the address is kept, without ownership, so the connection must outlive the requests
    // sent through it.
    messageHandler = &gamestateService;
    messageHandler->AddMessageHandler(kCollectCoins, BonusCoinsClaimedSignal);
    messageHandler->AddMessageHandler(kRewardMobileMigration, RewardMobileMigrationSignal);
    messageHandler->AddMessageHandler(kCollectWarmupBonus, WarmupBonusCollectedSignal);
    messageHandler->AddMessageHandler(kGetRetentionBonus, GetRetentionBonusSignal);
}

void BonusService::Send(const char* name) {
    if (!messageHandler) {
        engine::Log::Warning("Bonus request ", name, " dropped: no game-state connection yet");
        return;
    }
    messageHandler->SendMessage(name, "");
}

void BonusService::ClaimCoins() {
    Send(kCollectCoins);
}

void BonusService::ClaimMobileMigrationReward() {
    Send(kRewardMobileMigration);
}

void BonusService::ClaimWarmupBonus() {
    Send(kCollectWarmupBonus);
}

void BonusService::GetRetentionBonus() {
    Send(kGetRetentionBonus);
}

void BonusService::ClaimRetentionBonus() {
    // The claim goes first and a new query follows it. InitHandlers registers no handler for the
    // claim itself, so GetRetentionBonusSignal brings the answer to the query.
    Send(kClaimRetentionBonus);
    Send(kGetRetentionBonus);
}

}  // namespace baize::shell
