/*
 * Runs the session's connection commands inside a root context built by the client's own
 * bootstrap, with the player service swapped for a recorder. A test raises a network signal
 * carrying a connection identity; the commands bound to it update the shared status model, call
 * the player service or dispatch issue signals, and may move the application state machine.
 * Requests and watched signals go into one log, so their relative order can be checked as well as
 * their presence. Identity 0 is the player service connection, 1 the table and 2 the tournament or
 * cup. The fixture has to register its extensions before it creates the root, and can fetch the
 * models only afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/models/LogicConnectionStatusModel.h"
#include "core/models/ScratchModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/root/ClientBootstrap.h"
#include "core/root/RootContext.h"
#include "core/root/UnreachableHost.h"
#include "core/services/IPlayerService.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/signals/SessionSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/device/DesktopDevice.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/ui/Text.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "net/vosk/VoskService.h"
#include "net/vosk/VoskSignals.h"
#include "session/SessionRegistration.h"
#include "shell/ShellRegistration.h"
#include "shell/dialogs/ModalWindowConstructor.h"
#include "shell/windows/ReconnectWindowComponent.h"
#include "shell/windows/WindowManagerModel.h"
#include "support/LogCapture.h"

namespace baize::session {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using S = net::SimpleConnectionStatuses;
using AppState = core::AppStates;

// Points at the log of the running fixture, which sets it in its constructor and clears it in its
// destructor. While it is null, recorded names are dropped.
std::vector<std::string>* g_log = nullptr;

// Records the requests, and the game-state status each one saw.
class RecordingPlayerService : public core::IPlayerService {
public:
    // Appends to the log and, once the model is assigned, samples the player service status at the
    // moment of the call. That sample is what lets a test prove the status was written before the
    // request went out. A call made before the model is assigned leaves a name but no status.
    void Note(const char* name) {
        if (g_log) {
            g_log->push_back(name);
        }
        if (model) {
            statusSeen.push_back(model->PlayerServiceConnectionStatus);
        }
    }
    void LoadGamestate() override { Note("game_state_load"); }
    void LoadConfig() override { Note("load_config"); }
    // Shares its log name with LoadPlayerProfile, so the log cannot tell the two calls apart.
    void LoadGameState(int, const std::string&) override { Note("get_player_profile"); }
    void LoadPlayerProfile(int) override { Note("get_player_profile"); }
    void StartSession() override { Note("session_started"); }
    void SetSocialInfo(const std::string&, const std::string&, const std::string&,
                       const std::string&) override {
        Note("set_social_info");
    }
    void LoadGamesInfo() override { Note("get_current_games_info"); }
    void SetSettings(bool, bool, bool, bool, bool, bool) override { Note("change_settings"); }
    void GetFriendRankings(const std::string&) override { Note("get_friends_total_winnings"); }
    void SubscribeToTournament(const std::string&, const std::string&, const std::string&, int, int,
                               const std::string&) override {
        Note("subscribe_to_tournament_req");
    }
    void LoadDailyBonus() override { Note("get_progressive_bonus"); }
    void CollectProgressiveBonus() override { Note("collect_progressive_bonus"); }
    void GetSpecialOffer(const shop::GetSpecialOfferData&) override { Note("get_crm_offers"); }
    void ClaimSpecialOffer(int) override { Note("claim_crm_offer"); }
    void SetChooseAim() override { Note("set_choose_aim"); }

    // Null until the fixture has created the root and fetched the model from its injector.
    std::shared_ptr<core::LogicConnectionStatusModel> model;
    // Grows for the whole test: clearing the log does not clear it, so its entries match the log's
    // requests one to one only while neither has been reset.
    std::vector<S> statusSeen;
};

// A connection service of any identity, never connected.
class Connector : public net::VoskService {
public:
    // Takes a plain int and casts it unchecked, so a test can also present identities that no
    // connection has, such as 7 or -1.
    explicit Connector(int identity) : identity_(identity) {}
    VoskIdentities Identity() const override { return static_cast<VoskIdentities>(identity_); }

private:
    int identity_;
};

// Leaves Reason unset, which is a case of its own: a table disconnect without a reason is expected
// to report nothing.
net::ConnectionStatusArgs Args(S simple) {
    net::ConnectionStatusArgs args;
    args.SimpleStatus = simple;
    return args;
}

// A separate overload: GCC 12 at -O3 misreads a defaulted empty optional string as uninitialised.
net::ConnectionStatusArgs Args(S simple, const std::optional<std::string>& reason) {
    net::ConnectionStatusArgs args = Args(simple);
    args.Reason = reason;
    return args;
}

// The root context as the client builds it, with the player service recorded.
class ConnectionCommandsTest : public ::testing::Test {
protected:
    // The order matters here. The log pointer is set first so that requests made while the root is
    // being built are recorded too, the extensions are filled before they are moved into
    // CreateRoot, and the injector is used only once the root exists.
    ConnectionCommandsTest() : device(engine::DesktopDevice::NoSystemFacts{}) {
        device.SetCurrentDisplay({1280, 800});
        g_log = &log;
        core::RootBindingExtensions extensions;
        shell::ShellRegistration::Register(engine.Templates(), extensions);
        RegisterSession(extensions);
        // Runs during root creation, at the Services step. The existing player service binding is
        // removed first and the recorder is bound in its place, so commands that ask the injector
        // for the interface reach the recorder.
        extensions.Add(core::RootBindingStep::Services, [this](core::RootContext& root) {
            root.GetInjector().Unbind<core::IPlayerService>();
            // Binds the fixture's own instance, so what the commands call is the same object whose
            // statusSeen the tests read.
            root.GetInjector().BindValue<core::IPlayerService>(
                std::static_pointer_cast<core::IPlayerService>(player),
                inject::Scope::CrossContext);
        });
        // The root is handed pointers to fixture members, so these must outlive the scene; the
        // destructor therefore destroys the scene while they are still alive.
        core::ClientBootstrap::CreateRoot(engine,
                                          core::RootPlatform{&device, &preferences, &http, &sounds},
                                          std::move(extensions));
        model = Injector().Get<core::LogicConnectionStatusModel>();
        // From here on the recorder notes a status along with each name.
        player->model = model;
        state = Injector().Get<core::AppStateModel>();
        Watch<core::PlayerServiceConnectionIssueSignal>("PlayerServiceConnectionIssue");
        Watch<core::TableConnectionIssueSignal>("TableConnectionIssue");
        Watch<core::CupConnectionIssueSignal>("CupConnectionIssue");
        // Goes into the same log as the requests, which makes the signal's place among them
        // checkable.
        connections.push_back(Injector().Get<core::StartSessionSignal>()->AddListener(
            [this] { log.push_back("StartSessionSignal"); }));
    }
    // Listeners go first because they capture this fixture. The scene is destroyed next, while the
    // log and the platform members still exist, and the global pointer is cleared last so that a
    // request made during teardown still has a valid log to write to.
    ~ConnectionCommandsTest() override {
        connections.clear();
        engine.GetScene().DestroyAll();
        g_log = nullptr;
    }

    // Looks the root up through the static first context, so it works only between CreateRoot in
    // the constructor and DestroyAll in the destructor.
    inject::Injector& Injector() { return inject::Context::FirstContext()->GetInjector(); }

    template <class Signal>
    void Watch(const char* name) {
        // The listener logs the signal's name with the numeric error type, for example
        // "TableConnectionIssue(0)". It keeps the name as a bare pointer, so callers must pass a
        // string that lives as long as the listener, such as a literal.
        connections.push_back(Injector().Get<Signal>()->AddListener([this,
                                                                     name](core::ErrorTypes error) {
            log.push_back(std::string(name) + "(" + std::to_string(static_cast<int>(error)) + ")");
        }));
    }

    template <class Signal>
    void Raise(int identity, net::ConnectionStatusArgs args) {
        // The connector lives on the stack, so the pointer given to the listeners is valid only
        // until Dispatch returns.
        Connector connector(identity);
        Injector().Get<Signal>()->Dispatch(&connector, std::move(args));
    }

    // Moves the application through the lobby to the state, along the normal road.
    void DriveTo(AppState target) {
        using T = core::AppTransitions;
        // Each row pairs a state with the transition that leaves it. The walk to TABLE_SELECT
        // takes the first three transitions and returns at the fourth row, because the state is
        // already the target. GAME_RESULTS has no row of its own: it is reached by the last
        // transition, END_PLAY, and confirmed by the check after the loop.
        const std::pair<AppState, T> road[] = {
            {AppState::LOGIN, T::GO_TO_LOBBY},
            {AppState::GAME_SELECT, T::SELECT_GAME},
            {AppState::GAME_MODE_SELECT, T::SELECT_GAME_MODE},
            {AppState::TABLE_SELECT, T::PROCEED_TO_MATCHING},
            {AppState::MATCHING_PLAYERS, T::CONNECT_TO_TABLE},
            {AppState::CONNECTING_TO_TABLE, T::BEGIN_PLAY},
            {AppState::PLAYING_GAME, T::END_PLAY},
        };
        for (const auto& [from, through] : road) {
            if (state->FSM().CurrentState() == target) {
                return;
            }
            // Requires the walk to begin at LOGIN and each transition to land on the next row's
            // state. A failed fatal check returns from this helper, not from the calling test.
            ASSERT_EQ(state->FSM().CurrentState(), from);
            state->FSM().ChangeState(through);
        }
        ASSERT_EQ(state->FSM().CurrentState(), target);
    }

    // Runs the loader until the dialog builder is there, as it is long before any login.
    std::shared_ptr<shell::WindowManagerModel> OpenDialogBuilder() {
        // Gives the loader at most 50 frames and stops as soon as the constructor is bound, so a
        // loader that never finishes fails the test instead of hanging it.
        for (int i = 0; i < 50 && !Injector().TryGet<shell::ModalWindowConstructor>(); ++i) {
            driver.RunFrame();
        }
        // Non-fatal because this function returns a value, and GoogleTest's fatal assertions work
        // only in functions returning void.
        EXPECT_NE(Injector().TryGet<shell::ModalWindowConstructor>(), nullptr);
        return Injector().Get<shell::WindowManagerModel>();
    }

    // Declared first and so destroyed last, which keeps it valid for whatever the later members do
    // while they are being destroyed.
    std::vector<std::string> log;
    std::shared_ptr<RecordingPlayerService> player = std::make_shared<RecordingPlayerService>();
    engine::DesktopDevice device;
    engine::MemoryPreferences preferences;
    core::UnreachableHost http;
    engine::SilentSoundPool sounds;
    // Has to stay above the driver and the poller, whose initialisers use it, and below the
    // platform members, which then outlive it.
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    // The poller captures this fixture and uses http, so its connection must be released before
    // http is destroyed; declaring it later ensures that.
    engine::Connection httpPoller = engine.AddPoller([this] { http.Poll(); });
    std::shared_ptr<core::LogicConnectionStatusModel> model;
    std::shared_ptr<core::AppStateModel> state;
    std::vector<engine::Connection> connections;
};

// A ready player service connection is the whole trigger: the test dispatches one signal and makes
// no request itself.
TEST_F(ConnectionCommandsTest, TheGameStateConnectionStartsTheSessionWithFiveRequests) {
    Raise<net::VoskConnectedSignal>(0, Args(S::CONNECTION_STATUS_READY));
    // ElementsAre demands exactly these entries in this order, so an extra request or an earlier
    // StartSessionSignal fails the test.
    EXPECT_THAT(
        log, ElementsAre("session_started", "load_config", "game_state_load",
                         "get_current_games_info", "get_progressive_bonus", "StartSessionSignal"));
    // The status is written before the action runs.
    EXPECT_THAT(player->statusSeen, ::testing::Each(S::CONNECTION_STATUS_READY));
}

TEST_F(ConnectionCommandsTest, TheStatusGoesToTheConnectionsFieldAndTheLineNamesAllThree) {
    struct Case {
        int identity;
        S player, table, tournament;
    };
    constexpr S R = S::CONNECTION_STATUS_READY;
    constexpr S N = S::CONNECTION_STATUS_NONE;
    // One row per connection: identity 1, for instance, must leave the table at READY and the
    // other two at NONE.
    for (const Case& c : {Case{0, R, N, N}, Case{1, N, R, N}, Case{2, N, N, R}}) {
        SCOPED_TRACE(c.identity);
        // Without this reset the READY written for the previous row would still stand and the NONE
        // expectations would fail.
        model->Clear();
        log.clear();
        // Created anew for each row, so a line logged for an earlier identity cannot satisfy this
        // row's check.
        testing::LogCapture capture;
        Raise<net::VoskConnectedSignal>(c.identity, Args(R));
        EXPECT_EQ(model->PlayerServiceConnectionStatus, c.player);
        EXPECT_EQ(model->TableServiceConnectionStatus, c.table);
        EXPECT_EQ(model->TournamentServiceConnectionStatus, c.tournament);
        const auto name = [](S s) { return net::ToString(s); };
        // The match covers the line breaks and the single space before the second and third names,
        // so changing the log format means changing this text.
        EXPECT_TRUE(capture.Contains(
            "VoskAbstractCommand: LOGIN\nPlayerService: " + name(c.player) +
            "\n TableService: " + name(c.table) + "\n TournamentService: " + name(c.tournament)))
            << capture.Text();
        if (c.identity != 0) {
            EXPECT_THAT(log, IsEmpty());  // a table or cup coming up asks for nothing
        }
    }
}

TEST_F(ConnectionCommandsTest, AnUnknownIdentityIsAnErrorAndWritesNothing) {
    // The flag and the table status are given values other than their idle ones, so a command that
    // resets them for an unknown identity is noticed.
    model->ReconnectionNotificationActive = true;
    model->TableServiceConnectionStatus = S::CONNECTION_STATUS_RECONNECTING;
    testing::LogCapture capture;
    // The same rule is tried through four signals: connect, disconnect, reconnection success and
    // reconnection timeout. None may write a status, touch the flag, make a request or report an
    // issue.
    Raise<net::VoskConnectedSignal>(7, Args(S::CONNECTION_STATUS_READY));
    Raise<net::VoskDisonnectedSignal>(-1, Args(S::CONNECTION_STATUS_DISCONNECTED));
    Raise<net::VoskReconnectionSuccessSignal>(3, Args(S::CONNECTION_STATUS_READY));
    Raise<net::VoskReconnectionTimeoutSignal>(3, Args(S::CONNECTION_STATUS_DISCONNECTED));
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(model->PlayerServiceConnectionStatus, S::CONNECTION_STATUS_NONE);
    EXPECT_EQ(model->TableServiceConnectionStatus, S::CONNECTION_STATUS_RECONNECTING);
    EXPECT_EQ(model->TournamentServiceConnectionStatus, S::CONNECTION_STATUS_NONE);
    EXPECT_TRUE(model->ReconnectionNotificationActive);
    EXPECT_TRUE(capture.Contains("Unexpected identity: 7")) << capture.Text();
    EXPECT_TRUE(capture.Contains("Unexpected identity: -1"));
    // This prefix starts the status line of a recognised connection, so its absence shows that an
    // unknown identity does not get as far as that line.
    EXPECT_FALSE(capture.Contains("VoskAbstractCommand: "));
}

TEST_F(ConnectionCommandsTest, ADisconnectReportsTheGameStateAlwaysAndTheTableOnlyWhenLost) {
    struct Case {
        int identity;
        std::optional<std::string> reason;
        std::vector<std::string> signals;
        // True in just the rows where the table's loss is reported; the player service row reports
        // an issue yet leaves the flag set.
        bool flagCleared;
    };
    // The table's reason decides: "Connection dropped" and "ReconnectionTimeout" report an issue,
    // while another text, an empty one or none at all stays silent. The player service reports
    // even without a reason, and the cup is silent even for "Connection dropped".
    const Case cases[] = {
        {0, std::nullopt, {"PlayerServiceConnectionIssue(0)"}, false},
        {1, "Connection dropped", {"TableConnectionIssue(0)"}, true},
        {1, "ReconnectionTimeout", {"TableConnectionIssue(0)"}, true},
        {1, "Game over", {}, false},
        {1, "", {}, false},
        {1, std::nullopt, {}, false},
        {2, "Connection dropped", {}, false},
    };
    for (const auto& c : cases) {
        // An unset reason is shown as "(none)", which tells it apart from the row with an empty
        // string.
        SCOPED_TRACE(std::to_string(c.identity) + " " + c.reason.value_or("(none)"));
        log.clear();
        // The three statuses and the flag are set again for each row, because the previous
        // disconnect changed at least one of them.
        model->PlayerServiceConnectionStatus = S::CONNECTION_STATUS_READY;
        model->TableServiceConnectionStatus = S::CONNECTION_STATUS_READY;
        model->TournamentServiceConnectionStatus = S::CONNECTION_STATUS_READY;
        model->ReconnectionNotificationActive = true;
        Raise<net::VoskDisonnectedSignal>(c.identity,
                                          Args(S::CONNECTION_STATUS_DISCONNECTED, c.reason));
        // Compares the whole log, so an empty list also means that the disconnect made no request
        // to the player service.
        EXPECT_EQ(log, c.signals);
        EXPECT_EQ(model->ReconnectionNotificationActive, !c.flagCleared);
        // The closed connection reads "none", not "disconnected"; the others are untouched.
        const S expected[] = {
            c.identity == 0 ? S::CONNECTION_STATUS_NONE : S::CONNECTION_STATUS_READY,
            c.identity == 1 ? S::CONNECTION_STATUS_NONE : S::CONNECTION_STATUS_READY,
            c.identity == 2 ? S::CONNECTION_STATUS_NONE : S::CONNECTION_STATUS_READY};
        EXPECT_EQ(model->PlayerServiceConnectionStatus, expected[0]);
        EXPECT_EQ(model->TableServiceConnectionStatus, expected[1]);
        EXPECT_EQ(model->TournamentServiceConnectionStatus, expected[2]);
    }
}

TEST_F(ConnectionCommandsTest, AGiveUpClearsTheNoticeAndReportsOnThatConnectionsSignal) {
    // Indexed by identity, so the order must stay player service, table, cup.
    const char* const expected[] = {"PlayerServiceConnectionIssue(0)", "TableConnectionIssue(0)",
                                    "CupConnectionIssue(0)"};
    for (int identity = 0; identity < 3; ++identity) {
        SCOPED_TRACE(identity);
        log.clear();
        model->PlayerServiceConnectionStatus = S::CONNECTION_STATUS_RECONNECTING;
        model->TableServiceConnectionStatus = S::CONNECTION_STATUS_RECONNECTING;
        model->TournamentServiceConnectionStatus = S::CONNECTION_STATUS_RECONNECTING;
        model->ReconnectionNotificationActive = true;
        // No reason is passed, yet the table's issue is still expected: unlike a plain disconnect,
        // giving up does not depend on the reason.
        Raise<net::VoskReconnectionTimeoutSignal>(identity,
                                                  Args(S::CONNECTION_STATUS_DISCONNECTED));
        EXPECT_THAT(log, ElementsAre(expected[identity]));
        // Cleared although the other two connections are still reconnecting, whereas a successful
        // reconnection keeps the flag until the last one is back.
        EXPECT_FALSE(model->ReconnectionNotificationActive);
        const S statuses[] = {model->PlayerServiceConnectionStatus,
                              model->TableServiceConnectionStatus,
                              model->TournamentServiceConnectionStatus};
        for (int i = 0; i < 3; ++i) {
            // With identity 1, for example, the table reads NONE and both neighbours stay at
            // RECONNECTING.
            EXPECT_EQ(statuses[i], i == identity ? S::CONNECTION_STATUS_NONE
                                                 : S::CONNECTION_STATUS_RECONNECTING);
        }
    }
}

TEST_F(ConnectionCommandsTest, TheNoticeFlagStaysUntilNoConnectionIsReconnecting) {
    // Two connections start out reconnecting. Restoring the player service leaves the table
    // pending, so the flag stays; restoring the table then leaves none pending and clears it.
    model->ReconnectionNotificationActive = true;
    model->PlayerServiceConnectionStatus = S::CONNECTION_STATUS_RECONNECTING;
    model->TableServiceConnectionStatus = S::CONNECTION_STATUS_RECONNECTING;
    Raise<net::VoskReconnectionSuccessSignal>(0, Args(S::CONNECTION_STATUS_READY));
    EXPECT_TRUE(model->ReconnectionNotificationActive);  // the table is still reconnecting
    EXPECT_THAT(log, ElementsAre("game_state_load"));
    Raise<net::VoskReconnectionSuccessSignal>(1, Args(S::CONNECTION_STATUS_READY));
    EXPECT_FALSE(model->ReconnectionNotificationActive);
    // A restored table or cup connection asks the server for nothing and keeps the card.
    auto scratch = Injector().Get<core::ScratchModel>();
    // A non-zero reward makes HasScratch true, so the last check can tell whether the card
    // survived.
    scratch->CurrentReward.SetValue(2);
    model->ReconnectionNotificationActive = true;
    Raise<net::VoskReconnectionSuccessSignal>(2, Args(S::CONNECTION_STATUS_READY));
    Raise<net::VoskReconnectionSuccessSignal>(1, Args(S::CONNECTION_STATUS_READY));
    EXPECT_FALSE(model->ReconnectionNotificationActive);
    // The log is not cleared in this test, so the single entry is still the one from the player
    // service's return.
    EXPECT_THAT(log, ElementsAre("game_state_load"));
    EXPECT_TRUE(scratch->HasScratch());
}

TEST_F(ConnectionCommandsTest, TheRestoredGameStateBringsTheApplicationBackToAValidScreen) {
    struct Case {
        AppState from;
        S table;
        core::MatchTypes match;
        AppState to;
    };
    constexpr S N = S::CONNECTION_STATUS_NONE;
    constexpr S R = S::CONNECTION_STATUS_READY;
    using M = core::MatchTypes;
    // Matching falls back to the mode selection whatever the table's status. Connecting without a
    // table depends on the match type: regular returns to matching, challenge to the game
    // selection, tournament to cup matching. A ready table keeps the application connecting,
    // playing or viewing results, while a lost one sends play and results back to the game
    // selection.
    const Case cases[] = {
        {AppState::GAME_SELECT, N, M::Regular, AppState::GAME_SELECT},
        {AppState::MATCHING_PLAYERS, N, M::Regular, AppState::GAME_MODE_SELECT},
        {AppState::MATCHING_PLAYERS, R, M::Regular, AppState::GAME_MODE_SELECT},
        {AppState::CONNECTING_TO_TABLE, N, M::Regular, AppState::MATCHING_PLAYERS},
        {AppState::CONNECTING_TO_TABLE, N, M::Challenge, AppState::GAME_SELECT},
        {AppState::CONNECTING_TO_TABLE, N, M::Tournament, AppState::MATCHING_CUP_PLAYERS},
        {AppState::CONNECTING_TO_TABLE, R, M::Challenge, AppState::CONNECTING_TO_TABLE},
        {AppState::PLAYING_GAME, N, M::Regular, AppState::GAME_SELECT},
        {AppState::PLAYING_GAME, R, M::Regular, AppState::PLAYING_GAME},
        {AppState::GAME_RESULTS, N, M::Regular, AppState::GAME_SELECT},
        {AppState::GAME_RESULTS, R, M::Regular, AppState::GAME_RESULTS},
    };
    auto table = Injector().Get<core::TableConnectionModel>();
    auto scratch = Injector().Get<core::ScratchModel>();
    for (const auto& c : cases) {
        SCOPED_TRACE(core::EnumName(c.from) + " table " + net::ToString(c.table) + " match " +
                     std::to_string(static_cast<int>(c.match)));
        // DriveTo expects to start at LOGIN, so the state left by the previous row is logged out
        // first.
        if (state->FSM().CurrentState() != AppState::LOGIN) {
            state->FSM().ChangeState(core::AppTransitions::LOGOUT);
        }
        DriveTo(c.from);
        // Cleared after the drive, so requests caused by the transitions themselves are not
        // counted against the reconnection.
        log.clear();
        model->TableServiceConnectionStatus = c.table;
        table->MatchType = c.match;
        // Both the reward and the charged mark are set again for each row, since the reconnection
        // under test is expected to wipe them.
        scratch->CurrentReward.SetValue(3);
        scratch->ScratchCharged = true;
        Raise<net::VoskReconnectionSuccessSignal>(0, Args(S::CONNECTION_STATUS_READY));
        EXPECT_EQ(state->FSM().CurrentState(), c.to);
        // The game state is requested exactly once in each row, also where the screen does not
        // change.
        EXPECT_THAT(log, ElementsAre("game_state_load"));
        // The dealt card is forgotten: the server may have settled it meanwhile.
        EXPECT_FALSE(scratch->HasScratch());
        EXPECT_FALSE(scratch->ScratchCharged);
    }
}

TEST_F(ConnectionCommandsTest, TheSocialInfoAnswerIsOnlyLogged) {
    testing::LogCapture capture;
    // The raw answer text goes in as it is, and the log line must carry it unchanged behind the
    // command's prefix.
    Injector().Get<core::OnSetSocialInfoMessageSignal>()->Dispatch(R"({"status":"Ok"})");
    EXPECT_TRUE(capture.Contains(R"(OnSetSocialInfoCommand: {"status":"Ok"})")) << capture.Text();
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(ConnectionCommandsTest, ConnectionsReconnectingTogetherShareOneNoticeThatClosesAfterThem) {
    // Must come before the first reconnection, because the notice is a modal window and needs the
    // dialog builder.
    auto stack = OpenDialogBuilder();
    model->PlayerServiceConnectionStatus = S::CONNECTION_STATUS_READY;
    model->TableServiceConnectionStatus = S::CONNECTION_STATUS_READY;
    Raise<net::VoskReconnectionBeginSignal>(0, Args(S::CONNECTION_STATUS_RECONNECTING));
    Raise<net::VoskReconnectionBeginSignal>(1, Args(S::CONNECTION_STATUS_RECONNECTING));
    Raise<net::VoskReconnectionBeginSignal>(2, Args(S::CONNECTION_STATUS_RECONNECTING));
    // Three connections began reconnecting but a single window is open, and it is there before
    // another frame has run.
    ASSERT_EQ(stack->Count(), 1);
    EXPECT_TRUE(model->ReconnectionNotificationActive);
    EXPECT_EQ(stack->CurrentActiveWindow(), shell::Window::MODAL);
    auto* notice = stack->TopObject();
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->GetComponentInChildren<shell::ReconnectWindowComponent>(true), nullptr);
    // The window holds several texts in no assumed order, so any one of them equal to the title's
    // string id is enough.
    bool titled = false;
    for (auto* text : notice->GetComponentsInChildren<engine::Text>(true)) {
        titled = titled || text->GetText() == "IDS_RECONNECTING";
    }
    EXPECT_TRUE(titled);
    EXPECT_THAT(log, IsEmpty());  // the notice asks the server for nothing

    // The game state is back first: the notice waits for the table and the cup.
    Raise<net::VoskReconnectionSuccessSignal>(0, Args(S::CONNECTION_STATUS_READY));
    Raise<net::VoskReconnectionSuccessSignal>(1, Args(S::CONNECTION_STATUS_READY));
    // Three frames give a notice that closes too early the time to do so; the cup is still
    // reconnecting, so it must stay.
    driver.RunFrames(3);
    EXPECT_EQ(stack->Count(), 1);
    EXPECT_TRUE(model->ReconnectionNotificationActive);
    Raise<net::VoskReconnectionSuccessSignal>(2, Args(S::CONNECTION_STATUS_READY));
    // The flag drops during the dispatch itself, while the window is checked only after one more
    // frame.
    EXPECT_FALSE(model->ReconnectionNotificationActive);
    driver.RunFrame();
    EXPECT_EQ(stack->Count(), 0);

    // A later reconnection gets a notice again.
    Raise<net::VoskReconnectionBeginSignal>(1, Args(S::CONNECTION_STATUS_RECONNECTING));
    EXPECT_EQ(stack->Count(), 1);
}

}  // namespace
}  // namespace baize::session
