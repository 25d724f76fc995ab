/*
 * Checks the warm-up bonus on a bound root: which commands follow a signal, what the bonus window
 * shows and how a collect reply changes the player. The LobbyClient fixture builds the root in its
 * constructor, and the tests fetch signals and models from the first context's injector, dispatch,
 * and look at the outcome straight away. No test here runs a frame, so what they expect has to
 * happen within the dispatch itself. The playerParses counter tells whether a reply got as far as
 * ParsePlayerInfoSignal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ConfigurationParsers.h"
#include "app/StateCheckSequences.h"
#include "common/spawn/SceneObjectHelper.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/root/ClientBootstrap.h"
#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "core/root/UnreachableHost.h"
#include "core/signals/LoginSignals.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/ChangeStateSignal.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/prefs/MemoryPreferences.h"
#include "inject/Context.h"
#include "lobby/LobbyConfigurationRegistration.h"
#include "lobby/LobbyRegistration.h"
#include "lobby/bonus/BonusWindowController.h"
#include "lobby/bonus/CurrencyController.h"
#include "net/json/JSON.h"
#include "rewards/DailyBonusRegistration.h"
#include "rewards/WarmupBonusRegistration.h"
#include "session/GamestateParsersRegistration.h"
#include "session/RequestServicesRegistration.h"
#include "shell/ShellRegistration.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "shell/windows/WindowManagerModel.h"
#include "support/LogCapture.h"

namespace baize::rewards {
namespace {

using ::testing::ElementsAre;

// The client's root as the application binds it for the lobby and the warm-up bonus, headless
// and without a network.
class LobbyClient : public ::testing::Test {
protected:
    // Registers in the same relative order as the WholeClient fixture, without the table, match,
    // session and login folders. The order counts because TheChecksRunInTheirOrder compares the
    // bound commands by position.
    LobbyClient() {
        core::RootBindingExtensions extensions;
        shell::ShellRegistration::Register(engine.Templates(), extensions);
        session::AddGamestateParsers(extensions);
        lobby::AddLobbyConfiguration(extensions);
        AddDailyBonus(extensions);
        extensions.Add(core::RootBindingStep::Commands, [](core::RootContext& root) {
            app::BindConfigurationParsers(root.GetCommandBinder());
        });
        session::AddRequestServices(engine.Templates(), extensions);
        lobby::AddLobby(engine.Templates(), extensions);
        AddWarmupBonus(extensions);
        extensions.Add(core::RootBindingStep::LogicCommands, [](core::RootContext& root) {
            app::BindStateCheckSequences(root.GetCommandBinder());
        });
        // The platform gets no device, and the addresses of two members that must stay alive as
        // long as the engine uses them. The extensions are moved in, so nothing can be registered
        // after this call.
        core::ClientBootstrap::CreateRoot(engine, core::RootPlatform{nullptr, &preferences, &http},
                                          std::move(extensions));
        // Counts dispatches and ignores the payload, so a test can tell "parsed once" from "not
        // parsed" without knowing the player's data.
        parsed = Get<core::ParsePlayerInfoSignal>()->AddListener(
            [this](const std::shared_ptr<const net::JSON>&) { ++playerParses; });
    }
    // The body runs before any member is destroyed, so the scene's objects go while the engine,
    // the preferences and the host still exist.
    ~LobbyClient() override { engine.GetScene().DestroyAll(); }

    template <class T>
    std::shared_ptr<T> Get() {
        return inject::Context::FirstContext()->GetInjector().Get<T>();
    }
    // The command names bound to the signal, without their namespaces, in order.
    template <class S>
    std::vector<std::string> Sequence() {
        std::vector<std::string> names;
        auto* binding = inject::Context::FirstContext()->GetCommandBinder().GetBinding<S>();
        // A signal with nothing bound gives an empty list, which then fails the ElementsAre
        // comparison with a readable mismatch instead of a null dereference.
        if (!binding) {
            return names;
        }
        // This has to be EXPECT: the fatal ASSERT form returns without a value and does not
        // compile in a function that returns a vector.
        EXPECT_TRUE(binding->IsSequence());
        for (const auto& entry : binding->Commands()) {
            // Keeps what follows the last colon: "a::b::SomeCommand" gives "SomeCommand". Without
            // a colon, rfind returns npos, adding 1 wraps to 0, and the whole name is kept.
            names.push_back(entry.name.substr(entry.name.rfind(':') + 1));
        }
        return names;
    }
    core::ExtrasModel& Extras() { return Get<core::PlayerGamestateModel>()->ExtrasModel(); }

    // Members are destroyed in reverse order, so the preferences and the host, declared before the
    // engine, outlive it, and the driver that refers to the engine goes before it.
    engine::MemoryPreferences preferences;
    core::UnreachableHost http;
    engine::Engine engine;
    engine::HeadlessDriver driver{engine, 1.0 / 60.0};
    int playerParses = 0;
    engine::Connection parsed;
};

// ElementsAre fixes both the order and the number of commands, so adding a command to one of these
// four signals fails here until the list is extended. CheckWarmupBonusCommand is expected after
// the login flow as well as after a state change.
TEST_F(LobbyClient, TheChecksRunInTheirOrder) {
    EXPECT_THAT(Sequence<core::LoginFlowFinishedSignal>(),
                ElementsAre("OnLoginFlowFinishedCommand", "CheckMigrationBonusCommand",
                            "CheckWarmupBonusCommand"));
    EXPECT_THAT(
        Sequence<core::ChangeStateSignal>(),
        ElementsAre("SetMatchTypeCommand", "TrainingModeCommand", "OnConnectingToTableCommand",
                    "CheckWarmupBonusCommand", "CheckShouldShowConvertGuestWindowCommand",
                    "TryShowingCongratulationsWindowCommand", "CheckPendingAchievementsCommand",
                    "CheckFirstTimeLobbySeenCommand", "CheckRateAppCommand"));
    EXPECT_THAT(Sequence<core::WarmupBonusCollectedSignal>(),
                ElementsAre("WarmupBonusCollectedCommand", "CheckFirstTimeLobbySeenCommand"));
    EXPECT_THAT(Sequence<core::ProgressiveBonusCollectedSignal>(),
                ElementsAre("CheckFirstTimeLobbySeenCommand"));
}

TEST_F(LobbyClient, TheWarmupWindowShowsThePrizeInGamechipsAndClaimsTheWarmup) {
    // The window is expected to show ten times this figure with a thousands separator: 250 becomes
    // "2,500". It is set before the dispatch because the text is read right after it.
    Extras().FirstMatchPrize = 250;
    Get<core::ShowWarmupBonusSignal>()->Dispatch();
    auto& stack = *Get<shell::WindowManagerModel>();
    // Fatal, since the next line dereferences the top object of the stack.
    ASSERT_EQ(stack.Count(), 1);
    auto* window = stack.TopObject()->GetComponent<lobby::BonusWindowController>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->award->Value(), "2,500");
    EXPECT_FALSE(window->award->UseGold());
    // Both signal checks compare pointers: the window must hold the very instances the injector
    // returns, or collecting would dispatch a signal that no command is bound to.
    EXPECT_EQ(window->StartCounterBonusAnimationSignal, Get<core::GamechipsBonusAnimationSignal>());
    EXPECT_EQ(window->CollectBonusSignal, Get<core::CollectWarmupBonusSignal>());
    std::vector<std::string> keys;
    for (auto* text : window->Object().GetComponentsInChildren<shell::VocabularyTextSetter>()) {
        keys.push_back(text->IDS());
    }
    // The keys are compared in the order the child search returns them, so rearranging the
    // window's texts fails this test too.
    EXPECT_THAT(keys, ElementsAre("IDS_WARMUP_BONUS_TITLE", "IDS_KEEP_ON_PLAYING", "IDS_COLLECT"));
}

// Only the exact status "Ok" updates the player from the reply.
struct ReplyCase {
    const char* reply;
    // Stands for both effects at once: one dispatch to the player's parser and a cleared
    // ShouldShowWarmupBonus.
    bool applied;
};

class CollectAnswer : public LobbyClient, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(CollectAnswer, UpdatesThePlayerOnlyOnSuccess) {
    // Starts as true so that a successful reply has something to clear. An applied case must end
    // with one parse and the flag false, a rejected one with no parse and the flag still true.
    Extras().ShouldShowWarmupBonus = true;
    baize::testing::LogCapture log;
    Get<core::WarmupBonusCollectedSignal>()->Dispatch(GetParam().reply);
    EXPECT_EQ(playerParses, GetParam().applied ? 1 : 0);
    EXPECT_EQ(Extras().ShouldShowWarmupBonus, !GetParam().applied);
}

// The rejected replies cover a status in other letter case, a number as status, a missing status,
// an array instead of an object, text that is not JSON, and an empty reply.
INSTANTIATE_TEST_SUITE_P(
    Warmup, CollectAnswer,
    ::testing::Values(ReplyCase{R"({"status": "Ok", "player_info": {"gamechips": 900}})", true},
                      ReplyCase{R"({"status": "OK"})", false},
                      ReplyCase{R"({"status": "ok"})", false}, ReplyCase{R"({"status": 1})", false},
                      ReplyCase{R"({})", false}, ReplyCase{R"(["Ok"])", false},
                      ReplyCase{"not json", false}, ReplyCase{"", false}));

// The text stops after the colon, so the failure is one of syntax and not of an unexpected status.
TEST_F(LobbyClient, AReplyThatDoesNotParseIsLogged) {
    baize::testing::LogCapture log;
    Get<core::WarmupBonusCollectedSignal>()->Dispatch("{\"status\": ");
    EXPECT_TRUE(log.Contains("does not parse"));
    EXPECT_EQ(playerParses, 0);
}

}  // namespace
}  // namespace baize::rewards
