/*
 * Puts a Cancel/OK question in front of logging out and deleting the account. Each entry takes its
 * request signal and the dialog builder from the injector, and a press builds the dialog with the
 * request bound to the OK button. The two panel entries then dispatch the close signal for the
 * settings, while the window entry does not.
 */
#include "shell/entries/AccountEntries.h"

#include <vector>

#include "core/signals/ConnectionSignals.h"
#include "core/signals/WindowSignals.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "shell/dialogs/ButtonFactory.h"
#include "shell/dialogs/DialogWindowElements.h"
#include "shell/dialogs/ModalWindowConstructor.h"

namespace baize::shell {

namespace {

constexpr const char* kCancel = "IDS_CANCEL";
constexpr const char* kOk = "IDS_OK";

// Cancel and OK; only OK dispatches the request.
template <class Signal>
std::shared_ptr<DialogWindowElement> CancelOk(const std::shared_ptr<Signal>& request) {
    // The empty callback means that Cancel adds no action of its own.
    engine::SceneObject* cancel =
        ButtonFactory::GetButtonWithText(ModalButtonOption::BLUE, kCancel, {});
    // The lambda holds its own shared_ptr to the signal, so OK can still dispatch after the entry
    // that asked is gone.
    engine::SceneObject* ok = ButtonFactory::GetButtonWithText(ModalButtonOption::BLUE, kOk,
                                                               [request] { request->Dispatch(); });
    return std::make_shared<AnswerButtonsDialogWindowElement>(
        std::vector<engine::SceneObject*>{cancel, ok});
}

// Logs a missing builder and returns false, so that callers skip the dialog instead of
// dereferencing null.
bool Ready(const std::shared_ptr<ModalWindowConstructor>& constructor) {
    if (!constructor) {
        engine::Log::Error("No dialog builder yet: the settings question is not shown");
    }
    return constructor != nullptr;
}

}  // namespace

void LogoutSetting::Inject(inject::Injector& injector) {
    LogoutRequestedSignal = injector.Get<core::LogoutRequestedSignal>();
    CloseSettingsSignal = injector.Get<core::CloseSettingsSignal>();
    // May stay null, which is why OnClick tests it through Ready; the two signals are used without
    // a test.
    ModalWindowConstructor = injector.TryGet<shell::ModalWindowConstructor>();
}

void LogoutSetting::OnClick() {
    if (Ready(ModalWindowConstructor)) {
        ModalWindowConstructor->CreateModalWindow(
            Window::MODAL, std::make_shared<TitleTextDialogWindowElement>(kTitle), nullptr,
            CancelOk(LogoutRequestedSignal));
    }
    // Outside the check: the settings are told to close even when no question could be shown.
    CloseSettingsSignal->Dispatch();
}

void DeleteAccountSetting::Inject(inject::Injector& injector) {
    DeleteAccountRequestedSignal = injector.Get<core::DeleteAccountRequestedSignal>();
    CloseSettingsSignal = injector.Get<core::CloseSettingsSignal>();
    ModalWindowConstructor = injector.TryGet<shell::ModalWindowConstructor>();
}

void DeleteAccountSetting::OnClick() {
    if (Ready(ModalWindowConstructor)) {
        // The text goes into the third argument and the second stays null, the reverse of the
        // logout question.
        ModalWindowConstructor->CreateModalWindow(
            Window::UPDATE_WINDOW, nullptr,
            std::make_shared<TitleTextDialogWindowElement>(kDescription),
            CancelOk(DeleteAccountRequestedSignal));
    }
    CloseSettingsSignal->Dispatch();
}

void SettingsDeleteAccountBehaviour::Inject(inject::Injector& injector) {
    DeleteAccountRequestedSignal = injector.Get<core::DeleteAccountRequestedSignal>();
    ModalWindowConstructor = injector.TryGet<shell::ModalWindowConstructor>();
}

void SettingsDeleteAccountBehaviour::OnPress() {
    if (Ready(ModalWindowConstructor)) {
        ModalWindowConstructor->CreateModalWindow(
            Window::MODAL, std::make_shared<TitleTextDialogWindowElement>(kTitle), nullptr,
            CancelOk(DeleteAccountRequestedSignal));
    }
}

}  // namespace baize::shell
