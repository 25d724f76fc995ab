/*
 * Checks when an in or out animation is played for the app state, for the window on top and for
 * the top bar's own signal. State changes go through the model's FSM, windows through the
 * WindowManagerModel and the all-closed trigger through its signal; the components under test
 * react by calling a RecordedAnimation on the same object, whose strings the tests compare.
 * Components need a frame after they are added and before a trigger is sent, so the helpers run
 * one themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/ChangeStateSignal.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "shell/components/AppStateAnimationController.h"
#include "shell/components/IInOutAnimation.h"
#include "shell/components/TopBarInOutAnimationController.h"
#include "shell/windows/TopBarUpdateController.h"
#include "shell/windows/WindowManagerModel.h"

namespace baize::shell {
namespace {

using core::AppStates;
using core::AppTransitions;

// Writes down what it was asked to do.
class RecordedAnimation : public engine::Cloneable<RecordedAnimation>, public IInOutAnimation {
public:
    void AnimateIn(float duration) override { calls.push_back("in " + std::to_string(duration)); }
    void AnimateOut(float duration) override { calls.push_back("out " + std::to_string(duration)); }
    std::vector<std::string> calls;
};

// A top-bar part that follows the top bar's own signal.
class TopBarPart : public engine::Cloneable<TopBarPart, TopBarInOutAnimationController> {
public:
    std::shared_ptr<core::UpdateTopBarStateSignal> Signal;
    // The base class is injected first, then the signal is fetched. The shared pointer held here
    // keeps the signal alive while the raw pointer from TopBarUpdateSignal is in use.
    void Inject(inject::Injector& injector) override {
        TopBarInOutAnimationController::Inject(injector);
        Signal = injector.Get<core::UpdateTopBarStateSignal>();
    }
    inject::Signal<bool>* TopBarUpdateSignal() override { return Signal.get(); }
};

// to_string prints six decimals, so a matching call reads "in 0.400000"; a duration that differs
// within those digits breaks the match.
const std::string kIn = "in " + std::to_string(0.4f);
const std::string kOut = "out " + std::to_string(0.4f);

class StateAnimationTest : public ::testing::Test {
protected:
    StateAnimationTest() {
        auto& injector = context.GetInjector();
        injector.BindValue<engine::TweenManager>(engine.Tweens(), inject::Scope::CrossContext);
        injector.BindSingleton<core::ChangeStateSignal>(inject::Scope::CrossContext);
        injector.BindSingleton<core::AllWindowClosedSignal>(inject::Scope::CrossContext);
        injector.BindSingleton<core::AppStateModel>(inject::Scope::CrossContext);
        injector.BindSingleton<WindowManagerModel>(inject::Scope::CrossContext);
        injector.BindSingleton<core::UpdateTopBarStateSignal>(inject::Scope::CrossContext);
        injector.BindSingleton<core::UpdateAvatarStateSignal>(inject::Scope::CrossContext);
        injector.BindSingleton<core::UpdateBackButtonStateSignal>(inject::Scope::CrossContext);
        injector.BindSingleton<core::UpdateLevelStateSignal>(inject::Scope::CrossContext);
        injector.BindSingleton<core::UpdateShopCountersStateSignal>(inject::Scope::CrossContext);
        // These calls resolve through the bindings above, so they stay last.
        states = injector.Get<core::AppStateModel>();
        windows = injector.Get<WindowManagerModel>();
        closed = injector.Get<core::AllWindowClosedSignal>();
    }
    // Makes an object whose rule names GAME_SELECT. The fields are set before the frame runs, so
    // the controller starts with them; inverted makes it play out in that state and in elsewhere.
    RecordedAnimation& Part(bool inverted, bool followsTopBar = false) {
        auto& o = engine.GetScene().CreateObject("Part");
        auto& animation = o.AddComponent<RecordedAnimation>();
        auto& controller = o.AddComponent<AppStateAnimationController>();
        controller.actionStates = {AppStates::GAME_SELECT};
        controller.outOnDesiredState = inverted;
        if (followsTopBar) {
            o.AddComponent<TopBarPart>();
        }
        driver.RunFrame();
        return animation;
    }
    // A window on the stack, with or without a part that steers the top bar.
    std::shared_ptr<WindowContentVO> Open(bool steersTopBar) {
        auto& o = engine.GetScene().CreateObject("Window");
        if (steersTopBar) {
            o.AddComponent<TopBarUpdateController>().topBar = true;
        }
        driver.RunFrame();
        auto entry = std::make_shared<WindowContentVO>(o, false, Window::MODAL, true);
        windows->ShowWindow(entry, 0.0f);
        return entry;
    }

    // The order of these members matters: driver is built on engine, and context holds a binding
    // to the engine's tween manager, so engine is made first and destroyed last.
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    inject::Context context;
    std::shared_ptr<core::AppStateModel> states;
    std::shared_ptr<WindowManagerModel> windows;
    std::shared_ptr<core::AllWindowClosedSignal> closed;
};

TEST_F(StateAnimationTest, ShownInItsStatesAndHiddenElsewhereOrTheOpposite) {
    auto& plain = Part(false);
    auto& inverted = Part(true);
    states->FSM().ChangeState(AppTransitions::GO_TO_LOBBY);  // GAME_SELECT
    states->FSM().ChangeState(AppTransitions::SELECT_GAME);  // GAME_MODE_SELECT
    states->FSM().ChangeState(AppTransitions::GO_BACK);      // GAME_SELECT
    EXPECT_EQ(plain.calls, (std::vector<std::string>{kIn, kOut, kIn}));
    EXPECT_EQ(inverted.calls, (std::vector<std::string>{kOut, kIn, kOut}));
}

TEST_F(StateAnimationTest, AWindowThatSteersTheTopBarDecidesWhileItIsOnTop) {
    auto& part = Part(false);
    auto plainWindow = Open(false);
    states->FSM().ChangeState(AppTransitions::GO_TO_LOBBY);
    EXPECT_EQ(part.calls, (std::vector<std::string>{kIn}));  // this window leaves it to the rule

    auto steering = Open(true);
    // With the steering window on top, three changes add nothing and the count stays at the one
    // call made before it opened. The state ends at GAME_MODE_SELECT, which is not in the part's
    // list, so the rule plays out once it applies again.
    states->FSM().ChangeState(AppTransitions::SELECT_GAME);
    states->FSM().ChangeState(AppTransitions::GO_BACK);
    states->FSM().ChangeState(AppTransitions::SELECT_GAME);
    EXPECT_EQ(part.calls.size(), 1u);

    // Both windows are taken off by hand. The single new entry after the dispatch shows that the
    // hides themselves trigger no animation.
    windows->HideWindow();
    windows->HideWindow();
    closed->Dispatch();  // the last window went: the rule again, for GAME_MODE_SELECT
    EXPECT_EQ(part.calls, (std::vector<std::string>{kIn, kOut}));
    closed->Dispatch();  // and again on every trigger
    EXPECT_EQ(part.calls, (std::vector<std::string>{kIn, kOut, kOut}));
}

TEST_F(StateAnimationTest, TopBarPartsFollowTheirSignalAndTheRuleOnceTheWindowsAreGone) {
    auto& part = Part(false, true);
    auto top = context.GetInjector().Get<core::UpdateTopBarStateSignal>();
    // The app is still in LOGIN, where the rule would play out, so the in after true comes from
    // the signal's value.
    top->Dispatch(false);
    top->Dispatch(true);
    EXPECT_EQ(part.calls, (std::vector<std::string>{kOut, kIn}));
    part.calls.clear();
    closed->Dispatch();  // both components listen: the rule runs twice, alike (LOGIN: out)
    EXPECT_EQ(part.calls, (std::vector<std::string>{kOut, kOut}));

    // The base follows no signal.
    auto& o = engine.GetScene().CreateObject("Plain");
    auto& plain = o.AddComponent<RecordedAnimation>();
    o.AddComponent<TopBarInOutAnimationController>();
    driver.RunFrame();
    top->Dispatch(true);
    EXPECT_TRUE(plain.calls.empty());
    // part refers to a component of this object, so it must not be read from here on; the two
    // dispatches just have to run without reaching it.
    engine.GetScene().DestroyImmediate(part.Object());
    top->Dispatch(true);  // unwired with its object
    closed->Dispatch();
}

}  // namespace
}  // namespace baize::shell
