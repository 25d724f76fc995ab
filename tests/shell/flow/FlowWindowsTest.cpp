/*
 * Runs the flow commands in a started client and looks at the windows they open. The fixture
 * registers the shell, creates the root and drives frames until loading has finished. From then on
 * a test dispatches signals and reads the result from the window stack, the scene objects of the
 * top window, the flow state or the recorded requests. The driver advances time in steps of 0.05
 * seconds, which decides what the clocks show after one frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordingPlayerService.h"
#include "core/root/ClientBootstrap.h"
#include "core/root/RootContext.h"
#include "core/root/UnreachableHost.h"
#include "core/signals/AppFlowSignals.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/device/DesktopDevice.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "inject/Context.h"
#include "net/json/JSON.h"
#include "shell/ShellRegistration.h"
#include "shell/bonus/BonusService.h"
#include "shell/dialogs/IndicatorSpinner.h"
#include "shell/flow/MaintenanceWaitingController.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "shell/transitions/SceneAnimationManager.h"
#include "shell/windows/WindowManagerModel.h"
#include "support/LogCapture.h"

namespace baize::shell {
namespace {

using core::AppStates;
using core::AppTransitions;

// The client as it starts, with the shell registered: the loader builds the dialog builder and
// the global services; the player's session is a recording stand-in.
class FlowWindowsTest : public ::testing::Test {
protected:
    // The extensions are moved into CreateRoot, so the templates and the player binding have to be
    // added before that call. Loading needs frames, hence the bounded run: a loader that never
    // finishes ends in a failed expectation and not in an endless test. EXPECT is used because
    // GoogleTest's ASSERT macros cannot stand in a constructor.
    FlowWindowsTest() : device(engine::DesktopDevice::NoSystemFacts{}), driver(engine, 0.05) {
        device.SetCurrentDisplay({1280, 800});
        core::RootBindingExtensions extensions;
        ShellRegistration::Register(engine.Templates(), extensions);
        extensions.Add(core::RootBindingStep::Services, [this](core::RootContext& root) {
            root.GetInjector().BindValue<core::IPlayerService>(player, inject::Scope::CrossContext);
        });
        core::ClientBootstrap::CreateRoot(engine,
                                          core::RootPlatform{&device, &preferences, &http, &sounds},
                                          std::move(extensions));
        bool finished = false;
        auto c = In().Get<core::LoadingFinishedSignal>()->AddListener([&] { finished = true; });
        driver.RunUntil([&] { return finished; }, 300);
        EXPECT_TRUE(finished);
        stack = In().Get<WindowManagerModel>();
    }
    // Destroys the scene objects while the device, sounds, player and engine still exist; the
    // members go only after this body.
    ~FlowWindowsTest() override { engine.GetScene().DestroyAll(); }

    // The root is created by ClientBootstrap and not held by the fixture, so it is looked up
    // through the static first context. This works only after CreateRoot.
    inject::Injector& In() { return inject::Context::FirstContext()->GetInjector(); }
    template <class Signal, class... Args>
    void Dispatch(Args... args) {
        In().Get<Signal>()->Dispatch(args...);
    }
    // Needs an open window, since the top object is dereferenced directly.
    engine::SceneObject& Top() { return *stack->TopObject(); }
    // Returns the vocabulary keys and not the displayed words, so the expectations do not depend
    // on a language.
    static std::vector<std::string> Keys(engine::SceneObject& window) {
        std::vector<std::string> keys;
        for (auto* text : window.GetComponentsInChildren<VocabularyTextSetter>(true)) {
            keys.push_back(text->IDS());
        }
        return keys;
    }
    static std::string Clock(engine::SceneObject& window) {
        return window.FindChild("TimeLeft")->GetComponent<engine::Text>()->GetText();
    }
    void Fire(std::initializer_list<AppTransitions> transitions) {
        for (auto t : transitions) {
            In().Get<core::AppStateModel>()->FSM().ChangeState(t);
        }
    }

    // The device, preferences, http host and sounds are handed to the root by address. They are
    // declared before the engine and so are destroyed after it.
    engine::DesktopDevice device;
    engine::MemoryPreferences preferences;
    core::UnreachableHost http;
    engine::SilentSoundPool sounds;
    std::shared_ptr<RecordingPlayerService> player = std::make_shared<RecordingPlayerService>();
    engine::Engine engine;
    engine::HeadlessDriver driver;
    // Set up before the constructor body runs, so http is already being polled while the loader
    // works through its frames.
    engine::Connection httpPoller = engine.AddPoller([this] { http.Poll(); });
    std::shared_ptr<WindowManagerModel> stack;
};

TEST_F(FlowWindowsTest, TheGlobalServicesCarryTheSceneTransitions) {
    auto* services = engine.GetScene().Find("GlobalServices(Clone)");
    ASSERT_NE(services, nullptr);
    EXPECT_NE(services->GetComponent<SceneAnimationManager>(), nullptr);
}

// Compares addresses, so the handler list must hold the very instance that the injector gives out
// for BonusService; a second one would not count.
TEST_F(FlowWindowsTest, TheGameStateConnectionFindsTheBonusClientAmongItsReplyHandlers) {
    auto bonus = In().Get<BonusService>();
    bool found = false;
    for (const auto& handler : In().GetAllImplementing<net::IGamestateServiceHandler>()) {
        found = found || handler.get() == bonus.get();
    }
    EXPECT_TRUE(found);
}

// Having no button, the dialog offers the player nothing to press. It stays until code dispatches
// the close signal, as the end of this test does.
TEST_F(FlowWindowsTest, TheWaitingDialogShowsItsKeyAndTheIndicatorWithoutButtons) {
    Dispatch<core::ShowWaitingWindowSignal>(std::string("IDS_CONNECTING"));
    ASSERT_EQ(stack->Count(), 1);
    EXPECT_EQ(stack->CurrentActiveWindow(), Window::MODAL);
    EXPECT_FALSE(stack->Windows().back()->IsFullScreen());
    EXPECT_EQ(Keys(Top()), (std::vector<std::string>{"IDS_CONNECTING"}));
    EXPECT_NE(Top().GetComponentInChildren<IndicatorSpinner>(true), nullptr);
    EXPECT_TRUE(Top().GetComponentsInChildren<engine::Button>(true).empty());
    Dispatch<core::CloseTopWindowSignal>();
    EXPECT_EQ(stack->Count(), 0);
}

// The click removes the one window and leaves the flow at LOGIN, so the dialog makes no state
// change of its own.
TEST_F(FlowWindowsTest, TheLostConnectionDialogHasOneOkThatOnlyClosesIt) {
    Dispatch<core::ShowLostConnectionWindowSignal>();
    ASSERT_EQ(stack->Count(), 1);
    EXPECT_EQ(stack->CurrentActiveWindow(), Window::MODAL);
    EXPECT_EQ(Keys(Top()), (std::vector<std::string>{"IDS_ERROR_LOST_CONNECTION", "IDS_OK"}));
    auto buttons = Top().GetComponentsInChildren<engine::Button>(true);
    ASSERT_EQ(buttons.size(), 1u);
    driver.RunFrames(3);
    buttons.front()->OnClick().Invoke();
    EXPECT_EQ(stack->Count(), 0);
    EXPECT_EQ(In().Get<core::AppStateModel>()->FSM().CurrentState(), AppStates::LOGIN);
}

TEST_F(FlowWindowsTest, TheMaintenanceWindowCountsDownToTheAnnouncedEnd) {
    int ends = 0;
    const auto reply = std::make_shared<const net::JSON>(
        R"({"data":{"current_time":"1700000000","end_time":"1700003725"}})");
    Dispatch<core::ShowMaintenanceSignal>(reply, std::function<void()>([&] { ++ends; }));
    ASSERT_EQ(stack->Count(), 1);
    EXPECT_EQ(stack->CurrentActiveWindow(), Window::NONE);
    EXPECT_TRUE(stack->Windows().back()->IsFullScreen());
    EXPECT_TRUE(stack->Windows().back()->Destroyable());
    driver.RunFrame();
    EXPECT_EQ(Clock(Top()), "01:02:04");
    EXPECT_EQ(ends, 0);
}

// Neither a reply without data nor one with numbers in place of time texts keeps the window shut.
// The wait falls back to 300 seconds, which reads 00:04:59 after one frame of 0.05 seconds.
TEST_F(FlowWindowsTest, AnUnreadableMaintenanceReplyWaitsFiveMinutesAndStillOpens) {
    for (const char* text : {R"({"status":"maintenance"})",
                             R"({"data":{"current_time":1700000000,"end_time":1700003725}})"}) {
        baize::testing::LogCapture log;
        Dispatch<core::ShowMaintenanceSignal>(std::make_shared<const net::JSON>(text),
                                              std::function<void()>());
        driver.RunFrame();
        EXPECT_TRUE(log.Contains("Maintanance parse error")) << text;
        EXPECT_EQ(Clock(Top()), "00:04:59") << text;
        // Empties the stack for the second reply, so Top() then refers to that reply's own window.
        Dispatch<core::CloseAllWindowsSignal>();
    }
}

// The wait is one second, and the end action itself closes the window the countdown lives in. The
// further second of frames shows that the action does not run again; a second run would close
// whatever window was on top by then.
TEST_F(FlowWindowsTest, TheMaintenanceEndClosesTheWindowOnce) {
    int ends = 0;
    auto close = In().Get<core::CloseTopWindowSignal>();
    const auto reply =
        std::make_shared<const net::JSON>(R"({"data":{"current_time":"100","end_time":"101"}})");
    Dispatch<core::ShowMaintenanceSignal>(reply, std::function<void()>([&] {
                                              ++ends;
                                              close->Dispatch();
                                          }));
    driver.RunFor(1.5);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(stack->Count(), 0);
    driver.RunFor(1.0);
    EXPECT_EQ(ends, 1);
}

// The delay ends between the two checks, after 0.25 and before 0.35 seconds. Until then neither
// the request nor the window may appear.
TEST_F(FlowWindowsTest, TheAimingStyleWindowOpensAfterItsDelayOnceTheServerIsTold) {
    // The shell registration does not bring this template, so the test supplies one. Its
    // AimButtons child shows that the opened window was built from it.
    engine.Templates().Register("Prefabs/Web/ChooseAimShoot", [](engine::SceneObject& root) {
        root.GetScene().CreateObject("AimButtons", &root);
    });
    Dispatch<core::ChooseAimShootSignal>();
    driver.RunFor(0.25);
    EXPECT_TRUE(player->sent.empty());
    EXPECT_EQ(stack->Count(), 0);
    driver.RunFor(0.1);
    EXPECT_EQ(player->sent, (std::vector<std::string>{"set_choose_aim"}));
    ASSERT_EQ(stack->Count(), 1);
    EXPECT_EQ(stack->CurrentActiveWindow(), Window::OTHER);
    EXPECT_TRUE(stack->Windows().back()->IsFullScreen());
    EXPECT_NE(Top().FindChild("AimButtons"), nullptr);
}

// The request goes out even though no window can follow, so telling the server does not depend on
// the template.
TEST_F(FlowWindowsTest, AMissingAimingStyleTemplateIsLoggedAndOpensNothing) {
    baize::testing::LogCapture log;
    Dispatch<core::ChooseAimShootSignal>();
    driver.RunFor(0.4);
    EXPECT_TRUE(log.Contains("template not found: Prefabs/Web/ChooseAimShoot"));
    EXPECT_EQ(stack->Count(), 0);
    EXPECT_EQ(player->sent, (std::vector<std::string>{"set_choose_aim"}));
}

// GO_TO_LOBBY comes first to show that an ordinary change keeps both dialogs. The tutorial counts
// as a way to a table, and the closing it sets off takes modal windows too.
TEST_F(FlowWindowsTest, OnTheWayToATableEveryWindowClosesDialogsIncluded) {
    Dispatch<core::ShowLostConnectionWindowSignal>();
    Dispatch<core::ShowWaitingWindowSignal>(std::string("IDS_CONNECTING"));
    ASSERT_EQ(stack->Count(), 2);
    Fire({AppTransitions::GO_TO_LOBBY});
    EXPECT_EQ(stack->Count(), 2);
    Fire({AppTransitions::START_TUTORIAL});
    EXPECT_EQ(stack->Count(), 0);
}

// The friend challenge reaches LOGIN only by way of the lobby, so two transitions have to follow
// from the one signal, here with the whole shell listening.
TEST_F(FlowWindowsTest, ALostConnectionDuringAFriendChallengeEndsOnTheLoginScreen) {
    Fire({AppTransitions::GO_TO_LOBBY, AppTransitions::PROCEED_TO_MATCHING_FRIENDS});
    // What the logout ends with; the logout itself comes with the session.
    Dispatch<core::LoggedOutFromVoskSignal>();
    EXPECT_EQ(In().Get<core::AppStateModel>()->FSM().CurrentState(), AppStates::LOGIN);
}

}  // namespace
}  // namespace baize::shell
