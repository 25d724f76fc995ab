/*
 * Drives the object's in-out animation from two events: a change of the application state and the
 * closing of the last window. Both lead to UpdateAnimationState, which reads the current state
 * afresh instead of using the event's arguments. OnStart uses the injected pointers unchecked, so
 * Inject has to come first.
 */
#include "shell/components/AppStateAnimationController.h"

#include <algorithm>

#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "inject/Injector.h"
#include "shell/components/IInOutAnimation.h"
#include "shell/windows/TopBarUpdateController.h"
#include "shell/windows/WindowAnimationModel.h"
#include "shell/windows/WindowManagerModel.h"

namespace baize::shell {

// The reference is kept to the component base and cast back to the interface on each use; an empty
// reference gives null, which the caller must check.
IInOutAnimation* AppStateAnimationController::Animation() const {
    return dynamic_cast<IInOutAnimation*>(animation_.Get());
}

void AppStateAnimationController::Inject(inject::Injector& injector) {
    AllWindowClosedSignal = injector.Get<core::AllWindowClosedSignal>();
    AppStateModel = injector.Get<core::AppStateModel>();
    WindowManagerModel = injector.Get<shell::WindowManagerModel>();
}

// Nothing is animated here: the object keeps its initial look until the first event or an outside
// call of UpdateAnimationState.
void AppStateAnimationController::OnStart() {
    animation_ = engine::Ref<engine::Component>(
        dynamic_cast<engine::Component*>(GetComponent<IInOutAnimation>()));
    Connections() += AllWindowClosedSignal->AddListener([this] { UpdateAnimationState(); });
    Connections() += AppStateModel->FSM().StateChanged.Subscribe(
        [this](core::AppFSM&, const core::AppStateChangedArgs&) { OnStateChanged(); });
}

void AppStateAnimationController::OnStateChanged() {
    // A window that steers the top bar decides while it is on top.
    if (WindowManagerModel->Count() > 0 &&
        WindowManagerModel->TopWindowGetComponent<TopBarUpdateController>()) {
        return;
    }
    UpdateAnimationState();
}

void AppStateAnimationController::UpdateAnimationState() {
    auto* animation = Animation();
    if (!animation || !AppStateModel) {
        return;
    }
    const core::AppStates current = AppStateModel->FSM().CurrentState();
    const bool listed =
        std::find(actionStates.begin(), actionStates.end(), current) != actionStates.end();
    // With only state A listed and outOnDesiredState false, A gives true != false and animates in,
    // while B animates out; with the flag true the two swap.
    if (listed != outOnDesiredState) {
        animation->AnimateIn(WindowAnimationModel::AnimationSpeed::Fast);
    } else {
        animation->AnimateOut(WindowAnimationModel::AnimationSpeed::Fast);
    }
}

// Erases the first match only, so a state listed twice still counts. The animation is not updated
// until the next event or call.
void AppStateAnimationController::RemoveAppState(core::AppStates state) {
    auto it = std::find(actionStates.begin(), actionStates.end(), state);
    if (it != actionStates.end()) {
        actionStates.erase(it);
    }
}

}  // namespace baize::shell
