/*
 * Builds the JSON record of each analytics event and returns it to the caller; nothing is sent
 * here. Every Prepare method builds on prepareBaseEvent, which writes the event's names and the
 * player, platform, language, login and device fields, and then adds what its own event needs. The
 * common values are read from the injected models at that moment, so Inject must run first and a
 * record must be built while the state it describes still holds. Enum values go through Written
 * for lower case, or through MemberName where the declared case is kept, as for game types.
 */
#include "shell/analytics/AnalyticsEvents.h"

#include <stdexcept>

#include "common/format/GamechipsHelpers.h"
#include "common/time/ApplicationModel.h"
#include "core/models/ConfigModel.h"
#include "core/models/DailyBonusReward.h"
#include "core/models/LoginModel.h"
#include "core/models/LoginTypesExtensions.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/WebGLIntegrationModel.h"
#include "core/state/AppStateModel.h"
#include "engine/device/IDevice.h"
#include "engine/prefs/IPreferences.h"
#include "inject/Injector.h"
#include "shell/analytics/AnalyticsDeviceId.h"
#include "shell/analytics/IGameResultsView.h"

namespace baize::shell {

using H = AnalyticsEventHelper;
using net::JSON;

void AnalyticsEvents::Inject(inject::Injector& injector) {
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
    ApplicationModel = injector.Get<common::ApplicationModel>();
    LoginModel = injector.Get<core::LoginModel>();
    // Device and Preferences are optional: a null one is allowed for wherever it is used below.
    Device = injector.TryGet<engine::IDevice>();
    Preferences = injector.TryGet<engine::IPreferences>();
    // A weak reference, so that the builder does not keep the injector alive and AffiliateId can
    // tell when it is gone.
    injector_ = injector.weak_from_this();
}

std::string AnalyticsEvents::AffiliateId() const {
    // The configuration is a session object: the current one, not the one of the first login.
    if (auto injector = injector_.lock()) {
        if (auto config = injector->TryGet<core::ConfigModel>()) {
            return config->AffiliateId;
        }
    }
    return {};
}

// Asks AnalyticsDeviceId until it gives a non-empty id and then keeps that one. If the random
// source fails, this record gets an empty id and the next one tries again. Without preferences the
// id stays empty.
const std::string& AnalyticsEvents::DeviceId() {
    if (!deviceIdRead_ && Preferences) {
        deviceId_ = AnalyticsDeviceId::Get(*Preferences);
        deviceIdRead_ = !deviceId_.empty();
    }
    return deviceId_;
}

// Needs the login and application models; a missing device is written as the unknown type with
// empty OS fields.
JSON AnalyticsEvents::prepareBaseEvent(std::string_view eventName, std::string_view eventCategory) {
    JSON event;
    event.AddField("Event_name", eventName);
    event.AddField("Event_category", eventCategory);
    int playerId = 0;
    // Player_ID stays 0 until login, and the social model is read only for a logged-in player.
    if (LoginModel->IsLoggedIn.Value()) {
        playerId = PlayerGamestateModel->PlayerSocialModel().ID;
    }
    event.AddField("Player_ID", playerId);
    event.AddField("Affiliate_ID", AffiliateId());
    event.AddField("Platform_ID", GetPlatform());
    event.AddField(
        "Device_category",
        H::ToLower(engine::DeviceTypeName(Device ? Device->Type() : engine::DeviceType::Unknown)));
    event.AddField("Language_ID", ApplicationModel->Language);
    event.AddField("Game_ID", ApplicationModel->GameID);
    event.AddField("Login_type",
                   core::LoginTypesExtensions::ToPrettyString(LoginModel->LoginType.Value()));
    event.AddField("Device_ID", DeviceId());
    // Splits at the first space: "Android 13 beta" gives OS_ID "android" and OS_version "13 beta".
    const std::string os = Device ? Device->OperatingSystem() : std::string();
    const std::size_t space = os.find(' ');
    // With no space, substr(0, npos) takes the whole text. The version then needs its own test,
    // because npos + 1 wraps to 0 and would repeat the whole text as the version.
    event.AddField("OS_ID", H::ToLower(os.substr(0, space)));
    event.AddField("OS_version", space == std::string::npos ? std::string() : os.substr(space + 1));
    return event;
}

// Name of the current game, in its declared case, for the records that cannot do without one;
// event is only used in the error text.
std::string AnalyticsEvents::CurrentGameName(std::string_view event) const {
    const auto& game = AppStateModel->CurrentGame();
    if (!game) {
        throw std::logic_error(std::string(event) + " needs a current game, and none is set");
    }
    return MemberName(*game);
}

// Balances and statistics come from the argument, while Player_ID comes from the injected model
// through prepareBaseEvent, so the two have to describe the same player.
JSON AnalyticsEvents::PreparePlayerEnteredEvent(
    const core::PlayerGamestateModel& playerGamestateModel) {
    JSON event = prepareBaseEvent(H::NAME_PLAYERD_ENTERED, H::CATEGORY_PLAYER_INFO);
    const auto& inventory = playerGamestateModel.PlayerInventoryModel();
    // Whole 64-bit counters: a balance of 2^31 or more must not turn negative.
    event.AddField("GC_state", inventory.Gamechips.Value());
    event.AddField("GP_state", inventory.Gold.Value());
    JSON level;
    JSON xp;
    // Fills two objects keyed by game name: a Billiard8 entry with level 12 and 340 XP adds
    // "Billiard8": 12 to Level and "Billiard8": 340 to XP.
    for (const auto& [game, statistics] : playerGamestateModel.GameStatisticsModel()) {
        level.AddField(MemberName(game), statistics.Level);
        xp.AddField(MemberName(game), statistics.Xp);
    }
    event.AddField("Level", std::move(level));
    event.AddField("XP", std::move(xp));
    event.AddField("Device_model", Device ? Device->DeviceModel() : std::string());
    event.AddField("Device_runs", ApplicationModel->DeviceRuns);
    return event;
}

JSON AnalyticsEvents::PrepareDebugInfoEvent() {
    JSON event = prepareBaseEvent(H::NAME_DEBUG_INFO, H::CATEGORY_DEBUG);
    const engine::ScreenSize screen = Device ? Device->Screen() : engine::ScreenSize{};
    event.AddField("Resolution_width", screen.width);
    event.AddField("Resolution_height", screen.height);
    return event;
}

JSON AnalyticsEvents::PrepareOpenedFromNotificationEvent(std::string_view notificationId,
                                                         std::string_view ids) {
    JSON event = prepareBaseEvent(H::NAME_TRAFFIC_SOURCE, H::CATEGORY_PLAYER_INFO);
    event.AddField("Traffic_source", "push_notification");
    event.AddField("Notification_ID", notificationId);
    event.AddField("Push_IDS", ids);
    return event;
}

JSON AnalyticsEvents::PrepareLevelUpEvent(int levelReached, int totalXp, int gamesPlayed, int GCWon,
                                          int GamesWon, core::GameTypes gameType) {
    JSON event = prepareBaseEvent(H::NAME_LEVEL_UP, H::CATEGORY_PLAYER_INFO);
    event.AddField("Level_reached", levelReached);
    event.AddField("Total_XP", totalXp);
    event.AddField("Games_played", gamesPlayed);
    event.AddField("GC_won", GCWon);
    event.AddField("Games_won", GamesWon);
    event.AddField("Game_type", MemberName(gameType));
    return event;
}

JSON AnalyticsEvents::PrepareAchievementUnlockedEvent(std::string_view achievementId) {
    JSON event = prepareBaseEvent(H::NAME_ACHIEVEMENT_UNLOCKED, H::CATEGORY_PLAYER_INFO);
    event.AddField("Achievement_id", achievementId);
    return event;
}

JSON AnalyticsEvents::PrepareReconnectionEvent() {
    return prepareBaseEvent(H::NAME_RECONNECTION, H::CATEGORY_DEBUG);
}

// Serves both ends of a game: the application state, not an argument, decides the stage, so the
// caller has to build the record before that state changes.
JSON AnalyticsEvents::PrepareGameStatusEvent(const IGameResultsView& gameResult, int stake,
                                             int GCstate, core::MatchTypes matchType,
                                             std::string_view activeCue, core::GameTypes gameType,
                                             core::RealGameTypes realGameType) {
    JSON event = prepareBaseEvent(H::NAME_GAME_STATUS, H::CATEGORY_GAMEPLAY);
    const core::AppStates state = AppStateModel->FSM().CurrentState();
    // GAME_RESULTS writes stage "ended" and a result, PLAYING_GAME writes "started" alone, and in
    // any other state both fields are left out.
    if (state == core::AppStates::GAME_RESULTS) {
        event.AddField("Game_stage", Written(GameStages::Ended));
        event.AddField("Game_result",
                       Written(gameResult.IsWinner() ? GameResults::Won : GameResults::Lost));
    } else if (state == core::AppStates::PLAYING_GAME) {
        event.AddField("Game_stage", Written(GameStages::Started));
    }
    event.AddField("Stake", stake);
    event.AddField("Game_type", MemberName(gameType));
    event.AddField("Match_type", Written(matchType));
    event.AddField("GC_state", GCstate);
    event.AddField("Cue_used", activeCue);
    // Only snooker records carry the mode, which names the variant: SnookerExpert is written as
    // "snookerexpert".
    if (gameType == core::GameTypes::Snooker) {
        event.AddField("Game_mode", Written(realGameType));
    }
    if (gameResult.IsWinner()) {
        // Conceding is tested first, so an opponent who both conceded and disconnected counts as
        // "surrender".
        const WinTypes win = gameResult.OpponentConceded()       ? WinTypes::Surrender
                             : gameResult.OpponentDisconnected() ? WinTypes::Disconnect
                                                                 : WinTypes::Regular;
        event.AddField("Win_type", Written(win));
    }
    return event;
}

JSON AnalyticsEvents::PrepareMatchingStatus(core::MatchingProgress matchingProgress,
                                            int playerLevel, int opponentLevel) {
    // Looked up first, so a missing game throws before the record is begun.
    const std::string game = CurrentGameName(H::NAME_MATCHING_STATUS);
    JSON event = prepareBaseEvent(H::NAME_MATCHING_STATUS, H::CATEGORY_GAMEPLAY);
    event.AddField("Matching_progress", Written(matchingProgress));
    event.AddField("Game_type", game);
    // For other progress values the two level arguments are ignored.
    if (matchingProgress == core::MatchingProgress::Success) {
        event.AddField("Player_level", playerLevel);
        event.AddField("Opponent_level", opponentLevel);
    }
    return event;
}

// Each progress value uses at most one of the other arguments: Started takes startType, Progress
// takes tutorialStep, and Ended and Cancelled take neither.
JSON AnalyticsEvents::PrepareTutorialStatusEvent(TutorialStatus tutorialStatus, int tutorialStep,
                                                 TutorialStartType startType) {
    JSON event = prepareBaseEvent(H::NAME_TUTORIAL_STATUS, H::CATEGORY_GAMEPLAY);
    event.AddField("Tutorial_progress", Written(tutorialStatus));
    if (tutorialStatus == TutorialStatus::Started) {
        event.AddField("Start_type", Written(startType));
    }
    if (tutorialStatus == TutorialStatus::Progress) {
        event.AddField("Tutorial_step", tutorialStep);
    }
    return event;
}

// Stake and game type are in every record; roundReached and GCWon are ignored unless the player
// was eliminated or won.
JSON AnalyticsEvents::PrepareTournamentStatusEvent(core::TournamentProgress tournamentProgress,
                                                   int stake, core::GameTypes gameType,
                                                   int roundReached, int GCWon) {
    JSON event = prepareBaseEvent(H::NAME_TOURNAMENT_STATUS, H::CATEGORY_GAMEPLAY);
    event.AddField("Tournament_progress", Written(tournamentProgress));
    event.AddField("Stake", stake);
    event.AddField("Game_type", MemberName(gameType));
    if (tournamentProgress == core::TournamentProgress::Eliminated) {
        event.AddField("Round_reached", roundReached);
    } else if (tournamentProgress == core::TournamentProgress::Won) {
        // Only the final pays a prize.
        if (roundReached == 2) {
            // Winning round 1 with a GCWon of 500 writes Round_reached 1 and no GC_won; winning
            // round 2 writes both.
            event.AddField("GC_won", GCWon);
        }
        event.AddField("Round_reached", roundReached);
    }
    return event;
}

// The ButtonID parameter is text and hides the enumeration of that name; it is written as passed,
// and only while training is ongoing. Throws when no current game is set.
JSON AnalyticsEvents::PrepareTrainingStatusEvent(TrainingStatuses trainingStatus,
                                                 std::string_view ButtonID) {
    const std::string game = CurrentGameName(H::NAME_TRAINING_STATUS);
    JSON event = prepareBaseEvent(H::NAME_TRAINING_STATUS, H::CATEGORY_ACTIVITY);
    event.AddField("Training_status", Written(trainingStatus));
    if (trainingStatus == TrainingStatuses::Ongoing) {
        event.AddField("Button_ID", ButtonID);
    }
    event.AddField("Game_type", game);
    return event;
}

// The place is an enum here and goes through Written; the success record takes it as text and
// lower-cases it, so "Shop" reads "shop" in both.
JSON AnalyticsEvents::PreparePurchaseAttemptEvent(shop::PurchasePlaces purchasePlace,
                                                  PurchasedItems purchasedItem, int amountPurchased,
                                                  std::string_view itemID) {
    JSON event = prepareBaseEvent(H::NAME_PURCHASE_ATTEMPT, H::CATEGORY_MONETISATION);
    event.AddField("Purchased_item", Written(purchasedItem));
    event.AddField("Amount_purchased", amountPurchased);
    event.AddField("Item_ID", itemID);
    event.AddField("Purchase_place", Written(purchasePlace));
    return event;
}

JSON AnalyticsEvents::PreparePurchaseSuccessEvent(std::string_view purchasePlace,
                                                  PurchasedItems purchasedItem, int amountPurchased,
                                                  std::string_view itemID,
                                                  std::string_view currencyUsed,
                                                  int currencySpend) {
    JSON event = prepareBaseEvent(H::NAME_PURCHASE_SUCCESS, H::CATEGORY_MONETISATION);
    event.AddField("Purchased_item", Written(purchasedItem));
    event.AddField("Amount_purchased", amountPurchased);
    event.AddField("Item_ID", itemID);
    event.AddField("Currency_used", currencyUsed);
    event.AddField("Currency_spent", currencySpend);
    event.AddField("Purchase_place", H::ToLower(purchasePlace));
    return event;
}

JSON AnalyticsEvents::PrepareBonusStatusEvent(BonusTypes bonusType, CurrencyTypes currencyType,
                                              int collectedAmount) {
    JSON event = prepareBaseEvent(H::NAME_BONUS_STATUS, H::CATEGORY_BONUS);
    event.AddField("Bonus_type", Written(bonusType));
    // One amount argument serves two keys: Gold goes to GP_collected, and everything else to
    // GC_collected.
    event.AddField(currencyType == CurrencyTypes::Gold ? "GP_collected" : "GC_collected",
                   collectedAmount);
    return event;
}

JSON AnalyticsEvents::PrepareScratchcardAwardedEvent(std::int64_t coins) {
    JSON event = prepareBaseEvent(H::NAME_BONUS_STATUS, H::CATEGORY_BONUS);
    // The same text that Written gives for BonusTypes::Scratch, so both ways of reporting a
    // scratch bonus match.
    event.AddField("Bonus_type", "scratch");
    event.AddField("GC_collected", static_cast<float>(coins));
    return event;
}

// Folds a day's rewards into one record: coins are summed into one number, scratches are listed as
// text, and other kinds of reward leave no trace.
JSON AnalyticsEvents::PrepareDailyBonusCollectedEvent(
    int weekNumber, int dayNumber,
    const std::vector<std::shared_ptr<rewards::IDailyBonusReward>>& rewards) {
    JSON event = prepareBaseEvent(H::NAME_BONUS_STATUS, H::CATEGORY_BONUS);
    event.AddField("Bonus_type", "daily_bonus");
    // Week 2, day 3 is written as "w2d3".
    event.AddField("Daily_bonus_day",
                   "w" + std::to_string(weekNumber) + "d" + std::to_string(dayNumber));
    std::int64_t coins = 0;
    std::string goods;
    for (const auto& reward : rewards) {
        if (!reward) {
            continue;
        }
        if (reward->Item() == rewards::DailyBonusRewardItemType::COINS) {
            // Each quantity is converted on its own before it is added to the 64-bit total.
            coins += common::GamechipsHelpers::RealGamechipsValue(
                reward->Quantity(), core::WebGLIntegrationModel::IsZentrig.Value());
        } else if (reward->Item() == rewards::DailyBonusRewardItemType::SCRATCHES) {
            // The separator goes in front of all but the first entry: quantities 3 and 5 give "3
            // scratch, 5 scratch".
            goods += (goods.empty() ? "" : ", ") + std::to_string(reward->Quantity()) + " scratch";
        }
    }
    // A day without coins has no GC_collected at all, rather than a 0; Goods_collected is likewise
    // left out when empty.
    if (coins > 0) {
        event.AddField("GC_collected", static_cast<float>(coins));
    }
    if (!goods.empty()) {
        event.AddField("Goods_collected", goods);
    }
    return event;
}

JSON AnalyticsEvents::PrepareSessionFunnelStepEvent(FunnelSteps stepName) {
    JSON event = prepareBaseEvent(H::NAME_SESSION_FUNNEL_STEP, H::CATEGORY_FUNNEL);
    event.AddField("Step_name", Written(stepName));
    return event;
}

JSON AnalyticsEvents::PrepareLoginStatus(core::LoginStatuses loginStatus,
                                         std::string_view loginType) {
    JSON event = prepareBaseEvent(H::NAME_LOGIN_STATUS, H::CATEGORY_MOBILE_ONLY);
    event.AddField("Login_status", Written(loginStatus));
    event.AddField("Login_type", loginType);
    return event;
}

JSON AnalyticsEvents::PrepareAppUpdateStatus(UpdateStatus updateStatus,
                                             std::string_view updateVersion,
                                             std::string_view currentVersion) {
    JSON event = prepareBaseEvent(H::NAME_UPDATE_STATUS, H::CATEGORY_MOBILE_ONLY);
    event.AddField("Update_status", Written(updateStatus));
    event.AddField("Update_version", updateVersion);
    event.AddField("Current_version", currentVersion);
    return event;
}

JSON AnalyticsEvents::PrepareTooltipStatusEvent(TooltipID tooltipID) {
    JSON event = prepareBaseEvent(H::NAME_TOOLTIP_STATUS, H::CATEGORY_UI);
    // Fixed text: the record only tells that a tooltip was shown, so there is no status argument.
    event.AddField("Tooltip_status", "displayed");
    event.AddField("Tooltip_ID", Written(tooltipID));
    return event;
}

JSON AnalyticsEvents::PrepareButtonClickedEvent(ButtonID buttonID) {
    JSON event = prepareBaseEvent(H::NAME_BUTTON_CLICKED, H::CATEGORY_UI);
    event.AddField("Button_ID", Written(buttonID));
    // The state is read when the record is built, so build it before the click moves the
    // application on; the state name is written in upper case, unlike the button's.
    event.AddField("App_state", H::ToUpper(core::EnumName(AppStateModel->FSM().CurrentState())));
    return event;
}

// Action and window type go out in the caller's spelling, without lower-casing.
JSON AnalyticsEvents::PrepareSpecialOfferWindow(int promotionId, std::string_view actionType,
                                                std::string_view windowType) {
    JSON event = prepareBaseEvent(H::NAME_SPECIAL_OFFER_WINDOW, H::CATEGORY_MONETISATION);
    event.AddField("Promotion_ID", promotionId);
    event.AddField("Action_type", actionType);
    event.AddField("Window_type", windowType);
    return event;
}

// The card is text chosen by the caller and written unchanged.
JSON AnalyticsEvents::PrepareMainLobbySelection(std::string_view card) {
    JSON event = prepareBaseEvent(H::NAME_MAIL_LOBBY_SELECTION, H::CATEGORY_UI);
    event.AddField("Selected_card", card);
    return event;
}

}  // namespace baize::shell
