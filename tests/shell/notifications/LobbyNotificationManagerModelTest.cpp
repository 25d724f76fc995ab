/*
 * Runs the queue of lobby invitations on simulated time and checks when each one is announced. An
 * enqueued invitation waits until the player is in a lobby state with no window open and five
 * seconds have passed, then goes out through NewNotificationSignal. The fixture starts the whole
 * client root, records each dispatch with its time and by default opens a dialog in reply, which
 * holds back the next invitation. The last test binds just the few types the model needs, to check
 * that a pending delay does not outlive it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/models/ILobbyInvitationQueue.h"
#include "core/root/ClientBootstrap.h"
#include "core/root/RootContext.h"
#include "core/root/UnreachableHost.h"
#include "core/signals/NewNotificationSignal.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/ChangeStateSignal.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/device/DesktopDevice.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/tween/TweenManager.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "net/json/JSON.h"
#include "shell/ShellRegistration.h"
#include "shell/notifications/InviteFromOponentNotification.h"
#include "shell/notifications/LobbyNotificationManagerModel.h"
#include "shell/windows/WindowContentVO.h"
#include "shell/windows/WindowManagerModel.h"

namespace baize::shell {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using S = core::AppStates;
using T = core::AppTransitions;

// A second context next to the root that the fixture has already created; Start() has to run
// before its injector is asked for anything.
class ChildContext final : public inject::Context {
public:
    ChildContext() : inject::Context(nullptr) { Start(); }
};

// The shell as the client starts it; frames of a quarter second.
class LobbyNotificationsTest : public ::testing::Test {
protected:
    // The order matters: the shell puts its templates and extensions in place before CreateRoot
    // consumes them, and FirstContext is the new root only after that call.
    LobbyNotificationsTest()
        : device(engine::DesktopDevice::NoSystemFacts{}), driver(engine, 0.25) {
        device.SetCurrentDisplay({1280, 800});
        core::RootBindingExtensions extensions;
        ShellRegistration::Register(engine.Templates(), extensions);
        core::ClientBootstrap::CreateRoot(engine,
                                          core::RootPlatform{&device, &preferences, &http, &sounds},
                                          std::move(extensions));
        auto& injector = inject::Context::FirstContext()->GetInjector();
        model = injector.Get<LobbyNotificationManagerModel>();
        state = injector.Get<core::AppStateModel>();
        stack = injector.Get<WindowManagerModel>();
        show = injector.Get<core::ShowWindowSignal>();
        closeTop = injector.Get<core::CloseTopWindowSignal>();
        // The dialog opens inside the dispatch, so the stack is already occupied when the model
        // gets control back and could think of the next invitation.
        shown =
            injector.Get<core::NewNotificationSignal<InviteFromOponentNotification>>()->AddListener(
                [this](std::shared_ptr<InviteFromOponentNotification> n) {
                    dispatched.push_back({n->OponentId, Now()});
                    if (openDialogOnShow) {
                        OpenWindow();  // what the invitation's dialog does
                    }
                });
    }
    // The listener captures this, so it is cut off first. The scene is then emptied while the
    // device, preferences and other members its objects may use still exist.
    ~LobbyNotificationsTest() override {
        shown.Disconnect();
        engine.GetScene().DestroyAll();
    }

    double Now() { return engine.GetTime().UnscaledTimeSeconds(); }
    void Wait(double seconds) { driver.RunFor(seconds); }

    static std::shared_ptr<InviteFromOponentNotification> Invite(int id) {
        auto n = std::make_shared<InviteFromOponentNotification>();
        n->OponentId = id;
        n->GameType = core::GameTypes::Snooker;
        return n;
    }
    void OpenWindow() {
        auto& object = engine.GetScene().CreateObject("Dialog");
        show->Dispatch(std::make_shared<WindowContentVO>(object, false, Window::MODAL, true));
    }
    void Go(std::initializer_list<T> transitions) {
        for (T t : transitions) {
            state->FSM().ChangeState(t);
        }
    }

    struct Shown {
        int id;
        double at;
    };

    // Members are destroyed in reverse order, so the four services handed to the root by address
    // are declared before the engine and outlive it. The driver and the poller need the engine and
    // come after it.
    engine::DesktopDevice device;
    engine::MemoryPreferences preferences;
    core::UnreachableHost http;
    engine::SilentSoundPool sounds;
    engine::Engine engine;
    engine::HeadlessDriver driver;
    engine::Connection httpPoller = engine.AddPoller([this] { http.Poll(); });
    std::shared_ptr<LobbyNotificationManagerModel> model;
    std::shared_ptr<core::AppStateModel> state;
    std::shared_ptr<WindowManagerModel> stack;
    std::shared_ptr<core::ShowWindowSignal> show;
    std::shared_ptr<core::CloseTopWindowSignal> closeTop;
    engine::Connection shown;
    std::vector<Shown> dispatched;
    bool openDialogOnShow = true;
};

// Nothing has been shown after 4.75 s and the first invitation has after 5.25 s. The tolerance of
// 0.26 is one frame of 0.25 s plus a little rounding.
TEST_F(LobbyNotificationsTest, OneInvitationAtATimeFiveSecondsAfterTheLobbyIsFree) {
    Go({T::GO_TO_LOBBY});
    const double start = Now();
    model->EnqueueNotification(Invite(1));
    model->EnqueueNotification(Invite(2));
    EXPECT_EQ(model->Count(), 2);
    Wait(4.75);
    EXPECT_THAT(dispatched, IsEmpty());
    Wait(0.5);
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_EQ(dispatched[0].id, 1);
    EXPECT_NEAR(dispatched[0].at - start, 5.0, 0.26);
    // An invitation leaves the queue when it is announced, not when its dialog closes, so Count
    // drops from 2 to 1 here.
    EXPECT_EQ(model->Count(), 1);
    // The second waits while the first one's dialog is open, however long.
    Wait(20.0);
    EXPECT_EQ(dispatched.size(), 1u);
    closeTop->Dispatch();
    ASSERT_EQ(stack->Count(), 0);
    // The delay for the second invitation is measured from the moment the stack became empty, not
    // from when it was enqueued.
    const double closed = Now();
    Wait(6.0);
    ASSERT_EQ(dispatched.size(), 2u);
    EXPECT_EQ(dispatched[1].id, 2);
    EXPECT_NEAR(dispatched[1].at - closed, 5.0, 0.26);
    EXPECT_EQ(model->Count(), 0);
}

TEST_F(LobbyNotificationsTest, AnInvitationDuringAWindowOrAMatchWaitsForTheLobbyToBeFree) {
    // No dialog answers the announcements here, so the only windows that block are the ones the
    // test opens itself.
    openDialogOnShow = false;
    Go({T::GO_TO_LOBBY});
    OpenWindow();
    OpenWindow();
    model->EnqueueNotification(Invite(1));
    Wait(10.0);
    closeTop->Dispatch();  // one window is still open
    Wait(10.0);
    EXPECT_THAT(dispatched, IsEmpty());
    closeTop->Dispatch();
    Wait(6.0);
    ASSERT_EQ(dispatched.size(), 1u);

    // During a match.
    Go({T::SELECT_GAME, T::SELECT_GAME_MODE, T::PROCEED_TO_MATCHING, T::CONNECT_TO_TABLE,
        T::BEGIN_PLAY});
    model->EnqueueNotification(Invite(2));
    Wait(30.0);
    // Thirty seconds of waiting in the match do not count towards the delay; five fresh seconds
    // start on the return to the lobby.
    EXPECT_EQ(dispatched.size(), 1u);
    Go({T::GO_TO_LOBBY});
    const double back = Now();
    Wait(6.0);
    ASSERT_EQ(dispatched.size(), 2u);
    EXPECT_NEAR(dispatched[1].at - back, 5.0, 0.26);
}

TEST_F(LobbyNotificationsTest, TheStateWhenTheDelayEndsDecides) {
    openDialogOnShow = false;
    Go({T::GO_TO_LOBBY, T::SELECT_GAME});  // game mode choice
    model->EnqueueNotification(Invite(1));
    Wait(2.0);
    Go({T::SELECT_GAME_MODE});  // still a lobby choice: the pending show stands
    // 2.0 + 3.25 = 5.25 s since the enqueue. Had the change of state restarted the delay, only
    // 3.25 s would have passed and nothing would be shown yet.
    Wait(3.25);
    ASSERT_EQ(dispatched.size(), 1u);

    model->EnqueueNotification(Invite(2));
    Wait(2.0);
    // The delay runs out during matching. The invitation is not dropped, as Count shows, and going
    // back starts a new delay of five seconds.
    Go({T::PROCEED_TO_MATCHING});  // matching: it stays queued
    Wait(10.0);
    EXPECT_EQ(dispatched.size(), 1u);
    EXPECT_EQ(model->Count(), 1);
    Go({T::GO_BACK});  // back in the mode choice
    Wait(5.25);
    EXPECT_EQ(dispatched.size(), 2u);
}

// The child context resolves the same instance as the root, both by its class and by the queue
// interface, so an invitation queued from either ends up in one list.
TEST_F(LobbyNotificationsTest, TheGameStateLoadQueuesIntoTheSameModelInEveryContext) {
    ChildContext child;
    EXPECT_EQ(child.GetInjector().Get<LobbyNotificationManagerModel>(), model);
    auto queue = child.GetInjector().Get<core::ILobbyInvitationQueue>();
    // The cast moves the pointer to the interface part of the object, so that the two addresses
    // can be compared.
    EXPECT_EQ(static_cast<core::ILobbyInvitationQueue*>(model.get()), queue.get());

    Go({T::GO_TO_LOBBY});
    queue->EnqueueInvitation(
        net::JSON(R"({"external":1,"game_id":"snooker","oponent_id":77,"opponent_uid":"u",)"
                  R"("opponent_name":"n","opponent_img_url":"","invitation_id":"i"})"));
    // An invitation that lacks required keys throws to the caller and leaves nothing behind: Count
    // stays at the one good entry.
    EXPECT_THROW(queue->EnqueueInvitation(net::JSON(R"({"external":1,"oponent_id":78})")),
                 std::invalid_argument);
    EXPECT_EQ(model->Count(), 1);
    Wait(5.25);
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_EQ(dispatched[0].id, 77);
}

TEST(LobbyNotificationsLifetimeTest, AModelGoneBeforeItsDelayShowsNothing) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine, 0.5);
    auto injector = inject::Injector::CreateRoot();
    // The model's delay runs on the engine's tweens, so the injector gets the manager that the
    // driver advances.
    injector->BindValue<engine::TweenManager>(engine.Tweens());
    injector->BindSingleton<core::AppStateModel>();
    injector->BindSingleton<WindowManagerModel>();
    injector->BindSingleton<core::AllWindowClosedSignal>();
    injector->BindSingleton<core::ChangeStateSignal>();
    injector->BindSingleton<core::NewNotificationSignal<InviteFromOponentNotification>>();
    injector->BindSingleton<LobbyNotificationManagerModel>();
    int shown = 0;
    auto c =
        injector->Get<core::NewNotificationSignal<InviteFromOponentNotification>>()->AddListener(
            [&](auto) { ++shown; });
    injector->Get<core::AppStateModel>()->FSM().ChangeState(T::GO_TO_LOBBY);
    auto model = injector->Get<LobbyNotificationManagerModel>();
    model->EnqueueNotification(std::make_shared<InviteFromOponentNotification>());
    driver.RunFor(2.0);
    // The injector and the local pointer each hold the model, so both have to let go before it is
    // destroyed. By then 2 of the 5 seconds have passed; the 5 that follow go well beyond the end
    // of the delay.
    injector->Unbind<LobbyNotificationManagerModel>();
    model.reset();
    driver.RunFor(5.0);
    EXPECT_EQ(shown, 0);
    injector->Clear();
}

}  // namespace
}  // namespace baize::shell
