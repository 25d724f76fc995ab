#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "common/values/NotifiableValue.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "inject/Signal.h"
#include "net/client/ClientEvents.h"
#include "shell/layout/IButtonActive.h"

namespace baize::core {
class ConnectToInternetModel;
class LoginModel;
}  // namespace baize::core
namespace baize::engine {
class Button;
}
namespace baize::net {
class VoskDisonnectedSignal;
class VoskService;
}  // namespace baize::net

namespace baize::session {

// A login button: its click asks for a login with its provider. It is interactable only while
// the device may connect, and looks active (and lets the one-press controller use it) only while
// no login runs or is done. A lost game-state connection clears both login flags.
class LoginButton : public engine::Cloneable<LoginButton, common::InjectedBehaviour>,
                    public shell::IButtonActive {
public:
    static constexpr float kInactiveAlpha = 0.5f;

    std::shared_ptr<core::LoginModel> LoginModel;
    std::shared_ptr<net::VoskDisonnectedSignal> VoskDisonnectedSignal;
    std::shared_ptr<core::ConnectToInternetModel> ConnectToInternetModel;

    void Inject(inject::Injector& injector) override;
    common::NotifiableValue<bool>& IsActive() override { return isActive_->value; }

    // Asks for the login, then marks a login as running (whatever IsActive says).
    void OnClick();

protected:
    // The signal a click dispatches; none in the base.
    virtual std::shared_ptr<inject::Signal<>> LoginRequestedSignal(inject::Injector& injector);
    void OnStart() override;
    void OnEnd() override;

private:
    void OnConnectivityChanged();
    void OnLoginFlagsChanged();
    void OnDisconnected(net::VoskService* service, const net::ConnectionStatusArgs& args);

    // Active at creation, a copy too.
    struct ActiveFlag {
        common::NotifiableValue<bool> value{true};
    };

    std::shared_ptr<inject::Signal<>> loginRequestedSignal_;
    engine::NotCloned<ActiveFlag> isActive_;
    engine::Ref<engine::Button> button_;
};

class GuestLoginButton : public engine::Cloneable<GuestLoginButton, LoginButton> {
protected:
    std::shared_ptr<inject::Signal<>> LoginRequestedSignal(inject::Injector& injector) override;
};

class FacebookLoginButton : public engine::Cloneable<FacebookLoginButton, LoginButton> {
protected:
    std::shared_ptr<inject::Signal<>> LoginRequestedSignal(inject::Injector& injector) override;
};

class GooglePlusLoginButton : public engine::Cloneable<GooglePlusLoginButton, LoginButton> {
protected:
    std::shared_ptr<inject::Signal<>> LoginRequestedSignal(inject::Injector& injector) override;
};

class AppleLoginButton : public engine::Cloneable<AppleLoginButton, LoginButton> {
protected:
    std::shared_ptr<inject::Signal<>> LoginRequestedSignal(inject::Injector& injector) override;
};

// The browser portal logs in by itself: its button is hidden.
class WebGlLoginButton : public engine::Cloneable<WebGlLoginButton, LoginButton> {
protected:
    std::shared_ptr<inject::Signal<>> LoginRequestedSignal(inject::Injector& injector) override;
    void OnStart() override;
};

// A development aid of the editor, which this client has not: always hidden.
class FakeLoginButton : public engine::Cloneable<FakeLoginButton, LoginButton> {
protected:
    std::shared_ptr<inject::Signal<>> LoginRequestedSignal(inject::Injector& injector) override;
    void OnStart() override;
};

}  // namespace baize::session
