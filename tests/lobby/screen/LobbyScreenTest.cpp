/*
 * Drives the lobby through the app's states and checks what it shows and sends: the content in the
 * middle, the back button, the table openings, the friend match, the cup entry and the daily
 * bonus. A test prepares the app state, opens the lobby, makes transitions and moves time on with
 * Wait, then reads the content name, the animation log or the recorded signals. The order matters:
 * a state set before OpenLobby tests how the lobby starts, while one set afterwards tests how it
 * reacts to a change. The lobby's own signals can be reached only once the lobby exists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "core/signals/SignalVOs.h"
#include "core/state/AppStateModel.h"
#include "support/LogCapture.h"

namespace baize::lobby::testing {
namespace {

using core::AppStates;
using core::AppTransitions;
using core::GameTypes;
using core::RealGameTypes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LobbyScreen : public LobbyFixture {
protected:
    // Subscribes before any test opens the lobby, so the message sent for the very first content
    // is recorded too.
    LobbyScreen() {
        backButton = Get<core::SetBackButtonStateSignal>()->AddListener(
            [this](const std::shared_ptr<core::ButtonStateVO>& vo) {
                backButtonSent.push_back(vo->interactable);
            });
    }
    // The lobby context's own signal (the lobby binds it there).
    template <class S>
    std::shared_ptr<S> LobbySignal() {
        // Resolves from the injector of the lobby's context, where Get uses the fixture's. It
        // dereferences the lobby and its context view without a check, so the lobby must be open
        // first.
        return lobby->GetComponent<LobbyContextView>()->GetContext()->GetInjector().Get<S>();
    }
    // The listener takes any arguments, so one helper serves signals with and without a payload.
    // It holds the counter by reference: the variable must still exist whenever the signal can
    // fire.
    template <class S>
    void Count(std::shared_ptr<S> signal, int& counter) {
        counts.push_back(signal->AddListener([&counter](const auto&...) { ++counter; }));
    }

    // One entry for each message, so comparing the whole list also catches a message sent twice.
    std::vector<bool> backButtonSent;
    engine::Connection backButton;
    std::vector<engine::Connection> counts;
};

// The content chosen when the lobby starts in a state, and whether the back button is told.
struct ContentCase {
    AppStates state;
    std::optional<GameTypes> game;
    RealGameTypes real;
    const char* content;
    // Empty means that no message may be sent at all, which is different from a message that
    // carries false.
    std::optional<bool> backButton;
};

class ContentByState : public LobbyScreen, public ::testing::WithParamInterface<ContentCase> {};

// The state, the game and the real game type are all in place before the lobby opens, so the
// content comes from its start and no transition is involved.
TEST_P(ContentByState, ShowsTheStatesContent) {
    const ContentCase& c = GetParam();
    AddAllContents();
    GoTo(c.state);
    AppState().SetCurrentGame(c.game);
    AppState().RealGameType = c.real;
    OpenLobby();
    EXPECT_EQ(Content(), c.content);
    if (c.backButton) {
        EXPECT_THAT(backButtonSent, ElementsAre(*c.backButton));
    } else {
        EXPECT_THAT(backButtonSent, IsEmpty());
    }
}

// The game alone does not settle the stake list. With Snooker in TABLE_SELECT the three real types
// give SnookerStakes, SnookerExpertStakes and SnookerSixStakes, while Billiard8 with Billiard8UK
// gets the common Stakes. An empty content name means the middle stays empty, as in PLAYING_GAME
// and TUTORIAL.
INSTANTIATE_TEST_SUITE_P(
    Lobby, ContentByState,
    ::testing::Values(
        ContentCase{AppStates::LOGIN, std::nullopt, RealGameTypes::Billiard8, "LoginPanel", {}},
        ContentCase{AppStates::GAME_SELECT, std::nullopt, RealGameTypes::Billiard8, "GameList",
                    true},
        ContentCase{AppStates::GAME_MODE_SELECT, GameTypes::Snooker, RealGameTypes::Snooker,
                    "SnookerGameModes", true},
        ContentCase{AppStates::GAME_MODE_SELECT, GameTypes::Billiard8, RealGameTypes::Billiard8,
                    "GameModes", true},
        ContentCase{AppStates::TABLE_SELECT,
                    GameTypes::Snooker,
                    RealGameTypes::Snooker,
                    "SnookerStakes",
                    {}},
        ContentCase{AppStates::TABLE_SELECT,
                    GameTypes::Snooker,
                    RealGameTypes::SnookerExpert,
                    "SnookerExpertStakes",
                    {}},
        ContentCase{AppStates::TABLE_SELECT,
                    GameTypes::Snooker,
                    RealGameTypes::SnookerSix,
                    "SnookerSixStakes",
                    {}},
        ContentCase{AppStates::TABLE_SELECT,
                    GameTypes::Billiard8,
                    RealGameTypes::Billiard8UK,
                    "Stakes",
                    {}},
        ContentCase{AppStates::CUP_TABLE_SELECT,
                    GameTypes::Snooker,
                    RealGameTypes::Snooker,
                    "SnookerCupStakes",
                    {}},
        ContentCase{AppStates::CUP_TABLE_SELECT,
                    GameTypes::Billiard9,
                    RealGameTypes::Billiard9,
                    "CupStakes",
                    {}},
        ContentCase{AppStates::MATCHING_PLAYERS,
                    GameTypes::Snooker,
                    RealGameTypes::Snooker,
                    "Matchmaking",
                    {}},
        ContentCase{
            AppStates::MATCHING_CUP_PLAYERS, GameTypes::Snooker, RealGameTypes::Snooker, "Cup", {}},
        ContentCase{AppStates::PLAYING_GAME, GameTypes::Snooker, RealGameTypes::Snooker, "", {}},
        ContentCase{AppStates::TUTORIAL, std::nullopt, RealGameTypes::Snooker, "", {}}));

TEST_F(LobbyScreen, ReplacesTheContentAfterItsCloseAndDestroysTheOldOneLater) {
    AddAllContents();
    OpenLobby();
    ASSERT_EQ(Content(), "LoginPanel");
    Change(AppTransitions::GO_TO_LOBBY);
    // The close begins within the change itself, before any time passes, but the old panel stays
    // current until the close has run.
    EXPECT_THAT(AnimationLog(), ElementsAre("Open:LoginPanel", "Close:LoginPanel"));
    EXPECT_EQ(Content(), "LoginPanel");
    Wait(0.35);
    EXPECT_EQ(Content(), "GameList");
    // The old content fades out beside the new one for half a second.
    EXPECT_THAT(LiveContents(), ElementsAre("LoginPanel", "GameList"));
    // The swap came at 0.35 s at the latest, so the half second of fading is over by 0.85 s. This
    // wait ends at 0.90 s.
    Wait(0.55);
    EXPECT_THAT(LiveContents(), ElementsAre("GameList"));
    EXPECT_THAT(AnimationLog(),
                ElementsAre("Open:LoginPanel", "Close:LoginPanel", "Open:GameList"));
}

TEST_F(LobbyScreen, TwoChangesWithinTheCloseMakeOnlyTheLastContent) {
    AddAllContents();
    GoTo(AppStates::GAME_SELECT);
    OpenLobby();
    // Drops the opening of GameList, so the log below holds just what the two changes caused.
    AnimationLog().clear();
    AppState().SetCurrentGame(GameTypes::Snooker);
    Change(AppTransitions::SELECT_GAME);
    // Short enough that the first close is still running when the second change arrives.
    Wait(0.1);
    AppState().RealGameType = RealGameTypes::SnookerSix;
    Change(AppTransitions::SELECT_GAME_MODE);
    Wait(1.0);
    // GameList is still current at the second change and is asked to close again, hence two
    // entries. SnookerGameModes, the content of the state passed through, is never opened.
    EXPECT_THAT(AnimationLog(),
                ElementsAre("Close:GameList", "Close:GameList", "Open:SnookerSixStakes"));
    EXPECT_THAT(LiveContents(), ElementsAre("SnookerSixStakes"));
}

TEST_F(LobbyScreen, LogoutFromTheLoginKeepsThePanel) {
    AddAllContents();
    OpenLobby();
    // Keeps the object and not its name: a panel that was rebuilt would have the same name but
    // would not be the same object.
    engine::SceneObject* panel = Middle().CurrentList();
    Change(AppTransitions::LOGOUT);
    Wait(1.0);
    EXPECT_EQ(Middle().CurrentList(), panel);
    EXPECT_THAT(AnimationLog(), ElementsAre("Open:LoginPanel"));
}

// How long the first content waits when the lobby comes back from a table.
struct ReturnCase {
    AppStates previous;
    std::vector<AppTransitions> back;
    const char* content;
    // True when the middle is still empty 0.35 s after the opening and filled by 0.5 s; false when
    // the content is already there at 0.35 s.
    bool delayed;
};

class ReturnFromTable : public LobbyScreen, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnFromTable, WaitsForTheClosingTableOnlyWhenItMust) {
    const ReturnCase& c = GetParam();
    AddAllContents();
    GoTo(c.previous);
    AppState().SetCurrentGame(GameTypes::Snooker);
    AppState().RealGameType = RealGameTypes::Snooker;
    // These transitions run before the lobby opens, so it starts in the state they lead to, with
    // the table's state as the one before it.
    for (AppTransitions transition : c.back) {
        Change(transition);
    }
    OpenLobby();
    Wait(0.35);
    // The first check separates the two kinds of case. The second, at 0.35 + 0.15 = 0.5 s, is the
    // same for both and limits how long the delay may be.
    EXPECT_EQ(Content(), c.delayed ? "" : c.content);
    Wait(0.15);
    EXPECT_EQ(Content(), c.content);
}

// The previous state does not decide alone: from GAME_RESULTS the way to the game list is delayed,
// but the way to the stake list is not.
INSTANTIATE_TEST_SUITE_P(
    Lobby, ReturnFromTable,
    ::testing::Values(
        ReturnCase{AppStates::TRAINING, {AppTransitions::GO_BACK}, "SnookerGameModes", true},
        ReturnCase{AppStates::GAME_RESULTS, {AppTransitions::GO_TO_LOBBY}, "GameList", true},
        ReturnCase{
            AppStates::GAME_RESULTS, {AppTransitions::SELECT_GAME_MODE}, "SnookerStakes", false},
        ReturnCase{AppStates::PLAYING_GAME, {AppTransitions::GO_TO_LOBBY}, "GameList", false}));

TEST_F(LobbyScreen, AMissingContentIsLoggedAndTheLastOneStays) {
    // Only the login panel can be made here, so the move to the game list asks for a content that
    // does not exist.
    AddContent("LoginPanel");
    OpenLobby();
    baize::testing::LogCapture log;
    Change(AppTransitions::GO_TO_LOBBY);
    Wait(1.0);
    EXPECT_EQ(Content(), "LoginPanel");
    EXPECT_TRUE(log.Contains("Prefabs/Lobby/Content/GameList"));
    // No Close entry: the panel on screen is not asked to close for a replacement that cannot be
    // made.
    EXPECT_THAT(AnimationLog(), ElementsAre("Open:LoginPanel"));
}

TEST_F(LobbyScreen, TheModeListWithoutAGameIsLoggedAndTheContentStays) {
    AddAllContents();
    GoTo(AppStates::GAME_SELECT);
    OpenLobby();
    baize::testing::LogCapture log;
    // Cleared after the opening, so the mode list is requested with no game to choose between the
    // snooker list and the common one.
    AppState().SetCurrentGame(std::nullopt);
    EXPECT_NO_THROW(Change(AppTransitions::SELECT_GAME));
    Wait(1.0);
    // The state machine moves on even though the content could not follow, so the two differ from
    // here.
    EXPECT_EQ(AppState().FSM().CurrentState(), AppStates::GAME_MODE_SELECT);
    EXPECT_EQ(Content(), "GameList");
    EXPECT_TRUE(log.Contains("mode list"));
}

TEST_F(LobbyScreen, AChangeMadeInsideAnotherChangeEndsOnItsContent) {
    AddAllContents();
    OpenLobby();
    auto nested =
        Get<core::ChangeStateSignal>()->AddListener([this](const core::AppStateChangedArgs& args) {
            // Limits the inner change to the arrival in the game list. The inner change enters
            // GAME_MODE_SELECT while the outer one is still being announced, so the lobby may hear
            // of the two in either order and must still end on the later state.
            if (args.CurrentState == AppStates::GAME_SELECT) {
                AppState().SetCurrentGame(GameTypes::Snooker);
                Change(AppTransitions::SELECT_GAME);
            }
        });
    Change(AppTransitions::GO_TO_LOBBY);
    Wait(1.0);
    EXPECT_EQ(AppState().FSM().CurrentState(), AppStates::GAME_MODE_SELECT);
    EXPECT_EQ(Content(), "SnookerGameModes");
    EXPECT_THAT(LiveContents(), ElementsAre("SnookerGameModes"));
}

TEST_F(LobbyScreen, TheContextAnnouncesItsStartOnTheNextFrameAndItsClose) {
    // Creates the scene by hand to control each frame, since the test is about which frame the
    // start is announced on.
    auto& scene = engine.GetScene().Instantiate(*engine.Templates().Find(kScene));
    lobby = engine::Ref<engine::SceneObject>(scene);
    int closed = 0;
    Count(Get<core::LobbyCloseSignal>(), closed);
    driver.RunFrame();
    int started = 0;
    // Added after the first frame and still in time: the start comes with the second one, which
    // lets listeners register once the context is up.
    Count(LobbySignal<core::LobbyStartSignal>(), started);
    EXPECT_EQ(started, 0);
    driver.RunFrame();
    EXPECT_EQ(started, 1);
    engine.GetScene().Destroy(scene);
    // The close is checked after one more frame has run following the destruction.
    driver.RunFrame();
    EXPECT_EQ(closed, 1);
}

// Names the table signals the lobby sends, in order: "create", "practice", "tutorial".
class TableOpeningRecorder : public LobbyScreen {
protected:
    // Call it after OpenLobby, because it listens to the lobby's own signals. It returns a
    // reference to the member, so a test takes it once and sees later entries appear in it.
    const std::vector<std::string>& RecordTableOpenings() {
        // Builds a listener for each name. The name is captured as a pointer, which is fine for
        // the string literals passed here but would dangle for a temporary string.
        auto record = [this](const char* name) { return [this, name] { opened.push_back(name); }; };
        counts.push_back(LobbySignal<core::CreateTableSignal>()->AddListener(record("create")));
        counts.push_back(LobbySignal<core::OpenPracticeSignal>()->AddListener(record("practice")));
        counts.push_back(LobbySignal<core::OpenTutorialSignal>()->AddListener(record("tutorial")));
        return opened;
    }
    std::vector<std::string> opened;
};

// The table a state opens 0.7 s after it is entered.
struct OpeningCase {
    AppStates state;
    const char* signal;
};

class TableOpening : public TableOpeningRecorder,
                     public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(TableOpening, DispatchesItsSignalAfterTheLobbysAnimation) {
    const OpeningCase& c = GetParam();
    AppState().SetCurrentGame(GameTypes::Snooker);
    OpenLobby();
    const std::vector<std::string>& sent = RecordTableOpenings();
    GoTo(c.state);
    // Just short of the 0.7 s delay. The next wait brings the total to 0.75 s, just past it, so
    // the signal is pinned between the two.
    Wait(0.6);
    EXPECT_THAT(sent, IsEmpty());
    Wait(0.15);
    EXPECT_THAT(sent, ElementsAre(c.signal));
}

INSTANTIATE_TEST_SUITE_P(Lobby, TableOpening,
                         ::testing::Values(OpeningCase{AppStates::CONNECTING_TO_TABLE, "create"},
                                           OpeningCase{AppStates::TRAINING, "practice"},
                                           OpeningCase{AppStates::TUTORIAL, "tutorial"}));

// A state left within the delay opens no table of its own; the next state's table still opens.
struct LeftOpeningCase {
    AppStates state;
    // Made one after another, with no time between them, 0.3 s after the state was entered.
    std::vector<AppTransitions> then;
    std::vector<std::string> sent;
};

class LeftOpening : public TableOpeningRecorder,
                    public ::testing::WithParamInterface<LeftOpeningCase> {};

TEST_P(LeftOpening, OpensOnlyTheTableOfTheStateItEndsIn) {
    const LeftOpeningCase& c = GetParam();
    AppState().SetCurrentGame(GameTypes::Snooker);
    OpenLobby();
    const std::vector<std::string>& sent = RecordTableOpenings();
    GoTo(c.state);
    Wait(0.3);
    for (AppTransitions transition : c.then) {
        Change(transition);
    }
    // Runs to 1.3 s after the first entry. A delay from that entry would end at 0.7 s and one
    // restarted at 0.3 s would end at 1.0 s, so both would show. That is how a tutorial left and
    // entered again would reveal a second table.
    Wait(1.0);
    EXPECT_EQ(sent, c.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, LeftOpening,
    ::testing::Values(LeftOpeningCase{AppStates::TUTORIAL, {AppTransitions::GO_BACK}, {}},
                      // The first login's tutorial skipped for an online table at once.
                      LeftOpeningCase{AppStates::TUTORIAL,
                                      {AppTransitions::GO_BACK, AppTransitions::CONNECT_TO_TABLE},
                                      {"create"}},
                      // Left and entered again: one tutorial table, not two.
                      LeftOpeningCase{AppStates::TUTORIAL,
                                      {AppTransitions::GO_BACK, AppTransitions::START_TUTORIAL},
                                      {"tutorial"}},
                      LeftOpeningCase{AppStates::TRAINING, {AppTransitions::GO_BACK}, {}},
                      LeftOpeningCase{
                          AppStates::CONNECTING_TO_TABLE, {AppTransitions::GO_TO_LOBBY}, {}}));

TEST_F(LobbyScreen, ADestroyedLobbyFiresNoDelay) {
    OpenLobby();
    int created = 0;
    // Taken while the lobby is alive, because its injector cannot be reached through the destroyed
    // object.
    Count(LobbySignal<core::CreateTableSignal>(), created);
    int bonus = 0;
    Count(Get<core::ShowDailyBonusTicketScreenSignal>(), bonus);
    // With a bonus waiting, the count of zero at the end cannot be put down to there being nothing
    // to show.
    Get<core::DailyBonusModel>()->HasBonusToCollect = true;
    GoTo(AppStates::CONNECTING_TO_TABLE);
    engine.GetScene().Destroy(*lobby);
    Wait(1.0);
    EXPECT_EQ(created, 0);
    EXPECT_EQ(bonus, 0);
}

TEST_F(LobbyScreen, TheFriendMatchGoesToTheTableAndItsWatchdogEndsWithThePlay) {
    Get<core::LogicConnectionStatusModel>()->PlayerServiceConnectionStatus =
        net::SimpleConnectionStatuses::CONNECTION_STATUS_READY;
    OpenLobby();
    auto& controller = *lobby->GetComponent<LobbyController>();
    GoTo(AppStates::MATCHING_FRIENDS);
    EXPECT_TRUE(controller.FriendMatchingControlTween().IsActive());
    // The hand-over to the table falls between 0.25 s and 0.35 s after the friend match is
    // entered.
    Wait(0.25);
    EXPECT_EQ(AppState().FSM().CurrentState(), AppStates::MATCHING_FRIENDS);
    Wait(0.1);
    EXPECT_EQ(AppState().FSM().CurrentState(), AppStates::CONNECTING_TO_TABLE);
    // The watchdog outlives the hand-over and is stopped by the start of play. The long wait at
    // the end shows that nothing pulls the player out of the game afterwards.
    EXPECT_TRUE(controller.FriendMatchingControlTween().IsActive());
    Change(AppTransitions::BEGIN_PLAY);
    EXPECT_FALSE(controller.FriendMatchingControlTween().IsActive());
    Wait(6.0);
    EXPECT_EQ(AppState().FSM().CurrentState(), AppStates::PLAYING_GAME);
}

TEST_F(LobbyScreen, TheFriendMatchWatchdogLeavesOtherStatesAlone) {
    Get<core::LogicConnectionStatusModel>()->PlayerServiceConnectionStatus =
        net::SimpleConnectionStatuses::CONNECTION_STATUS_READY;
    OpenLobby();
    GoTo(AppStates::MATCHING_FRIENDS);
    // The hand-over found the table connection gone and came back to the matching.
    auto back = AppState().FSM().StateChanged.Subscribe(
        [](core::AppFSM& fsm, const core::AppStateChangedArgs& args) {
            if (args.CurrentState == AppStates::CONNECTING_TO_TABLE) {
                fsm.ChangeState(AppTransitions::PROCEED_TO_MATCHING);
            }
        });
    Wait(0.35);
    // Needed only for the one bounce; from here on the states change without the test's
    // interference.
    back.Disconnect();
    ASSERT_EQ(AppState().FSM().CurrentState(), AppStates::MATCHING_PLAYERS);
    Wait(5.0);
    // Not in the friend match any more: the watchdog leaves the state alone.
    EXPECT_EQ(AppState().FSM().CurrentState(), AppStates::MATCHING_PLAYERS);
}

struct CupCase {
    // Every path must end in MATCHING_CUP_PLAYERS; the cases differ only in how they get there.
    std::vector<AppTransitions> path;
    bool entered;
};

class CupEntry : public LobbyScreen, public ::testing::WithParamInterface<CupCase> {};

TEST_P(CupEntry, EntersTheCupOnlyFromItsStakeList) {
    OpenLobby();
    int entered = 0;
    Count(Get<core::EnterTournamentSignal>(), entered);
    for (AppTransitions transition : GetParam().path) {
        Change(transition);
    }
    // Makes sure the path was walked to its end, since a path that stopped early would also count
    // zero entries.
    ASSERT_EQ(AppState().FSM().CurrentState(), AppStates::MATCHING_CUP_PLAYERS);
    EXPECT_EQ(entered, GetParam().entered ? 1 : 0);
}

// The same final state is reached from the cup's stakes, straight from the mode choice, and back
// from a finished game. Only the first sends the entry signal.
INSTANTIATE_TEST_SUITE_P(
    Lobby, CupEntry,
    ::testing::Values(
        CupCase{{AppTransitions::GO_TO_LOBBY, AppTransitions::SELECT_GAME,
                 AppTransitions::SELECT_CUP_MODE, AppTransitions::PROCEED_TO_MATCHING_CUP},
                true},
        CupCase{{AppTransitions::GO_TO_LOBBY, AppTransitions::SELECT_GAME,
                 AppTransitions::PROCEED_TO_MATCHING_CUP},
                false},
        CupCase{{AppTransitions::GO_TO_LOBBY, AppTransitions::CONNECT_TO_TABLE,
                 AppTransitions::BEGIN_PLAY, AppTransitions::END_PLAY, AppTransitions::BACK_TO_CUP},
                false}));

TEST_F(LobbyScreen, TheDailyBonusOpensAfterEachArrivalInTheChoices) {
    Get<core::DailyBonusModel>()->HasBonusToCollect = true;
    OpenLobby();
    int shown = 0;
    Count(Get<core::ShowDailyBonusTicketScreenSignal>(), shown);
    Change(AppTransitions::GO_TO_LOBBY);
    Wait(0.6);
    EXPECT_EQ(shown, 0);
    Wait(0.15);
    EXPECT_EQ(shown, 1);
    AppState().SetCurrentGame(GameTypes::Snooker);
    Change(AppTransitions::SELECT_GAME);
    Change(AppTransitions::SELECT_GAME_MODE);
    Wait(0.75);
    // Each arrival starts its own delay, and leaving the mode list at once does not cancel the
    // first: 1 + 2 = 3. Matching is not one of the choices, so the count stays at 3 after it.
    EXPECT_EQ(shown, 3);
    Change(AppTransitions::PROCEED_TO_MATCHING);
    Wait(0.75);
    EXPECT_EQ(shown, 3);
}

TEST_F(LobbyScreen, TheGameListAndTheLoginClearTheChosenGame) {
    AppState().SetCurrentGame(GameTypes::Snooker);
    OpenLobby();
    EXPECT_FALSE(AppState().CurrentGame().has_value());
    // Set again because the opening at the login has just cleared it; otherwise the check for the
    // game list would pass without proving anything.
    AppState().SetCurrentGame(GameTypes::Snooker);
    Change(AppTransitions::GO_TO_LOBBY);
    EXPECT_FALSE(AppState().CurrentGame().has_value());
}

}  // namespace
}  // namespace baize::lobby::testing
