#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "shell/entries/WindowActionEntry.h"

namespace baize::core {
class CloseSettingsSignal;
class DeleteAccountRequestedSignal;
class LogoutRequestedSignal;
}  // namespace baize::core

namespace baize::shell {

class ModalWindowConstructor;

// The entries that ask before logging out or deleting the account. Only OK dispatches the
// request; Cancel closes the question and nothing else happens.

// The panel's logout entry: asks, then closes the settings panel under the question.
class LogoutSetting : public engine::Cloneable<LogoutSetting, common::InjectedBehaviour> {
public:
    static constexpr const char* kTitle = "IDS_LOGOUT_WARNING";

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::LogoutRequestedSignal> LogoutRequestedSignal;
    std::shared_ptr<core::CloseSettingsSignal> CloseSettingsSignal;
    // Made by the loader; none before it.
    std::shared_ptr<shell::ModalWindowConstructor> ModalWindowConstructor;

    void OnClick();
};

// The panel's delete-account entry: the description as an update notice, then the panel
// closes under it.
class DeleteAccountSetting
    : public engine::Cloneable<DeleteAccountSetting, common::InjectedBehaviour> {
public:
    static constexpr const char* kDescription = "IDS_DELETE_ACCOUNT_DESCRIPTION";

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::DeleteAccountRequestedSignal> DeleteAccountRequestedSignal;
    std::shared_ptr<core::CloseSettingsSignal> CloseSettingsSignal;
    std::shared_ptr<shell::ModalWindowConstructor> ModalWindowConstructor;

    void OnClick();
};

// The window's delete-account entry; the window stays open under the question.
class SettingsDeleteAccountBehaviour
    : public engine::Cloneable<SettingsDeleteAccountBehaviour, WindowActionEntry> {
public:
    // Shown as written: it is no text key.
    static constexpr const char* kTitle = "Delete acount";

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::DeleteAccountRequestedSignal> DeleteAccountRequestedSignal;
    std::shared_ptr<shell::ModalWindowConstructor> ModalWindowConstructor;

    void OnPress() override;
};

}  // namespace baize::shell
