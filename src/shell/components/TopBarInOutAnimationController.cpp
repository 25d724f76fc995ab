/*
 * Connects a part of the top bar to two signals: a show/hide signal chosen by the subclass, which
 * plays the part's animation in or out, and the closing of all windows, which hands the decision
 * to the app state controller. The components are looked up once in OnStart, and a part that lacks
 * one ignores the matching signal.
 */
#include "shell/components/TopBarInOutAnimationController.h"

#include "core/signals/WindowSignals.h"
#include "inject/Injector.h"
#include "shell/components/AppStateAnimationController.h"
#include "shell/components/IInOutAnimation.h"
#include "shell/windows/WindowAnimationModel.h"

namespace baize::shell {

IInOutAnimation* TopBarInOutAnimationController::Animation() const {
    // The reference is held as a plain component, so the interface is cast back on each use; an
    // empty reference gives null.
    return dynamic_cast<IInOutAnimation*>(animation_.Get());
}

void TopBarInOutAnimationController::Inject(inject::Injector& injector) {
    AllWindowClosedSignal = injector.Get<core::AllWindowClosedSignal>();
}

void TopBarInOutAnimationController::OnStart() {
    animation_ = engine::Ref<engine::Component>(
        dynamic_cast<engine::Component*>(GetComponent<IInOutAnimation>()));
    appStateAnimation_ =
        engine::Ref<AppStateAnimationController>(GetComponent<AppStateAnimationController>());
    Connections() += AllWindowClosedSignal->AddListener([this] { OnAllWindowsClosed(); });
    // The base class names no signal, so this connection is optional.
    if (auto* signal = TopBarUpdateSignal()) {
        Connections() += signal->AddListener([this](bool show) { OnUpdate(show); });
    }
}

void TopBarInOutAnimationController::OnAllWindowsClosed() {
    if (auto* appState = appStateAnimation_.Get()) {
        appState->UpdateAnimationState();
    }
}

void TopBarInOutAnimationController::OnUpdate(bool show) {
    auto* animation = Animation();
    if (!animation) {
        return;
    }
    if (show) {
        animation->AnimateIn(WindowAnimationModel::AnimationSpeed::Fast);
    } else {
        animation->AnimateOut(WindowAnimationModel::AnimationSpeed::Fast);
    }
}

}  // namespace baize::shell
