/*
 * Runs the conversion of a guest account from a button click to a success or failure signal. A
 * click opens the waiting window, attaches the outcome listeners and starts the provider's login;
 * a successful login sends the link request, and a coroutine hands its reply to OnLinkReply. The
 * base class holds this whole flow, while the subclasses supply only the login service and the
 * login type. Callbacks capture the controller itself, so OnEnd and the lifetime watches keep late
 * results from reaching a destroyed object.
 */
#include "session/conversion/ConvertGuestController.h"

#include "common/format/WebAddress.h"
#include "common/time/IRoutineRunner.h"
#include "core/assets/HttpOperation.h"
#include "core/models/LoginTypesExtensions.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/LoginSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/types/MD5.h"
#include "engine/http/IHttpClient.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "inject/Injector.h"
#include "net/json/JSON.h"
#include "session/login/AppleLoginService.h"
#include "session/login/FacebookLoginService.h"
#include "session/login/GoogleLoginService.h"
#include "session/login/GuestModeModel.h"
#include "session/login/ILoginService.h"
#include "session/login/LoginProviderNames.h"
#include "session/login/LoginSettings.h"

namespace baize::session {

using engine::Log;

namespace {

// Appended directly to the provider's base URL, so it brings its own question mark.
constexpr const char* kLinkQuery = "?r=user/linkGuest&use_new_fb_app=1";

// Waits for the request and passes on its response. The parameters are taken by value because the
// coroutine frame must own them across the suspension; this also keeps the operation alive until
// its response is read.
engine::Routine AwaitLinkReply(std::shared_ptr<core::HttpOperation> operation,
                               engine::LifetimeWatch watch,
                               std::function<void(const engine::HttpResponse&)> then) {
    co_await std::static_pointer_cast<engine::AsyncOperation>(operation);
    // The callback captures the controller, which may have been destroyed during the wait.
    if (watch.Alive()) {
        then(operation->response);
    }
}

}  // namespace

void ConvertGuestController::Inject(inject::Injector& injector) {
    ShowWaitingWindowSignal = injector.Get<core::ShowWaitingWindowSignal>();
    CloseTopWindowSignal = injector.Get<core::CloseTopWindowSignal>();
    RoutineRunner = injector.Get<common::IRoutineRunner>();
    GuestModeModel = injector.Get<session::GuestModeModel>();
    ConversionSuccededSignal = injector.Get<core::SucceedConvertGuestSignal>();
    ConversionFailedSignal = injector.Get<core::FailConvertGuestSignal>();
    Http = injector.Get<engine::IHttpClient>();
    Settings = injector.Get<LoginSettings>();
}

void ConvertGuestController::OnStart() {
    if (!button) {
        button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    }
    if (auto* own = button.Get()) {
        // Kept apart from listeners_, so the click handler survives RemoveListeners and the button
        // can be used again after a failed attempt.
        Connections() += own->AddOnClick([this] { OnClick(); });
    }
}

// Drops the login listeners and the pending request, since both would call back into this
// controller.
void ConvertGuestController::OnEnd() {
    listeners_->clear();
    request_->Stop();
}

// Clearing before adding keeps a repeated call from attaching the listeners twice. Login comes
// last, so an outcome reported during the call already finds its listeners.
void ConvertGuestController::OnClick() {
    ShowWaitingWindowSignal->Dispatch(kWaitingText);
    RemoveListeners();
    AddListeners();
    loginService().Login();
}

void ConvertGuestController::AddListeners() {
    auto& events = loginEventService();
    listeners_->push_back(events.LoginSuccededSignal().AddListener(
        [this](const core::LoginSuccededData& data) { OnLoginSucceded(data); }));
    listeners_->push_back(events.LoginFailedSignal().AddListener([this] { OnLoginFailed(); }));
    // A cancelled login is treated like a failed one: the waiting window closes and the button is
    // released.
    listeners_->push_back(events.LoginCanceledSignal().AddListener([this] { OnLoginFailed(); }));
    if (auto* own = button.Get()) {
        own->SetInteractable(false);
    }
}

void ConvertGuestController::RemoveListeners() {
    listeners_->clear();
    if (auto* own = button.Get()) {
        own->SetInteractable(true);
    }
}

// Builds the form that ties the guest id to the provider's user id. The token is the MD5 of guest
// id, user id and salt joined without separators: guest "12", user "34" and salt "s" give the
// digest of "1234s". Changing the order or adding a separator changes the token.
engine::HttpRequest ConvertGuestController::LinkRequest(const core::LoginSuccededData& data) const {
    const std::string guest = GuestModeModel->GuestID();
    engine::HttpRequest request;
    request.url = common::WebAddress::UrlWithProvider(loginType()) + kLinkQuery;
    request.timeout = Settings->WebLoginTimeout;
    request.body = engine::HttpUrlEncodedForm{{
        {"guest_id", guest},
        {"user_uid", data.UserId},
        {"request_token", core::MD5::Md5Sum(guest + data.UserId + Settings->GuestSalt)},
        {"access_token", data.AccessToken},
    }};
    return request;
}

// The request is built and sent before this returns, so the login data is not needed afterwards.
// The waiting window stays open and the button blocked until the reply arrives.
void ConvertGuestController::OnLoginSucceded(const core::LoginSuccededData& data) {
    auto operation = core::HttpOperation::Send(*Http, LinkRequest(data));
    // One link request per button: a new sign-in replaces the one still waiting.
    request_->Stop();
    *request_ = RoutineRunner->StartRoutine(
        AwaitLinkReply(std::move(operation), Watch(),
                       [this](const engine::HttpResponse& response) { OnLinkReply(response); }));
}

void ConvertGuestController::OnLoginFailed() {
    CloseTopWindowSignal->Dispatch();
    RemoveListeners();
}

// Used only as a prefix for log lines.
std::string ConvertGuestController::ControllerName() const {
    return "ConvertTo " +
           LoginProviderName(core::LoginTypesExtensions::ToLoginProvider(loginType())) +
           " Controller";
}

// Sorts the reply into three outcomes. A boolean "converted" picks the success signal for true and
// the failure signal for false. A reply such as {"converted": 1}, or one that is no object, is
// logged and only frees the button, as a failed request does.
void ConvertGuestController::OnLinkReply(const engine::HttpResponse& response) {
    // Taken before the dispatch, because closing the window can destroy this controller; after
    // that no member may be touched.
    const engine::LifetimeWatch alive = Watch();
    CloseTopWindowSignal->Dispatch();
    if (!alive.Alive()) {
        return;
    }
    if (response.Succeeded()) {
        const net::JSON reply(response.Text());
        const net::JSON* converted = reply.IsObject() ? reply.GetField("converted") : nullptr;
        if (converted != nullptr && converted->IsBool()) {
            // Either answer ends the session; the window goes with it.
            RemoveListeners();
            if (converted->b) {
                ConversionSuccededSignal->Dispatch(loginType());
            } else {
                ConversionFailedSignal->Dispatch(loginType());
            }
            // Leaves at once, as the signal's handlers may have torn down the window and this
            // controller with it.
            return;
        }
        Log::Error(ControllerName(), " -> parse request -> ", response.Text());
    } else {
        Log::Error("Convert guest ERROR: ", response.error);
        Log::Error(ControllerName(), " -> null request -> ", response.Text());
    }
    RemoveListeners();
}

// The base injection supplies the signals, client and settings that the shared flow uses; the
// subclass adds only its service.
void ConvertToFbController::Inject(inject::Injector& injector) {
    ConvertGuestController::Inject(injector);
    service_ = injector.Get<FacebookLoginService>();
}

// The same service object is returned here and by loginEventService, so the listeners are attached
// to the very object whose Login is called.
ILoginService& ConvertToFbController::loginService() {
    return *service_;
}

ILoginEventService& ConvertToFbController::loginEventService() {
    return *service_;
}

void ConvertToGooglePlusController::Inject(inject::Injector& injector) {
    ConvertGuestController::Inject(injector);
    service_ = injector.Get<GoogleLoginService>();
}

ILoginService& ConvertToGooglePlusController::loginService() {
    return *service_;
}

ILoginEventService& ConvertToGooglePlusController::loginEventService() {
    return *service_;
}

void ConvertToAppleController::Inject(inject::Injector& injector) {
    ConvertGuestController::Inject(injector);
    service_ = injector.Get<AppleLoginService>();
}

ILoginService& ConvertToAppleController::loginService() {
    return *service_;
}

ILoginEventService& ConvertToAppleController::loginEventService() {
    return *service_;
}

}  // namespace baize::session
