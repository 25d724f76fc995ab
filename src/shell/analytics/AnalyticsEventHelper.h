/*
 * Defines the vocabulary of the analytics records: enumerations for field values, constants for
 * categories and event names, and the functions that turn a value into text. An enum value becomes
 * text through MemberName, which keeps the declared letter case, or through Written, which
 * lower-cases that name. The enumerations here have no explicit values, so they count from 0 and
 * their order is the index into the name tables behind MemberName. A new or moved member therefore
 * needs the same change in its table.
 */
#pragma once

#include <string>
#include <string_view>

#include "core/models/MatchTypes.h"
#include "core/signals/AnalyticsSignals.h"
#include "core/signals/LoginSignals.h"
#include "core/state/AppStates.h"
#include "core/types/GameTypes.h"
#include "core/types/PurchasePlaces.h"

namespace baize::shell {

// The enumerations that analytics events carry. Members keep the names the collector expects;
// an event writes a member's name lower-cased unless its builder says otherwise.
enum class BonusTypes { Scratch, Jackpot, Half_Hour, First_Fb_Login };
// Chooses the amount key of "bonus_status"; never written itself.
enum class CurrencyTypes { Coins, Gold };
// A member added at the end without a name in the table is written as its number, here "6"; one
// put in the middle shifts the names of those that follow.
enum class PurchasedItems { Cue, Tricks, Coins, Gold, Scratchcards, SpecialOffer };
enum class FunnelSteps { Web_Loader, Loader_Start, Loader_End };
enum class TrainingStatuses { Start, Ongoing, End };
// Started adds the start type to the record and Progress the step number; the other two add
// neither.
enum class TutorialStatus { Started, Progress, Ended, Cancelled };
enum class TutorialStartType { First_Session, Manual };
enum class UpdateStatus {
    Notification_Displayed,
    Discard_notification,
    Update_Click,
    Update_Successful,
    Update_Unsuccessful
};
enum class TooltipID { Shop_Button, Start_Tutorial_Settings_Button };
// Written by the "button_clicked" record; the training record takes its button as text instead.
enum class ButtonID { Reset, Undo, Play, Forward, Shop, Settings };
// Picked from the application state, not passed in by the caller of the game record.
enum class GameStages { Started, Ended };
enum class GameResults { Won, Lost };
// Written only for a winner; Surrender is chosen ahead of Disconnect when both apply.
enum class WinTypes { Regular, Surrender, Disconnect };

// Category and event names of the analytics records.
class AnalyticsEventHelper {
public:
    // These texts go into records as they stand, without Written, so they are spelled in lower
    // case here.
    static constexpr std::string_view CATEGORY_PLAYER_INFO = "player_info";
    static constexpr std::string_view CATEGORY_DEBUG = "debug";
    static constexpr std::string_view CATEGORY_GAMEPLAY = "gameplay";
    static constexpr std::string_view CATEGORY_ACTIVITY = "activity";
    static constexpr std::string_view CATEGORY_MONETISATION = "monetisation";
    static constexpr std::string_view CATEGORY_BONUS = "bonus";
    static constexpr std::string_view CATEGORY_FUNNEL = "funnel";
    static constexpr std::string_view CATEGORY_MOBILE_ONLY = "mobile_only";
    static constexpr std::string_view CATEGORY_UI = "ui";

    // Records carry the text on the right, so changing it gives the collector a different event,
    // while renaming the constant does not.
    static constexpr std::string_view NAME_PLAYERD_ENTERED = "player_entered";
    static constexpr std::string_view NAME_FB_DEMOGRAPHY = "fb_demography";
    static constexpr std::string_view NAME_TRAFFIC_SOURCE = "traffic_source";
    static constexpr std::string_view NAME_LEVEL_UP = "level_up";
    static constexpr std::string_view NAME_ACHIEVEMENT_UNLOCKED = "achievement_unlocked";
    static constexpr std::string_view NAME_DEBUG_INFO = "debug_info";
    static constexpr std::string_view NAME_RECONNECTION = "reconnection";
    static constexpr std::string_view NAME_GAME_STATUS = "game_status";
    static constexpr std::string_view NAME_MATCHING_STATUS = "matching_status";
    static constexpr std::string_view NAME_TUTORIAL_STATUS = "tutorial_status";
    static constexpr std::string_view NAME_TOURNAMENT_STATUS = "tournament_status";
    static constexpr std::string_view NAME_TRAINING_STATUS = "training_status";
    static constexpr std::string_view NAME_PURCHASE_ATTEMPT = "purchase_attempt";
    static constexpr std::string_view NAME_PURCHASE_SUCCESS = "purchase_success";
    static constexpr std::string_view NAME_BONUS_STATUS = "bonus_status";
    static constexpr std::string_view NAME_SESSION_FUNNEL_STEP = "session_funnel_step";
    static constexpr std::string_view NAME_LOGIN_STATUS = "login_status";
    static constexpr std::string_view NAME_UPDATE_STATUS = "app_update_status";
    static constexpr std::string_view NAME_TOOLTIP_STATUS = "tooltip_status";
    static constexpr std::string_view NAME_BUTTON_CLICKED = "button_clicked";
    static constexpr std::string_view NAME_SPECIAL_OFFER_WINDOW = "special_offer_window";
    static constexpr std::string_view NAME_AB_TEST_GROUPS = "ab_test_groups";
    static constexpr std::string_view NAME_MAIL_LOBBY_SELECTION = "main_lobby_selection";

    // ASCII letters only, whatever the device's language.
    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);
};

// Member names as declared ("Half_Hour", "Billiard8UK"); a value without a member gives its
// number.
std::string MemberName(BonusTypes value);
std::string MemberName(PurchasedItems value);
std::string MemberName(FunnelSteps value);
std::string MemberName(TrainingStatuses value);
std::string MemberName(TutorialStatus value);
std::string MemberName(TutorialStartType value);
std::string MemberName(UpdateStatus value);
std::string MemberName(TooltipID value);
std::string MemberName(ButtonID value);
std::string MemberName(GameStages value);
std::string MemberName(GameResults value);
std::string MemberName(WinTypes value);
// The overloads for core and shop enumerations must be declared before Written: argument-dependent
// lookup searches the enumeration's own namespace and would not find a later one in shell.
std::string MemberName(core::LoginStatuses value);
std::string MemberName(core::MatchingProgress value);
std::string MemberName(core::TournamentProgress value);
std::string MemberName(core::MatchTypes value);
std::string MemberName(core::GameTypes value);
std::string MemberName(core::RealGameTypes value);
std::string MemberName(shop::PurchasePlaces value);

// How an event writes a member: its name lower-cased.
template <class E>
std::string Written(E value) {
    // Half_Hour becomes "half_hour"; a value without a name passes as its digits.
    return AnalyticsEventHelper::ToLower(MemberName(value));
}

}  // namespace baize::shell
