#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/format/LoginTypes.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/routine/Routine.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"

namespace baize::common {
class IRoutineRunner;
}
namespace baize::core {
class CloseTopWindowSignal;
class FailConvertGuestSignal;
class ShowWaitingWindowSignal;
class SucceedConvertGuestSignal;
struct LoginSuccededData;
}  // namespace baize::core
namespace baize::engine {
class Button;
class IHttpClient;
struct HttpRequest;
struct HttpResponse;
}  // namespace baize::engine

namespace baize::session {

class AppleLoginService;
class FacebookLoginService;
class GoogleLoginService;
class GuestModeModel;
class ILoginEventService;
class ILoginService;
class LoginSettings;

// A button of the conversion window: signs in with its provider, then asks the web login to
// link the device's guest account to that provider's account. The button stays blocked while
// the provider's outcome listeners are attached.
class ConvertGuestController : public common::InjectedBehaviour {
public:
    static constexpr const char* kWaitingText = "IDS_CONNECTING_TO_TABLE";

    ConvertGuestController() = default;
    ConvertGuestController(const ConvertGuestController& other)
        : common::InjectedBehaviour(other), button(other.button) {}

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::ShowWaitingWindowSignal> ShowWaitingWindowSignal;
    std::shared_ptr<core::CloseTopWindowSignal> CloseTopWindowSignal;
    std::shared_ptr<common::IRoutineRunner> RoutineRunner;
    std::shared_ptr<session::GuestModeModel> GuestModeModel;
    std::shared_ptr<core::SucceedConvertGuestSignal> ConversionSuccededSignal;
    std::shared_ptr<core::FailConvertGuestSignal> ConversionFailedSignal;
    std::shared_ptr<engine::IHttpClient> Http;
    std::shared_ptr<LoginSettings> Settings;

    // Set in the scene; the button on this object when left empty.
    engine::Ref<engine::Button> button;

    void OnClick();

    // The link request for a provider's sign-in (exposed for the tests of its fields).
    engine::HttpRequest LinkRequest(const core::LoginSuccededData& data) const;

protected:
    virtual ILoginService& loginService() = 0;
    virtual ILoginEventService& loginEventService() = 0;
    virtual common::LoginTypes loginType() const = 0;

    void OnStart() override;
    void OnEnd() override;

private:
    void AddListeners();
    void RemoveListeners();
    void OnLoginSucceded(const core::LoginSuccededData& data);
    void OnLoginFailed();
    void OnLinkReply(const engine::HttpResponse& response);
    std::string ControllerName() const;

    engine::NotCloned<std::vector<engine::Connection>> listeners_;
    engine::NotCloned<engine::RoutineHandle> request_;
};

// Links the guest to a Facebook account.
class ConvertToFbController
    : public engine::Cloneable<ConvertToFbController, ConvertGuestController> {
public:
    void Inject(inject::Injector& injector) override;

protected:
    ILoginService& loginService() override;
    ILoginEventService& loginEventService() override;
    common::LoginTypes loginType() const override { return common::LoginTypes::FACEBOOK; }

private:
    std::shared_ptr<FacebookLoginService> service_;
};

// Links the guest to a Google account.
class ConvertToGooglePlusController
    : public engine::Cloneable<ConvertToGooglePlusController, ConvertGuestController> {
public:
    void Inject(inject::Injector& injector) override;

protected:
    ILoginService& loginService() override;
    ILoginEventService& loginEventService() override;
    common::LoginTypes loginType() const override { return common::LoginTypes::GOOGLE; }

private:
    std::shared_ptr<GoogleLoginService> service_;
};

// Links the guest to an Apple account.
class ConvertToAppleController
    : public engine::Cloneable<ConvertToAppleController, ConvertGuestController> {
public:
    void Inject(inject::Injector& injector) override;

protected:
    ILoginService& loginService() override;
    ILoginEventService& loginEventService() override;
    common::LoginTypes loginType() const override { return common::LoginTypes::APPLE; }

private:
    std::shared_ptr<AppleLoginService> service_;
};

}  // namespace baize::session
