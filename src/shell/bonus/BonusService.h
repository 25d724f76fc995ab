#pragma once

#include <memory>
#include <string>

#include "net/vosk/IMessageHandler.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class BonusCoinsClaimResponseSignal;
class RewardMobileMigrationSignal;
class WarmupBonusCollectedSignal;
class GetRetentionBonusSignal;
}  // namespace baize::core

namespace baize::shell {

// The bonus requests on the game-state connection, and the routing of their replies: each time
// the connection comes up it registers the four reply names to their signals, replacing the
// earlier registrations. Requests carry the empty text and are sent whatever the connection's
// state; the retention bonus's claim has no reply of its own.
class BonusService : public net::IGamestateServiceHandler {
public:
    static constexpr const char* kCollectCoins = "collect_coins_bounus";  // spelled so on the wire
    static constexpr const char* kRewardMobileMigration = "reward_mobile_migration";
    static constexpr const char* kCollectWarmupBonus = "collect_warmup_bonus";
    static constexpr const char* kGetRetentionBonus = "get_retention_bonus";
    static constexpr const char* kClaimRetentionBonus = "claim_retention_bonus";

    std::shared_ptr<core::BonusCoinsClaimResponseSignal> BonusCoinsClaimedSignal;
    std::shared_ptr<core::RewardMobileMigrationSignal> RewardMobileMigrationSignal;
    std::shared_ptr<core::WarmupBonusCollectedSignal> WarmupBonusCollectedSignal;
    std::shared_ptr<core::GetRetentionBonusSignal> GetRetentionBonusSignal;

    void Inject(inject::Injector& injector);
    // Keeps the connection (which outlives this service: both are the root's) and registers the
    // reply names on it.
    void InitHandlers(net::GamestateService& gamestateService) override;

    void ClaimCoins();
    void ClaimMobileMigrationReward();
    void ClaimWarmupBonus();
    void GetRetentionBonus();
    // The claim, then at once a new request for the bonus's state.
    void ClaimRetentionBonus();

private:
    void Send(const char* name);

    net::IMessageHandler* messageHandler = nullptr;
};

}  // namespace baize::shell
