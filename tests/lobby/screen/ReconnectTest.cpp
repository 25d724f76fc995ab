/*
 * Checks the return to a table after a lost connection, from the offer to the opponent's profile.
 * An offer either starts the return at once or asks in a dialog first, depending on the auto
 * reconnect setting. The return shows a waiting window, waits about two seconds, writes the table
 * model and then moves the state to CONNECTING_TO_TABLE. The opponent's name, country and
 * experience follow later, when the requested profile arrives. The fixture fills the table model
 * with an old opponent beforehand, so leftovers would show.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "core/models/PlayerProfileModel.h"
#include "core/signals/SignalVOs.h"
#include "core/state/AppStateModel.h"
#include "engine/scene/RectLayout.h"
#include "shell/dialogs/CloseOnClick.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "shell/settings/SettingsModel.h"
#include "support/LogCapture.h"

namespace baize::lobby::testing {
namespace {

using core::AppStates;
using core::AppTransitions;
using core::GameTypes;
using core::MatchTypes;
using core::RealGameTypes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Rejoin : public LobbyFixture {
protected:
    // Differs from the own ID, so a test can tell whose profile was accepted.
    static constexpr int kOpponent = 77;
    static constexpr int kOwn = 5;

    Rejoin() {
        gamestate->PlayerSocialModel().ID = kOwn;
        core::GameConfigData snooker;
        core::TableConfigData ranked;
        ranked.Prize = 900;
        // Stake 3 is the only one configured and also the default of Vo; any other stake, such as
        // 99, finds no configuration.
        snooker.TableConfigs[3] = ranked;
        Get<core::ConfigModel>()->TableConfigs[GameTypes::Snooker] = snooker;
        // Writes to the same list as the fixture's "close all" entry, so one comparison checks the
        // order of the two.
        waiting = Get<core::ShowWaitingWindowSignal>()->AddListener(
            [this](const std::string& key) { events.push_back("waiting " + key); });
        // What the last table left behind.
        auto& table = Table();
        table.OpponentNick = "Old";
        table.OpponentCountry = "PL";
        table.OpponentXp = 123;
        table.Location = "OLD";
    }
    std::shared_ptr<core::ReconnectToTableVO> Vo(MatchTypes type = MatchTypes::Regular,
                                                 int stake = 3) {
        return std::make_shared<core::ReconnectToTableVO>("T1", kOpponent, GameTypes::Snooker,
                                                          stake, type);
    }
    void Offer(MatchTypes type = MatchTypes::Regular) {
        Get<core::TryReconnectToTableSignal>()->Dispatch(Vo(type));
    }
    // Plays the answer of the profile service. The experience is stored under Snooker because it
    // is kept for each game separately.
    void Profile(int id, const std::string& nick) {
        auto profile = std::make_shared<core::PlayerProfileModel>();
        profile->UserID = id;
        profile->Nick = nick;
        profile->Country = "GB";
        profile->gamesStatistics[GameTypes::Snooker].Xp = 4500;
        Get<core::LoadedPlayerProfileSignal>()->Dispatch(profile);
    }
    core::TableConnectionModel& Table() { return *Get<core::TableConnectionModel>(); }
    void AutoReconnect(bool on) { Get<shell::SettingsModel>()->AutoReconnectEnabled.SetValue(on); }

    engine::Connection waiting;
};

TEST_F(Rejoin, AutoReconnectClosesTheWindowsWaitsAndWritesTheTableBeforeTheMove) {
    GoTo(AppStates::GAME_SELECT);
    AutoReconnect(true);
    Offer();
    // Both happen within the dispatch. The close must come first, or it would take the new waiting
    // window away as well.
    EXPECT_THAT(events, ElementsAre("close all", "waiting IDS_CONNECTING_TO_TABLE"));
    // No question: the only window is the waiting one.
    EXPECT_EQ(Stack().Count(), 1);
    EXPECT_EQ(DialogTitle(), "IDS_CONNECTING_TO_TABLE");
    // Just short of the two seconds: neither the state nor the profile request may have happened
    // yet.
    Wait(1.9);
    EXPECT_EQ(State(), AppStates::GAME_SELECT);
    EXPECT_THAT(player->profiles, IsEmpty());

    // Read at the moment of the move. A check made afterwards could not tell whether the table was
    // written before the state changed or after it.
    std::optional<std::string> locationAtMove;
    auto moved = AppState().FSM().StateChanged.Subscribe(
        [&](core::AppFSM&, const core::AppStateChangedArgs& args) {
            if (args.CurrentState == AppStates::CONNECTING_TO_TABLE) {
                locationAtMove = Table().Location;
            }
        });
    Wait(0.2);
    EXPECT_EQ(State(), AppStates::CONNECTING_TO_TABLE);
    EXPECT_EQ(locationAtMove, std::optional<std::string>("T1"));
    auto& table = Table();
    EXPECT_TRUE(table.Reconnect);
    EXPECT_EQ(table.OpponentUserID, kOpponent);
    EXPECT_EQ(table.GameType, RealGameTypes::Snooker);
    EXPECT_EQ(table.MatchType, MatchTypes::Regular);
    ASSERT_TRUE(table.TableConfig.has_value());
    EXPECT_EQ(table.TableConfig->Prize, 900);
    // The previous opponent's looks are gone until the profile comes.
    EXPECT_FALSE(table.OpponentNick.has_value());
    EXPECT_FALSE(table.OpponentCountry.has_value());
    EXPECT_EQ(table.OpponentXp, 0);
    EXPECT_EQ(AppState().CurrentGame(), GameTypes::Snooker);
    EXPECT_EQ(AppState().CurrentStake(), 3);
    // Exactly one request, for the opponent and not for the player.
    EXPECT_THAT(player->profiles, ElementsAre(kOpponent));
}

TEST_F(Rejoin, TheOwnProfileIsIgnoredAndTheOpponentsCompletesTheTable) {
    GoTo(AppStates::GAME_SELECT);
    Offer();
    Wait(2.1);
    // Compared relative to this number, since other commands may be waiting too. The own profile
    // must leave it unchanged and the opponent's must lower it by one, which shows that the
    // waiting command has finished.
    const size_t pending = context.GetCommandBinder().PendingRuns();
    EXPECT_GE(pending, 1u);
    Profile(kOwn, "Me");
    EXPECT_FALSE(Table().OpponentNick.has_value());
    EXPECT_EQ(context.GetCommandBinder().PendingRuns(), pending);
    Profile(kOpponent, "Rival");
    EXPECT_EQ(Table().OpponentNick, std::optional<std::string>("Rival"));
    EXPECT_EQ(Table().OpponentCountry, std::optional<std::string>("GB"));
    EXPECT_EQ(Table().OpponentXp, 4500);
    EXPECT_EQ(context.GetCommandBinder().PendingRuns(), pending - 1);
    // Later profiles do not touch the table.
    Profile(kOpponent + 1, "Other");
    EXPECT_EQ(Table().OpponentNick, std::optional<std::string>("Rival"));
}

// The match type and the configuration are chosen separately: the type stays Challenge while the
// prize of 900 comes from the ranked table.
TEST_F(Rejoin, AChallengeKeepsItsTypeWithTheRankedConfiguration) {
    GoTo(AppStates::GAME_SELECT);
    Offer(MatchTypes::Challenge);
    Wait(2.1);
    EXPECT_EQ(Table().MatchType, MatchTypes::Challenge);
    ASSERT_TRUE(Table().TableConfig.has_value());
    EXPECT_EQ(Table().TableConfig->Prize, 900);
}

TEST_F(Rejoin, AStakeWithoutConfigurationIsLoggedAndTheRejoinGoesOn) {
    GoTo(AppStates::GAME_SELECT);
    baize::testing::LogCapture log;
    // Dispatched directly, which skips the offer and with it the question and the setting.
    Get<core::ReconnectingToTableSignal>()->Dispatch(Vo(MatchTypes::Regular, 99));
    Wait(2.1);
    EXPECT_TRUE(log.Contains("no table configuration"));
    EXPECT_FALSE(Table().TableConfig.has_value());
    EXPECT_EQ(State(), AppStates::CONNECTING_TO_TABLE);
}

TEST_F(Rejoin, ARejoinStartedAtTheLoginWaitsForTheGameList) {
    Get<core::ReconnectingToTableSignal>()->Dispatch(Vo());
    Wait(2.1);
    // The delay has run out and the table is already written, but the move is held back at the
    // login. It follows within the change to the game list, with no further wait.
    EXPECT_EQ(State(), AppStates::LOGIN);
    EXPECT_EQ(Table().Location, std::optional<std::string>("T1"));
    Change(AppTransitions::GO_TO_LOBBY);
    EXPECT_EQ(State(), AppStates::CONNECTING_TO_TABLE);
}

TEST_F(Rejoin, WithoutAutoReconnectTheDialogAsksWithATooltipAboutTheSetting) {
    GoTo(AppStates::GAME_SELECT);
    AutoReconnect(false);
    Offer();
    ASSERT_NE(TopDialog(), nullptr);
    EXPECT_EQ(DialogTitle(), "IDS_CONNECTION_LOST");
    EXPECT_THAT(DialogButtons(), ElementsAre("BlueButton:Cancel", "BlueButton:OK"));
    engine::SceneObject* tooltip = nullptr;
    // The tooltip is found by the key of its text; the object placed in the dialog is that text's
    // parent.
    for (auto* text :
         TopDialog()->Object().GetComponentsInChildren<shell::VocabularyTextSetter>(true)) {
        if (text->IDS() == "IDS_TOOLTIP_SWITCH_AUTO_RECONNECT") {
            tooltip = text->Object().Parent();
        }
    }
    ASSERT_NE(tooltip, nullptr);
    // Must hold before the layout is read in the next step.
    ASSERT_TRUE(tooltip->HasRectLayout());
    const engine::RectLayout& rect = tooltip->Layout();
    EXPECT_EQ(rect.anchoredPosition.x, -295.0f);
    EXPECT_EQ(rect.anchoredPosition.y, -265.0f);
    EXPECT_EQ(rect.anchorMin.x, 1.0f);
    EXPECT_EQ(rect.anchorMin.y, 1.0f);
}

TEST_F(Rejoin, CancelSendsNothingAndOkStartsTheReturnWithoutClosingByItself) {
    GoTo(AppStates::GAME_SELECT);
    AutoReconnect(false);
    Offer();
    std::vector<bool> closesItself;
    for (auto* button : TopDialog()->Object().GetComponentsInChildren<engine::Button>(true)) {
        closesItself.push_back(button->GetComponent<shell::CloseOnClick>() != nullptr);
    }
    // In the order of the buttons, Cancel and then OK. Cancel closes the dialog through its own
    // component, while OK leaves that to the return it starts.
    EXPECT_THAT(closesItself, ElementsAre(true, false));

    ClickDialogButton("Cancel");
    // Longer than the two seconds of the return, so one started by mistake would have changed the
    // state by now.
    Wait(3.0);
    EXPECT_EQ(Stack().Count(), 0);
    EXPECT_THAT(player->profiles, IsEmpty());
    EXPECT_EQ(State(), AppStates::GAME_SELECT);

    Offer();
    // Drops what the offer itself caused, leaving only the effects of OK.
    events.clear();
    ClickDialogButton("OK");
    EXPECT_THAT(events, ElementsAre("waiting IDS_CONNECTING_TO_TABLE"));
    Wait(2.1);
    EXPECT_EQ(State(), AppStates::CONNECTING_TO_TABLE);
}

TEST_F(Rejoin, AFailedTableSaysTheGameHasEnded) {
    // Needs no offer beforehand: the message appears for the signal alone, and its single button
    // closes it.
    Get<core::FailReconnectingToTableSignal>()->Dispatch();
    ASSERT_NE(TopDialog(), nullptr);
    EXPECT_EQ(DialogTitle(), "IDS_FAILED_TO_CONNECT");
    EXPECT_THAT(DialogButtons(), ElementsAre("BlueButton:OK"));
    ClickDialogButton("OK");
    Wait(1.0);
    EXPECT_EQ(Stack().Count(), 0);
}

}  // namespace
}  // namespace baize::lobby::testing
