/*
 * Turns the enumerations carried by analytics records into text. Each MemberName overload passes
 * its own table to NameIn, which uses the enum value as an index, so a table's order must follow
 * the order of its enumeration's values. The tables keep the declared letter case; callers that
 * want another case run the result through ToLower or ToUpper. Nothing here keeps state: the
 * tables are constants and each call returns a new string.
 */
#include "shell/analytics/AnalyticsEventHelper.h"

#include <array>
#include <cstddef>

namespace baize::shell {
namespace {

// The name at the value's position from `first`, else the value's number.
template <class E, std::size_t N>
std::string NameIn(const std::array<std::string_view, N>& names, E value, int first = 0) {
    // Subtracting first moves the lowest value to index 0; for a table that starts at -1, value 0
    // takes the second name.
    const int index = static_cast<int>(value) - first;
    // The sign is tested before the cast, since a negative index cast to size_t would become a
    // huge number.
    if (index >= 0 && static_cast<std::size_t>(index) < N) {
        return std::string(names[static_cast<std::size_t>(index)]);
    }
    // The number is the value itself, without the shift: value 9 with first -1 gives "9", not
    // "10".
    return std::to_string(static_cast<int>(value));
}

// Names stand in the order of the enumerators, and the array size is part of the type: one name
// too many does not compile, while one too few leaves an empty name at the end.
constexpr std::array<std::string_view, 4> kBonusTypes = {"Scratch", "Jackpot", "Half_Hour",
                                                         "First_Fb_Login"};
constexpr std::array<std::string_view, 6> kPurchasedItems = {
    "Cue", "Tricks", "Coins", "Gold", "Scratchcards", "SpecialOffer"};
constexpr std::array<std::string_view, 3> kFunnelSteps = {"Web_Loader", "Loader_Start",
                                                          "Loader_End"};
constexpr std::array<std::string_view, 3> kTrainingStatuses = {"Start", "Ongoing", "End"};
constexpr std::array<std::string_view, 4> kTutorialStatus = {"Started", "Progress", "Ended",
                                                             "Cancelled"};
constexpr std::array<std::string_view, 2> kTutorialStartType = {"First_Session", "Manual"};
constexpr std::array<std::string_view, 5> kUpdateStatus = {
    "Notification_Displayed", "Discard_notification", "Update_Click", "Update_Successful",
    "Update_Unsuccessful"};
constexpr std::array<std::string_view, 2> kTooltipID = {"Shop_Button",
                                                        "Start_Tutorial_Settings_Button"};
constexpr std::array<std::string_view, 6> kButtonID = {"Reset",   "Undo", "Play",
                                                       "Forward", "Shop", "Settings"};
constexpr std::array<std::string_view, 2> kGameStages = {"Started", "Ended"};
constexpr std::array<std::string_view, 2> kGameResults = {"Won", "Lost"};
constexpr std::array<std::string_view, 3> kWinTypes = {"Regular", "Surrender", "Disconnect"};
constexpr std::array<std::string_view, 5> kLoginStatuses = {"Attempt", "Failed", "Canceled",
                                                            "Success", "Logout"};
constexpr std::array<std::string_view, 4> kMatchingProgress = {"Started", "Success", "Aborted",
                                                               "Cancelled"};
constexpr std::array<std::string_view, 5> kTournamentProgress = {"Signed_In", "Signed_Out",
                                                                 "Started", "Eliminated", "Won"};
constexpr std::array<std::string_view, 3> kMatchTypes = {"Tournament", "Regular", "Challenge"};
// Starts at value -1, so "Undefined" is the name of -1 and "Billiard8" of 0.
constexpr std::array<std::string_view, 7> kGameTypes = {
    "Undefined", "Billiard8", "Billiard8UK", "Billiard9", "Billiard14", "Snooker", "Sinuca"};
// Also starts at -1, but is not interchangeable with the table above: value 5 is "SnookerExpert"
// here and "Sinuca" there.
constexpr std::array<std::string_view, 9> kRealGameTypes = {
    "Undefined", "Billiard8",     "Billiard8UK", "Billiard9", "Billiard14",
    "Snooker",   "SnookerExpert", "Sinuca",      "SnookerSix"};
constexpr std::array<std::string_view, 5> kPurchasePlaces = {
    "Shop", "Quick_Offer", "Player_Profile", "Opponent_Profile", "CRM"};

}  // namespace

std::string AnalyticsEventHelper::ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Bytes outside A to Z are copied as they are, so multi-byte UTF-8 characters pass through
        // unchanged; std::tolower would follow the C locale.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::string AnalyticsEventHelper::ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

// The overload is chosen by the enumeration's type. Scoped enumerations do not convert to one
// another, so one without its own overload fails to compile instead of borrowing another's names.
std::string MemberName(BonusTypes value) {
    return NameIn(kBonusTypes, value);
}
std::string MemberName(PurchasedItems value) {
    return NameIn(kPurchasedItems, value);
}
std::string MemberName(FunnelSteps value) {
    return NameIn(kFunnelSteps, value);
}
std::string MemberName(TrainingStatuses value) {
    return NameIn(kTrainingStatuses, value);
}
std::string MemberName(TutorialStatus value) {
    return NameIn(kTutorialStatus, value);
}
std::string MemberName(TutorialStartType value) {
    return NameIn(kTutorialStartType, value);
}
std::string MemberName(UpdateStatus value) {
    return NameIn(kUpdateStatus, value);
}
std::string MemberName(TooltipID value) {
    return NameIn(kTooltipID, value);
}
std::string MemberName(ButtonID value) {
    return NameIn(kButtonID, value);
}
std::string MemberName(GameStages value) {
    return NameIn(kGameStages, value);
}
std::string MemberName(GameResults value) {
    return NameIn(kGameResults, value);
}
std::string MemberName(WinTypes value) {
    return NameIn(kWinTypes, value);
}
std::string MemberName(core::LoginStatuses value) {
    return NameIn(kLoginStatuses, value);
}
std::string MemberName(core::MatchingProgress value) {
    return NameIn(kMatchingProgress, value);
}
std::string MemberName(core::TournamentProgress value) {
    return NameIn(kTournamentProgress, value);
}
std::string MemberName(core::MatchTypes value) {
    return NameIn(kMatchTypes, value);
}
std::string MemberName(core::GameTypes value) {
    return NameIn(kGameTypes, value, -1);
}
std::string MemberName(core::RealGameTypes value) {
    return NameIn(kRealGameTypes, value, -1);
}
std::string MemberName(shop::PurchasePlaces value) {
    return NameIn(kPurchasePlaces, value);
}

}  // namespace baize::shell
