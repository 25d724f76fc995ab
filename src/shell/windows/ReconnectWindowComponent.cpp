/*
 * Polls on Update until reconnecting has ended and this notice is the top modal window, then
 * dispatches the close signal once and destroys the component. Until all three dependencies are
 * injected it does nothing.
 */
#include "shell/windows/ReconnectWindowComponent.h"

#include "core/models/LogicConnectionStatusModel.h"
#include "core/signals/WindowSignals.h"
#include "engine/scene/Scene.h"
#include "inject/Injector.h"
#include "shell/windows/WindowManagerModel.h"

namespace baize::shell {

void ReconnectWindowComponent::Inject(inject::Injector& injector) {
    CloseTopWindowSignal = injector.Get<core::CloseTopWindowSignal>();
    LogicConnectionStatusModel = injector.Get<core::LogicConnectionStatusModel>();
    WindowModel = injector.Get<WindowManagerModel>();
}

bool ReconnectWindowComponent::OwnWindowIsOnTop() const {
    const engine::SceneObject* top = WindowModel->TopObject();
    // The component may sit on the window's root object or anywhere below it.
    return top != nullptr && (&Object() == top || Object().IsChildOf(*top));
}

void ReconnectWindowComponent::Update() {
    if (done_ || !CloseTopWindowSignal || !LogicConnectionStatusModel || !WindowModel) {
        return;
    }
    if (LogicConnectionStatusModel->IsReconnecting() ||
        WindowModel->CurrentActiveWindow() != Window::MODAL || !OwnWindowIsOnTop()) {
        return;
    }
    // Set before the dispatch, so that a further Update cannot close a second window.
    done_ = true;
    CloseTopWindowSignal->Dispatch();
    GetScene().Destroy(*this);
}

}  // namespace baize::shell
