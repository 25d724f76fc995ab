/*
 * Reacts to the shared connectivity value by opening a dialog and polling the device until it is
 * reachable. Check is the entry, both at the start and on each change of the value; StartAttempt
 * then reschedules itself through the tween manager. Success writes the value back to true, which
 * ends the cycle. The pending call is owned by this component's watch, through which it is
 * cancelled.
 */
#include "session/loginscreen/CheckInternetConnectionStatusController.h"

#include <vector>

#include "core/models/ConnectToInternetModel.h"
#include "core/signals/WindowSignals.h"
#include "engine/device/IDevice.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Selectable.h"
#include "inject/Injector.h"
#include "shell/dialogs/ButtonFactory.h"
#include "shell/dialogs/DialogWindowElements.h"
#include "shell/dialogs/ModalWindowConstructor.h"

namespace baize::session {

void CheckInternetConnectionStatusController::Inject(inject::Injector& injector) {
    ConnectToInternetModel = injector.Get<core::ConnectToInternetModel>();
    CloseTopWindowSignal = injector.Get<core::CloseTopWindowSignal>();
    // These two are optional: without a dialog builder no dialog is shown, and without a device
    // every attempt counts as unreachable.
    ModalWindowConstructor = injector.TryGet<shell::ModalWindowConstructor>();
    Device = injector.TryGet<engine::IDevice>();
}

void CheckInternetConnectionStatusController::OnStart() {
    Connections() +=
        ConnectToInternetModel->CanConnectToInternet.ValueChanged.Subscribe([this] { Check(); });
    // The subscription reports changes only, so a connection already missing at the start needs
    // this direct call.
    Check();
}

void CheckInternetConnectionStatusController::OnEnd() {
    // Unsubscribing and killing the delayed call both matter, since each lambda captures this.
    Connections().Clear();
    StopAttempt();
}

bool CheckInternetConnectionStatusController::Reachable() const {
    return Device && Device->Reachability() != engine::NetworkReachability::NotReachable;
}

void CheckInternetConnectionStatusController::Check() {
    if (ConnectToInternetModel->CanConnectToInternet.Value()) {
        return;
    }
    // The dialog comes first so that retryButton_ is set when the attempt switches the button. If
    // the device is already reachable, the dialog is asked to close within this same call.
    ShowDialog();
    StartAttempt();
}

void CheckInternetConnectionStatusController::ShowDialog() {
    if (!ModalWindowConstructor) {
        engine::Log::Error("No dialog builder yet: the connectivity dialog is not shown");
        return;
    }
    // The retry button only shows that an attempt runs; the attempts go on by themselves.
    engine::SceneObject* retry = shell::ButtonFactory::GetButtonWithText(
        shell::ModalButtonOption::BLUE, kRetry, [] {},
        {shell::AdditionalButtonOption::DISABLE_CLOSE_ON_CLICK});
    retryButton_ = engine::Ref<engine::SceneObject>(retry);
    ModalWindowConstructor->CreateModalWindow(
        shell::Window::MODAL,
        std::make_shared<shell::TitleTextDialogWindowElement>(Reachable() ? kLostConnectionTitle
                                                                          : kNoNetworkTitle),
        nullptr,
        std::make_shared<shell::AnswerButtonsDialogWindowElement>(
            std::vector<engine::SceneObject*>{retry}));
}

void CheckInternetConnectionStatusController::StopAttempt() {
    GetEngine().Tweens().KillByOwner(Watch());
}

void CheckInternetConnectionStatusController::SetRetryInteractable(bool value) {
    // Does nothing when no dialog was made or its button no longer exists, so attempts can run
    // without one.
    if (engine::SceneObject* button = retryButton_.Get()) {
        if (auto* selectable = button->GetComponentInChildren<engine::Selectable>(true)) {
            selectable->SetInteractable(value);
        }
    }
}

void CheckInternetConnectionStatusController::StartAttempt() {
    // Cancels a retry still waiting, so a new attempt started by Check does not leave two retry
    // chains running.
    StopAttempt();
    SetRetryInteractable(false);
    if (Reachable()) {
        // This change also notifies the subscription made in OnStart; Check then sees true and
        // returns without opening another dialog.
        ConnectToInternetModel->CanConnectToInternet.SetValue(true);
        CloseTopWindowSignal->Dispatch();
        return;
    }
    SetRetryInteractable(true);
    GetEngine()
        .Tweens()
        .DelayedCall(
            kRetryDelay, [this] { StartAttempt(); }, true)
        .SetOwner(Watch());
}

}  // namespace baize::session
