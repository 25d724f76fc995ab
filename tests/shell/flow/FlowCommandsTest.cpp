/*
 * Checks what the flow commands do when a signal is dispatched, without real windows or a server.
 * The fixture fills a context with models, signals and a recording player service, lets
 * FlowBindings attach its services, signals and commands, and then listens on the outgoing
 * signals. A test prepares models or states, dispatches a signal and compares the recorded events,
 * states or requests with what it expects. The records grow over a whole test, so the loops clear
 * them, or reset the models, for each case.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RecordingPlayerService.h"
#include "common/time/ApplicationModel.h"
#include "core/models/ConnectToInternetModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/signals/ShopSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/ChangeStateSignal.h"
#include "engine/device/DesktopDevice.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Input.h"
#include "inject/Context.h"
#include "net/ScriptedSocialClient.h"
#include "net/json/JSON.h"
#include "net/vosk/GamestateService.h"
#include "shell/bonus/BonusService.h"
#include "shell/flow/FlowBindings.h"
#include "shell/windows/WindowContentVO.h"
#include "support/LogCapture.h"

namespace baize::shell {
namespace {

using core::AppStates;
using core::AppTransitions;

// The flow bindings on a root context with the models and signals they answer to.
class FlowCommandsTest : public ::testing::Test {
protected:
    // The models, signals and values are bound before FlowBindings runs, and the objects are
    // fetched after it, so the fixture and the commands share the same instances. The device,
    // player and gamestate are bound as values for that reason: a test changes or reads them
    // directly.
    FlowCommandsTest() {
        context.Start();
        auto& in = context.GetInjector();
        in.BindSingleton<core::ChangeStateSignal>();
        in.BindSingleton<core::AppStateModel>();
        in.BindSingleton<common::ApplicationModel>();
        in.BindValue<engine::IDevice>(device);
        in.BindValue<core::IPlayerService>(player);
        in.BindValue<core::PlayerGamestateModel>(gamestate);
        in.BindSingleton<core::LogoutRequestedSignal>();
        in.BindSingleton<core::ShowLostConnectionWindowSignal>();
        in.BindSingleton<core::CloseAllWindowsSignal>();
        in.BindSingleton<core::ShowWindowSignal>();
        // The fixture registers no template of its own here, which is what lets a test meet a
        // missing maintenance template.
        in.BindValue<engine::TemplateRegistry>(engine.Templates());
        in.BindSingleton<core::BonusCoinsClaimResponseSignal>();
        in.BindSingleton<core::RewardMobileMigrationSignal>();
        in.BindSingleton<core::WarmupBonusCollectedSignal>();
        in.BindSingleton<core::GetRetentionBonusSignal>();
        FlowBindings::Services(in);
        FlowBindings::Signals(in);
        FlowBindings::Commands(context.GetCommandBinder());
        FlowBindings::LogicCommands(context.GetCommandBinder());
        appState = in.Get<core::AppStateModel>();
        application = in.Get<common::ApplicationModel>();
        internet = in.Get<core::ConnectToInternetModel>();
        Count<core::LogoutRequestedSignal>("logout");
        Count<core::ShowLostConnectionWindowSignal>("dialog");
        Count<core::CloseAllWindowsSignal>("close all");
        // Not done through Count, because this signal carries the window content and Count's
        // listener takes no arguments.
        connections.push_back(in.Get<core::ShowWindowSignal>()->AddListener(
            [this](const std::shared_ptr<WindowContentVO>&) { events.push_back("window"); }));
        // Records the state arrived at, so a logout that has to pass through the lobby leaves two
        // entries, GAME_SELECT and LOGIN.
        connections.push_back(in.Get<core::ChangeStateSignal>()->AddListener(
            [this](const core::AppStateChangedArgs& args) {
                states.push_back(args.CurrentState);
            }));
    }
    // Multi-touch is a static switch of Input that outlives the fixture, so it is turned on again
    // for the tests that follow.
    ~FlowCommandsTest() override { engine::Input::SetMultiTouchEnabled(true); }

    // Appends the given word on each dispatch, so events holds both how often and in which order
    // the signals came. It suits only signals without a payload.
    template <class Signal>
    void Count(const std::string& what) {
        connections.push_back(context.GetInjector().Get<Signal>()->AddListener(
            [this, what] { events.push_back(what); }));
    }
    // The payload types are deduced from the arguments, so callers wrap literals themselves, as in
    // std::string(...), to match what the signal carries.
    template <class Signal, class... Args>
    void Dispatch(Args... args) {
        context.GetInjector().Get<Signal>()->Dispatch(args...);
    }
    void Fire(std::initializer_list<AppTransitions> transitions) {
        for (auto t : transitions) {
            appState->FSM().ChangeState(t);
        }
    }
    core::PlayerInventoryModel& Inventory() { return gamestate->PlayerInventoryModel(); }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    inject::Context context;
    std::shared_ptr<engine::DesktopDevice> device =
        std::make_shared<engine::DesktopDevice>(engine::DesktopDevice::NoSystemFacts{});
    std::shared_ptr<RecordingPlayerService> player = std::make_shared<RecordingPlayerService>();
    std::shared_ptr<core::PlayerGamestateModel> gamestate =
        std::make_shared<core::PlayerGamestateModel>();
    std::shared_ptr<core::AppStateModel> appState;
    std::shared_ptr<common::ApplicationModel> application;
    std::shared_ptr<core::ConnectToInternetModel> internet;
    std::vector<std::string> events;
    std::vector<AppStates> states;
    // Declared last and so destroyed first: the connections go while the context, and the vectors
    // the listeners write to, still exist.
    std::vector<engine::Connection> connections;
};

// Two independent rules are crossed here: quitting drops the logout, and a missing network drops
// the dialog and sets CanConnectToInternet to false. With both, as in the last case, none of the
// counted signals comes and only the flag changes. Where both signals come, the logout must
// precede the dialog, because events is compared in order.
TEST_F(FlowCommandsTest, ALostConnectionLogsOutUnlessQuittingAndTellsThePlayerByTheNetwork) {
    using R = engine::NetworkReachability;
    struct Case {
        const char* what;
        bool quitting;
        R reachability;
        std::vector<std::string> events;
        bool canConnect;
    };
    for (const Case& c :
         {Case{"network", false, R::ViaLocalArea, {"logout", "dialog"}, true},
          Case{"carrier data", false, R::ViaCarrierData, {"logout", "dialog"}, true},
          Case{"quitting", true, R::ViaLocalArea, {"dialog"}, true},
          Case{"no network", false, R::NotReachable, {"logout"}, false},
          Case{"quitting without network", true, R::NotReachable, {}, false}}) {
        events.clear();
        // Set back to true for each case, so a false can only come from the dispatch below and not
        // from the case before.
        internet->CanConnectToInternet.SetValue(true);
        application->AppIsTerminate = c.quitting;
        device->SetReachability(c.reachability);
        Dispatch<core::PlayerServiceConnectionIssueSignal>(
            core::ErrorTypes::LOST_SERVER_CONNECTION);
        EXPECT_EQ(events, c.events) << c.what;
        EXPECT_EQ(internet->CanConnectToInternet.Value(), c.canConnect) << c.what;
    }
}

// Notes the state in which the close signal arrives during a long walk. It comes for the tutorial
// and for both ways to a table, from matching and from the friend challenge, but not for the
// training, the lobby or the play itself.
TEST_F(FlowCommandsTest, TheWayToATableClosesEveryWindowAndNoOtherStateDoes) {
    std::vector<AppStates> closedIn;
    auto closing = context.GetInjector().Get<core::CloseAllWindowsSignal>()->AddListener(
        [&] { closedIn.push_back(appState->FSM().CurrentState()); });
    Fire({AppTransitions::START_TUTORIAL, AppTransitions::GO_BACK, AppTransitions::SELECT_GAME,
          AppTransitions::BEGIN_TRAINING, AppTransitions::GO_BACK, AppTransitions::SELECT_GAME_MODE,
          AppTransitions::PROCEED_TO_MATCHING, AppTransitions::CONNECT_TO_TABLE,
          AppTransitions::BEGIN_PLAY, AppTransitions::END_PLAY, AppTransitions::GO_TO_LOBBY,
          AppTransitions::PROCEED_TO_MATCHING_FRIENDS, AppTransitions::CONNECT_TO_TABLE,
          AppTransitions::GO_TO_LOBBY, AppTransitions::LOGOUT});
    // Fifteen transitions, fifteen states: the whole walk took place, so the short list below is
    // not due to transitions that did nothing.
    EXPECT_EQ(states.size(), 15u);
    EXPECT_EQ(closedIn, (std::vector<AppStates>{AppStates::TUTORIAL, AppStates::CONNECTING_TO_TABLE,
                                                AppStates::CONNECTING_TO_TABLE}));
}

// A case starts on the login screen, where the one before it ended, walks to its state and then
// gets the signal that ends a logout. From a table one change leads to LOGIN, while the friend
// challenge has to go by GAME_SELECT. When the flow is already at LOGIN, that state is still
// announced once more.
TEST_F(FlowCommandsTest, TheEndOfALogoutReachesTheLoginScreenFromEveryState) {
    struct Case {
        const char* what;
        std::vector<AppTransitions> to;
        std::vector<AppStates> seen;
    };
    for (const Case& c : {
             Case{"login", {}, {AppStates::LOGIN}},
             Case{"table",
                  {AppTransitions::GO_TO_LOBBY, AppTransitions::CONNECT_TO_TABLE,
                   AppTransitions::BEGIN_PLAY},
                  {AppStates::LOGIN}},
             // The friend challenge has no way out to the login screen but through the lobby.
             Case{"friend challenge",
                  {AppTransitions::GO_TO_LOBBY, AppTransitions::PROCEED_TO_MATCHING_FRIENDS},
                  {AppStates::GAME_SELECT, AppStates::LOGIN}},
         }) {
        for (auto t : c.to) {
            appState->FSM().ChangeState(t);
        }
        // Drops the states of the walk above, so only the changes made by the logout are compared.
        states.clear();
        Dispatch<core::LoggedOutFromVoskSignal>();
        EXPECT_EQ(appState->FSM().CurrentState(), AppStates::LOGIN) << c.what;
        EXPECT_EQ(states, c.seen) << c.what;
    }
}

TEST_F(FlowCommandsTest, AnEndedGameAsksForTheGameStateAgain) {
    Dispatch<core::OnGameEndedSignal>(std::string(R"({"winner":7})"));
    EXPECT_EQ(player->sent, (std::vector<std::string>{"game_state_load"}));
}

// Fractions are cut towards zero, so 12.9 gives 12 and -5.7 gives -5. Values outside the signed
// 64-bit range stop at its limits: 18446744073709551615 becomes kMax instead of wrapping to -1.
// The two fields are taken together: where goldPoints is null, the valid gameChips of 1 is not
// applied either.
TEST_F(FlowCommandsTest, TheHostPagesBalanceChangesOnlyWhatItNamesAsWholeNumbers) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* payload;
        std::int64_t gamechips;
        std::int64_t gold;
    };
    for (const Case& c : {
             Case{R"({"goldPoints":3000000000})", 100, 3000000000},
             Case{R"({"gameChips":12.9,"goldPoints":-5.7})", 12, -5},
             Case{R"({"gameChips":1e30,"goldPoints":-1e30})", kMax, kMin},
             Case{R"({"gameChips":18446744073709551615})", kMax, 7},
             Case{R"({"other":1})", 100, 7},
             // Not an object, or a field that is not a number: nothing changes.
             Case{R"([{"gameChips":1}])", 100, 7},
             Case{R"({"gameChips":"55"})", 100, 7},
             Case{R"({"gameChips":1,"goldPoints":null})", 100, 7},
             Case{R"({"gameChips":)", 100, 7},
             Case{"", 100, 7},
         }) {
        // No payload contains these two numbers, so an expected 100 or 7 means that the field was
        // left alone.
        Inventory().Gamechips.SetValue(100);
        Inventory().Gold.SetValue(7);
        Dispatch<core::ZentrigUpdateCurrencySignal>(std::string(c.payload));
        EXPECT_EQ(Inventory().Gamechips.Value(), c.gamechips) << c.payload;
        EXPECT_EQ(Inventory().Gold.Value(), c.gold) << c.payload;
    }
}

// Requests are not counted: after two disables a single enable is enough, where a nesting counter
// would still keep multi-touch off.
TEST_F(FlowCommandsTest, TheLastMultiTouchRequestWins) {
    Dispatch<core::DisableMultitouchSignal>();
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
    Dispatch<core::DisableMultitouchSignal>();
    Dispatch<core::EnableMultitouchSignal>();
    EXPECT_TRUE(engine::Input::MultiTouchEnabled());
}

// The claims go through BonusService, so it has to be given the connection before the first
// dispatch. The requests are compared in order, one for each signal.
TEST_F(FlowCommandsTest, EachBonusClaimSendsItsRequestWithTheEmptyText) {
    auto client = std::make_unique<net::testing::ScriptedSocialClient>();
    // Taken before the client is moved away. Moving the unique_ptr leaves the object where it is,
    // so the reference stays good as long as the connection keeps the client.
    auto& sent = client->sent;
    net::GamestateService connection(std::move(client));
    context.GetInjector().Get<BonusService>()->InitHandlers(connection);
    baize::testing::LogCapture log;
    Dispatch<core::ClaimBonusCoinsClickedSignal>();
    Dispatch<core::CollectConversionAwardBonusSignal>();
    Dispatch<core::CollectWarmupBonusSignal>();
    using Sent = std::pair<std::string, std::string>;
    EXPECT_EQ(sent, (std::vector<Sent>{{"collect_coins_bounus", ""},
                                       {"reward_mobile_migration", ""},
                                       {"collect_warmup_bonus", ""}}));
    EXPECT_TRUE(log.Contains(" Collect Warmup Bonus Command"));
}

// The reply has both of its time texts, so it is the template and not the countdown that stops the
// window. The empty events list also rules out a logout or a lost-connection dialog in its place.
TEST_F(FlowCommandsTest, AMissingMaintenanceTemplateIsLoggedAndOpensNoWindow) {
    baize::testing::LogCapture log;
    Dispatch<core::ShowMaintenanceSignal>(
        std::make_shared<const net::JSON>(R"({"data":{"current_time":"1","end_time":"2"}})"),
        std::function<void()>());
    EXPECT_TRUE(log.Contains("template not found: Prefabs/Preloader/CheckMaintenance"));
    EXPECT_TRUE(events.empty());
}

TEST_F(FlowCommandsTest, TheStateChecksRunInSequence) {
    // GetBinding gives a pointer, so the ASSERT below ends the test on a missing binding before it
    // is dereferenced.
    auto* binding = context.GetCommandBinder().GetBinding<core::ChangeStateSignal>();
    ASSERT_NE(binding, nullptr);
    EXPECT_TRUE(binding->IsSequence());
    EXPECT_TRUE(internet->CanConnectToInternet.Value());  // true from the start
}

}  // namespace
}  // namespace baize::shell
