#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/models/LoginProviders.h"
#include "engine/event/Connection.h"
#include "session/login/ILoginService.h"
#include "session/weblogin/VoskLoginCommand.h"

namespace baize::engine {
class IPreferences;
}

namespace baize::session {

class AppleLoginService;
class GoogleLoginService;
class GuestLoginService;
class GuestModeModel;
class SidLoginService;
class WebGLLoginService;

// The social model's nickname, avatar address, country and uid, sent as "set_social_info".
class SocialInfoFromModel : public VoskLoginCommand {
public:
    void UpdateSocialInfoInLogic() override;
};

// The device's guest account: a form POST of the guest id and its request token.
class VoskLoginViaGuestCommand final : public SocialInfoFromModel {
public:
    std::shared_ptr<session::GuestModeModel> GuestModeModel;
    std::shared_ptr<session::GuestLoginService> GuestLoginService;
    std::shared_ptr<core::LoginStatusSignal> LoginStatusSignal;

    void Inject(inject::Injector& injector) override;
    std::shared_ptr<ILoginService> LoginService() const override;
    void Login() override;
    std::optional<std::vector<engine::HttpFormField>> GetPOSTData() override;
    void UpdatePlayerModel(int userId, const net::JSON& data) override;
    std::string GetProviderSpecificURL() override;
};

// The saved session: a GET with the stored session id and user id; the reply's session is
// stored in their place.
class VoskLoginViaSidCommand final : public SocialInfoFromModel {
public:
    std::shared_ptr<session::SidLoginService> SidLoginService;
    std::shared_ptr<engine::IPreferences> Preferences;

    void Inject(inject::Injector& injector) override;
    std::shared_ptr<ILoginService> LoginService() const override;
    void Login() override;
    std::optional<std::vector<engine::HttpFormField>> GetPOSTData() override { return {}; }
    void UpdatePlayerModel(int userId, const net::JSON& data) override;
    std::string GetProviderSpecificURL() override;
    void LoggedWithSessionData(const std::string& sid, int userId) override;
};

// The interactive providers: listen to the service's three outcomes, start it, and on success
// send the web login and remember the provider. Every outcome drops the listeners.
class InteractiveLoginCommand : public SocialInfoFromModel {
protected:
    void ListenAndLogin(ILoginEventService& events, ILoginService& service,
                        core::LoginProviders provider);

private:
    void DropListeners();

    std::vector<engine::Connection> listeners_;
};

class VoskLoginViaFacebookCommand final : public InteractiveLoginCommand {
public:
    void Inject(inject::Injector& injector) override;
    std::shared_ptr<ILoginService> LoginService() const override;
    void Login() override;
    std::optional<std::vector<engine::HttpFormField>> GetPOSTData() override { return {}; }
    void UpdatePlayerModel(int userId, const net::JSON& data) override;
    std::string GetProviderSpecificURL() override;
    std::string CreateLoginURL(const core::LoginSuccededData& data) override;
};

class VoskLoginViaGoogleCommand final : public InteractiveLoginCommand {
public:
    std::shared_ptr<session::GoogleLoginService> GoogleLoginService;

    void Inject(inject::Injector& injector) override;
    std::shared_ptr<ILoginService> LoginService() const override;
    void Login() override;
    // The bridge's photo address and given name.
    std::optional<std::vector<engine::HttpFormField>> GetPOSTData() override;
    void UpdatePlayerModel(int userId, const net::JSON& data) override;
    // The photo address is read from the bridge again.
    void UpdateSocialInfoInLogic() override;
    std::string GetProviderSpecificURL() override;
};

class VoskLoginViaAppleCommand final : public InteractiveLoginCommand {
public:
    std::shared_ptr<session::AppleLoginService> AppleLoginService;

    void Inject(inject::Injector& injector) override;
    std::shared_ptr<ILoginService> LoginService() const override;
    void Login() override;
    std::optional<std::vector<engine::HttpFormField>> GetPOSTData() override { return {}; }
    void UpdatePlayerModel(int userId, const net::JSON& data) override;
    std::string GetProviderSpecificURL() override;
};

// The web portal's login of the browser build: it only marks the login; the portal page has
// signed the player in.
class WebGLLoginCommand final : public SocialInfoFromModel {
public:
    std::shared_ptr<session::WebGLLoginService> WebGLLoginService;

    void Inject(inject::Injector& injector) override;
    std::shared_ptr<ILoginService> LoginService() const override;
    void Login() override;
    std::optional<std::vector<engine::HttpFormField>> GetPOSTData() override { return {}; }
    void UpdatePlayerModel(int /*userId*/, const net::JSON& /*data*/) override {}
    std::string GetProviderSpecificURL() override;

    // Reads the portal's web-login reply: whether the client runs inside the portal and, if
    // so, the portal's payment pages (a page the reply does not name stays as it was).
    static void CheckZentrig(const net::JSON& reply);
};

}  // namespace baize::session
