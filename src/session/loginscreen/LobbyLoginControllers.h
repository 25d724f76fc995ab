#pragma once

#include <memory>

#include "common/format/LoginTypes.h"
#include "common/spawn/InjectedBehaviour.h"
#include "core/types/GameTypes.h"

namespace baize::core {
class AppStateModel;
class LoginModel;
class OpenPrivacyPolicySignal;
class OpenTosSignal;
class ShowConvertGuestWindowSignal;
class VoskLoginViaGuestRequestedSignal;
class WebGLLoginRequestedSignal;
}  // namespace baize::core

namespace baize::session {

// Shows its object only while the login is of the set type; follows every change.
class OnlyForGameModeController
    : public engine::Cloneable<OnlyForGameModeController, common::InjectedBehaviour> {
public:
    common::LoginTypes Type = common::LoginTypes::NONE;
    std::shared_ptr<core::LoginModel> LoginModel;

    void Inject(inject::Injector& injector) override;

protected:
    void OnStart() override;
    virtual common::LoginTypes ShownFor() const { return Type; }

private:
    void Apply();
};

// Shows its object only while the player is a guest.
class OnlyForGuestModeController
    : public engine::Cloneable<OnlyForGuestModeController, OnlyForGameModeController> {
protected:
    common::LoginTypes ShownFor() const override { return common::LoginTypes::GUEST; }
};

// The lobby's link to the privacy policy; OnClick is bound to its button.
class PrivacyPolicyController
    : public engine::Cloneable<PrivacyPolicyController, common::InjectedBehaviour> {
public:
    std::shared_ptr<core::OpenPrivacyPolicySignal> OpenPrivacyPolicySignal;
    void Inject(inject::Injector& injector) override;
    void OnClick();
};

// The lobby's link to the terms of service; OnClick is bound to its button.
class TosController : public engine::Cloneable<TosController, common::InjectedBehaviour> {
public:
    std::shared_ptr<core::OpenTosSignal> OpenTosSignal;
    void Inject(inject::Injector& injector) override;
    void OnClick();
};

// Opens the guest-conversion window from the lobby; LobbyClick is bound to its button.
class ShowConvertWindowController
    : public engine::Cloneable<ShowConvertWindowController, common::InjectedBehaviour> {
public:
    std::shared_ptr<core::ShowConvertGuestWindowSignal> ShowConvertGuestWindowSignal;
    void Inject(inject::Injector& injector) override;
    void LobbyClick();
};

// The snooker lobby: when it starts, the game is chosen and the lobby moves on to the modes.
class SnookerLobbyController
    : public engine::Cloneable<SnookerLobbyController, common::InjectedBehaviour> {
public:
    core::GameTypes GameType = core::GameTypes::Snooker;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    void Inject(inject::Injector& injector) override;

protected:
    void OnStart() override;
};

// The browser portal's login controller: it takes the portal and guest login signals and, in
// this build, does nothing with them.
class WebGLLoginController
    : public engine::Cloneable<WebGLLoginController, common::InjectedBehaviour> {
public:
    std::shared_ptr<core::WebGLLoginRequestedSignal> WebGLLoginRequestedSignal;
    std::shared_ptr<core::VoskLoginViaGuestRequestedSignal> VoskLoginViaGuestRequestedSignal;
    void Inject(inject::Injector& injector) override;
};

}  // namespace baize::session
