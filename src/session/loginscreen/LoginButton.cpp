/*
 * Shared behaviour of the login buttons, with subclasses supplying only the signal to dispatch.
 * State flows through the login and connectivity models: a click sets the running flag, and the
 * flag's change notification updates the look of every started button that holds the same model.
 * Interactability and the active look are separate: connectivity events drive the first, login
 * flags the second. Inject must run before OnStart, which uses the injected members unchecked.
 */
#include "session/loginscreen/LoginButton.h"

#include "core/models/ConnectToInternetModel.h"
#include "core/models/LoginModel.h"
#include "core/signals/LoginSignals.h"
#include "engine/render/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "inject/Injector.h"
#include "net/vosk/VoskService.h"
#include "net/vosk/VoskSignals.h"

namespace baize::session {

void LoginButton::Inject(inject::Injector& injector) {
    LoginModel = injector.Get<core::LoginModel>();
    VoskDisonnectedSignal = injector.Get<net::VoskDisonnectedSignal>();
    ConnectToInternetModel = injector.Get<core::ConnectToInternetModel>();
    // A virtual call that lets the subclass choose its signal. The result is kept, so a click
    // needs no injector.
    loginRequestedSignal_ = LoginRequestedSignal(injector);
}

std::shared_ptr<inject::Signal<>> LoginButton::LoginRequestedSignal(
    inject::Injector& /*injector*/) {
    return nullptr;
}

void LoginButton::OnStart() {
    button_ = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    // An object without a Button component still gets the subscriptions below, so its active flag
    // and image keep following the login state.
    if (engine::Button* button = button_.Get()) {
        button->SetInteractable(ConnectToInternetModel->CanConnectToInternet.Value());
        Connections() += button->AddOnClick([this] { OnClick(); });
    }
    Connections() += ConnectToInternetModel->CanConnectToInternet.ValueChanged.Subscribe(
        [this] { OnConnectivityChanged(); });
    Connections() +=
        LoginModel->IsLoggedIn.ValueChanged.Subscribe([this] { OnLoginFlagsChanged(); });
    Connections() +=
        LoginModel->IsDurringLogin.ValueChanged.Subscribe([this] { OnLoginFlagsChanged(); });
    Connections() += VoskDisonnectedSignal->AddListener(
        [this](net::VoskService* service, const net::ConnectionStatusArgs& args) {
            OnDisconnected(service, args);
        });
}

void LoginButton::OnEnd() {
    Connections().Clear();
}

void LoginButton::OnConnectivityChanged() {
    engine::Button* button = button_.Get();
    if (!button) {
        return;
    }
    // Losing the connection disables the button whatever the login state. Its return enables the
    // button only if no login is running or done.
    if (!ConnectToInternetModel->CanConnectToInternet.Value()) {
        button->SetInteractable(false);
    } else if (!LoginModel->IsDurringLogin.Value() && !LoginModel->IsLoggedIn.Value()) {
        button->SetInteractable(true);
    }
}

void LoginButton::OnLoginFlagsChanged() {
    const bool active = !LoginModel->IsLoggedIn.Value() && !LoginModel->IsDurringLogin.Value();
    isActive_->value.SetValue(active);
    // The button's target graphic is preferred; an Image on this object is the fallback. Having
    // neither is allowed, and only the flag then changes.
    engine::Graphic* image = button_.Get() ? button_.Get()->TargetGraphic() : nullptr;
    if (!image) {
        image = GetComponent<engine::Image>();
    }
    if (image) {
        // The colour is replaced rather than faded: any earlier tint becomes white, with alpha 1
        // when active and 0.5 when not.
        engine::Color color = engine::Color::White();
        color.a = active ? 1.0f : kInactiveAlpha;
        image->SetColor(color);
    }
}

void LoginButton::OnDisconnected(net::VoskService* service,
                                 const net::ConnectionStatusArgs& /*args*/) {
    // The table and cup connections come and go during a session.
    if (!service || service->Identity() != net::VoskService::VoskIdentities::GamestateService) {
        return;
    }
    // Each flag that changes triggers OnLoginFlagsChanged, so the button looks active again once
    // both are false.
    LoginModel->IsDurringLogin.SetValue(false);
    LoginModel->IsLoggedIn.SetValue(false);
}

void LoginButton::OnClick() {
    if (loginRequestedSignal_) {
        loginRequestedSignal_->Dispatch();
    }
    // The flag is set even when there is no signal to dispatch, as in the base class.
    LoginModel->IsDurringLogin.SetValue(true);
}

std::shared_ptr<inject::Signal<>> GuestLoginButton::LoginRequestedSignal(
    inject::Injector& injector) {
    return injector.Get<core::VoskLoginViaGuestRequestedSignal>();
}

std::shared_ptr<inject::Signal<>> FacebookLoginButton::LoginRequestedSignal(
    inject::Injector& injector) {
    return injector.Get<core::VoskLoginViaFacebookRequestedSignal>();
}

std::shared_ptr<inject::Signal<>> GooglePlusLoginButton::LoginRequestedSignal(
    inject::Injector& injector) {
    return injector.Get<core::VoskLoginViaGoogleRequestedSignal>();
}

std::shared_ptr<inject::Signal<>> AppleLoginButton::LoginRequestedSignal(
    inject::Injector& injector) {
    return injector.Get<core::VoskLoginViaAppleRequestedSignal>();
}

std::shared_ptr<inject::Signal<>> WebGlLoginButton::LoginRequestedSignal(
    inject::Injector& injector) {
    return injector.Get<core::WebGLLoginRequestedSignal>();
}

void WebGlLoginButton::OnStart() {
    // The base start runs first, so the subscriptions are made although the object is then hidden.
    LoginButton::OnStart();
    Object().SetActive(false);
}

std::shared_ptr<inject::Signal<>> FakeLoginButton::LoginRequestedSignal(
    inject::Injector& injector) {
    return injector.Get<core::FakeVoskLoginRequestedSignal>();
}

void FakeLoginButton::OnStart() {
    // As with the portal button, the base wiring is completed before the object is deactivated.
    LoginButton::OnStart();
    Object().SetActive(false);
}

}  // namespace baize::session
