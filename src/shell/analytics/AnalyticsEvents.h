#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/MatchTypes.h"
#include "core/signals/AnalyticsSignals.h"
#include "core/types/GameTypes.h"
#include "core/types/PurchasePlaces.h"
#include "net/json/JSON.h"
#include "shell/analytics/AnalyticsEventHelper.h"

namespace baize::common {
class ApplicationModel;
}
namespace baize::core {
class AppStateModel;
class LoginModel;
class PlayerGamestateModel;
}  // namespace baize::core
namespace baize::engine {
class IDevice;
class IPreferences;
}  // namespace baize::engine
namespace baize::inject {
class Injector;
}
namespace baize::rewards {
class IDailyBonusReward;
}

namespace baize::shell {

class IGameResultsView;

// Builds every analytics record: the twelve common fields first, then the event's own fields,
// in a fixed order. Records are read from the models at the moment of the call.
class AnalyticsEvents {
public:
    // The running platform as the collector knows it.
    static constexpr std::string_view kPlatform = "Linux";

    void Inject(inject::Injector& injector);

    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<common::ApplicationModel> ApplicationModel;
    std::shared_ptr<core::LoginModel> LoginModel;
    // Device facts; absent in runs without a device (their fields are then empty).
    std::shared_ptr<engine::IDevice> Device;
    std::shared_ptr<engine::IPreferences> Preferences;

    std::string GetPlatform() const { return std::string(kPlatform); }

    net::JSON PreparePlayerEnteredEvent(const core::PlayerGamestateModel& playerGamestateModel);
    net::JSON PrepareDebugInfoEvent();
    net::JSON PrepareOpenedFromNotificationEvent(std::string_view notificationId,
                                                 std::string_view ids);
    net::JSON PrepareLevelUpEvent(int levelReached, int totalXp, int gamesPlayed, int GCWon,
                                  int GamesWon, core::GameTypes gameType);
    net::JSON PrepareAchievementUnlockedEvent(std::string_view achievementId);
    net::JSON PrepareReconnectionEvent();
    net::JSON PrepareGameStatusEvent(const IGameResultsView& gameResult, int stake, int GCstate,
                                     core::MatchTypes matchType, std::string_view activeCue,
                                     core::GameTypes gameType, core::RealGameTypes realGameType);
    // std::logic_error without a current game.
    net::JSON PrepareMatchingStatus(core::MatchingProgress matchingProgress, int playerLevel,
                                    int opponentLevel);
    net::JSON PrepareTutorialStatusEvent(TutorialStatus tutorialStatus, int tutorialStep,
                                         TutorialStartType startType);
    net::JSON PrepareTournamentStatusEvent(core::TournamentProgress tournamentProgress, int stake,
                                           core::GameTypes gameType, int roundReached, int GCWon);
    // std::logic_error without a current game.
    net::JSON PrepareTrainingStatusEvent(TrainingStatuses trainingStatus,
                                         std::string_view ButtonID);
    net::JSON PreparePurchaseAttemptEvent(shop::PurchasePlaces purchasePlace,
                                          PurchasedItems purchasedItem, int amountPurchased,
                                          std::string_view itemID);
    net::JSON PreparePurchaseSuccessEvent(std::string_view purchasePlace,
                                          PurchasedItems purchasedItem, int amountPurchased,
                                          std::string_view itemID, std::string_view currencyUsed,
                                          int currencySpend);
    net::JSON PrepareBonusStatusEvent(BonusTypes bonusType, CurrencyTypes currencyType,
                                      int collectedAmount);
    // The amount is written in single precision.
    net::JSON PrepareScratchcardAwardedEvent(std::int64_t coins);
    // Coins summed as the player sees them, in single precision; scratch cards listed.
    net::JSON PrepareDailyBonusCollectedEvent(
        int weekNumber, int dayNumber,
        const std::vector<std::shared_ptr<rewards::IDailyBonusReward>>& rewards);
    net::JSON PrepareSessionFunnelStepEvent(FunnelSteps stepName);
    // "Login_type" twice: the common field (the type held now), then the provider given here.
    net::JSON PrepareLoginStatus(core::LoginStatuses loginStatus, std::string_view loginType);
    net::JSON PrepareAppUpdateStatus(UpdateStatus updateStatus, std::string_view updateVersion,
                                     std::string_view currentVersion);
    net::JSON PrepareTooltipStatusEvent(TooltipID tooltipID);
    net::JSON PrepareButtonClickedEvent(ButtonID buttonID);
    net::JSON PrepareSpecialOfferWindow(int promotionId, std::string_view actionType,
                                        std::string_view windowType);
    net::JSON PrepareMainLobbySelection(std::string_view card);

private:
    net::JSON prepareBaseEvent(std::string_view eventName, std::string_view eventCategory);
    // The current game's name; std::logic_error without one.
    std::string CurrentGameName(std::string_view event) const;
    std::string AffiliateId() const;
    const std::string& DeviceId();

    std::weak_ptr<inject::Injector> injector_;
    std::string deviceId_;
    bool deviceIdRead_ = false;
};

}  // namespace baize::shell
