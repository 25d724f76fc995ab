/*
 * Logs the player in by guest account, saved session, outside provider or browser portal, each
 * command supplying its own address, request data and way of reading the reply. Guest and
 * saved-session logins hold their credentials already and go straight to GetPlayerInfoFrom.
 * Facebook, Google and Apple first wait for a sign-in event and then continue with LoginWith,
 * while the portal login ends at once. The UpdatePlayerModel methods write the result into the
 * shared social model, from which the social info for the game server is later read. Inject has to
 * run before Login.
 */
#include "session/weblogin/ProviderLoginCommands.h"

#include <algorithm>

#include "common/format/WebAddress.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerSocialModel.h"
#include "core/models/WebGLIntegrationModel.h"
#include "core/services/IPlayerService.h"
#include "engine/http/FormEncoding.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPreferences.h"
#include "inject/Injector.h"
#include "net/json/JSON.h"
#include "session/RegexUnescape.h"
#include "session/login/AppleLoginService.h"
#include "session/login/AutoLoginModel.h"
#include "session/login/FacebookLoginService.h"
#include "session/login/GoogleLoginService.h"
#include "session/login/GoogleSignInAdapter.h"
#include "session/login/GuestModeModel.h"
#include "session/login/ImmediateLoginServices.h"
#include "session/weblogin/WebLoginReply.h"

namespace baize::session {

using common::LoginTypes;
using common::WebAddress;
using core::LoginProviders;

namespace {

// The avatar address without the backslashes that escape its slashes.
std::string WithoutBackslashes(std::string text) {
    // The remove call shifts the kept characters forward and erase cuts off the leftover tail:
    // a\/b\/c becomes a/b/c. Every backslash goes, not only those before a slash.
    text.erase(std::remove(text.begin(), text.end(), '\\'), text.end());
    return text;
}

// Nickname and avatar address from "display_name" and "avatar_url".
void NameAndAvatarFrom(core::PlayerSocialModel& social, int userId, const net::JSON& data) {
    // Fields missing from the reply become empty strings, so a name or avatar of an earlier player
    // does not linger. Country and UID are not touched here.
    social.ID = userId;
    social.Nickname = WebLoginReply::Text(data, "display_name").value_or("");
    social.AvatarURL = WithoutBackslashes(WebLoginReply::Text(data, "avatar_url").value_or(""));
}

// The bridge is a static pointer that may be null, so callers test it and fall back to empty
// strings.
std::shared_ptr<IGoogleSignInAdapter> GoogleBridge() {
    return GoogleSignInAdapter::GoogleSignInAdapterImpl;
}

}  // namespace

// Reads the model as it stands, so it has to run after the login has filled it in; otherwise the
// server is sent the earlier values. Optional fields without a value go out as empty strings.
void SocialInfoFromModel::UpdateSocialInfoInLogic() {
    const core::PlayerSocialModel& social = PlayerGamestateModel->PlayerSocialModel();
    PlayerService->SetSocialInfo(social.Nickname.value_or(""), social.AvatarURL.value_or(""),
                                 social.Country.value_or(""), social.UID.value_or(""));
}

// --- guest

void VoskLoginViaGuestCommand::Inject(inject::Injector& injector) {
    VoskLoginCommand::Inject(injector);
    GuestModeModel = injector.Get<session::GuestModeModel>();
    GuestLoginService = injector.Get<session::GuestLoginService>();
    LoginStatusSignal = injector.Get<core::LoginStatusSignal>();
}

std::shared_ptr<ILoginService> VoskLoginViaGuestCommand::LoginService() const {
    return GuestLoginService;
}

// Announces the attempt before any request is made. The guest id and token travel in the form body
// and not in the address, unlike the saved session's credentials.
void VoskLoginViaGuestCommand::Login() {
    LoginStatusSignal->Dispatch(core::LoginStatuses::Attempt, "GUEST");
    engine::HttpRequest request = WebLoginRequest(WebAddress::UrlWithProvider(LoginTypes::GUEST));
    request.body =
        engine::HttpUrlEncodedForm{GetPOSTData().value_or(std::vector<engine::HttpFormField>{})};
    // The guest service is told of the login before the request is handed on.
    GuestLoginService->Login();
    GetPlayerInfoFrom(std::move(request));
}

std::optional<std::vector<engine::HttpFormField>> VoskLoginViaGuestCommand::GetPOSTData() {
    return std::vector<engine::HttpFormField>{
        {"guest_id", GuestModeModel->GuestID()},
        {"request_token", GuestModeModel->GetRequestToken()},
    };
}

// The UID is the locally held guest id, while the reply's "user_uid" becomes the nickname shown
// for the guest. The avatar is left as it was, since nothing here supplies one.
void VoskLoginViaGuestCommand::UpdatePlayerModel(int userId, const net::JSON& data) {
    core::PlayerSocialModel& social = PlayerGamestateModel->PlayerSocialModel();
    social.UID = GuestModeModel->GuestID();
    social.ID = userId;
    social.Nickname = WebLoginReply::Text(data, "user_uid").value_or("");
    social.Country = WebLoginReply::Text(data, "country").value_or("");
}

std::string VoskLoginViaGuestCommand::GetProviderSpecificURL() {
    return WebAddress::UrlWithProvider(LoginTypes::GUEST);
}

// --- saved session

void VoskLoginViaSidCommand::Inject(inject::Injector& injector) {
    VoskLoginCommand::Inject(injector);
    SidLoginService = injector.Get<session::SidLoginService>();
    Preferences = injector.Get<engine::IPreferences>();
}

std::shared_ptr<ILoginService> VoskLoginViaSidCommand::LoginService() const {
    return SidLoginService;
}

void VoskLoginViaSidCommand::Login() {
    SidLoginService->Login();
    // With nothing saved these fall back to an empty id and user 0, and the request is still sent;
    // the decision whether a saved session exists has to be made before this command runs.
    const std::string sid = Preferences->GetString(AutoLoginModel::PLAYER_SID, "");
    const int userId = Preferences->GetInt(AutoLoginModel::PLAYER_ID, 0);
    // The session id is encoded because a character such as & or = in it would otherwise be read
    // as the start of another parameter. The user id is a plain number and needs no encoding.
    GetPlayerInfoFrom(
        WebLoginRequest(GetProviderSpecificURL() + "?" + "session_id=" + engine::QueryEncode(sid) +
                        "&" + "user_id=" + std::to_string(userId) + "&new_api=1&use_new_fb_app=1"));
}

void VoskLoginViaSidCommand::UpdatePlayerModel(int userId, const net::JSON& data) {
    NameAndAvatarFrom(PlayerGamestateModel->PlayerSocialModel(), userId, data);
}

std::string VoskLoginViaSidCommand::GetProviderSpecificURL() {
    return WebAddress::UrlWithProvider(LoginTypes::SID);
}

// Passes the session id and user id on together with the SID provider.
void VoskLoginViaSidCommand::LoggedWithSessionData(const std::string& sid, int userId) {
    AutoLoginModel->LoginToWithSessionData(LoginProviders::SID, sid, userId);
}

// --- interactive providers

void InteractiveLoginCommand::ListenAndLogin(ILoginEventService& events, ILoginService& service,
                                             LoginProviders provider) {
    // The listeners hold the command weakly, so a provider that never answers does not keep it
    // alive through its signals. An event that arrives after the command is gone finds nothing to
    // lock and does nothing.
    std::weak_ptr<InteractiveLoginCommand> weak =
        std::static_pointer_cast<InteractiveLoginCommand>(Self());
    listeners_.push_back(
        events.LoginSuccededSignal().AddListener([weak, provider](core::LoginSuccededData data) {
            if (auto self = weak.lock()) {
                // The listeners go first, so that a further event from the provider cannot
                // continue or end the same login a second time.
                self->DropListeners();
                self->LoginWith(data);
                self->AutoLoginModel->LoginTo(provider);
            }
        }));
    // Cancelling and failing are treated alike: both end the login without a request to the
    // server.
    const auto ended = [weak] {
        if (auto self = weak.lock()) {
            self->DropListeners();
            self->EndLogin();
        }
    };
    listeners_.push_back(events.LoginCanceledSignal().AddListener(ended));
    listeners_.push_back(events.LoginFailedSignal().AddListener(ended));
    // Started only after all three listeners are in place, because a provider may answer from
    // within this call and its event would otherwise be missed.
    service.Login();
}

// The list is moved into a local before anything is disconnected, so the member is already empty
// if a disconnect leads back here. The clear is needed because a moved-from vector has no
// guaranteed content. Calling this with no listeners does nothing.
void InteractiveLoginCommand::DropListeners() {
    auto listeners = std::move(listeners_);
    listeners_.clear();
    for (auto& listener : listeners) {
        listener.Disconnect();
    }
}

// --- Facebook

void VoskLoginViaFacebookCommand::Inject(inject::Injector& injector) {
    VoskLoginCommand::Inject(injector);
}

std::shared_ptr<ILoginService> VoskLoginViaFacebookCommand::LoginService() const {
    return FacebookService;
}

void VoskLoginViaFacebookCommand::Login() {
    ListenAndLogin(*FacebookService, *FacebookService, LoginProviders::FACEBOOK);
}

void VoskLoginViaFacebookCommand::UpdatePlayerModel(int userId, const net::JSON& data) {
    NameAndAvatarFrom(PlayerGamestateModel->PlayerSocialModel(), userId, data);
}

std::string VoskLoginViaFacebookCommand::GetProviderSpecificURL() {
    return WebAddress::UrlWithProvider(LoginTypes::FACEBOOK);
}

// The addition starts with &, so the address from the base class must already contain a query.
std::string VoskLoginViaFacebookCommand::CreateLoginURL(const core::LoginSuccededData& data) {
    return VoskLoginCommand::CreateLoginURL(data) + "&use_new_fb_app=1";
}

// --- Google

void VoskLoginViaGoogleCommand::Inject(inject::Injector& injector) {
    VoskLoginCommand::Inject(injector);
    GoogleLoginService = injector.Get<session::GoogleLoginService>();
}

std::shared_ptr<ILoginService> VoskLoginViaGoogleCommand::LoginService() const {
    return GoogleLoginService;
}

void VoskLoginViaGoogleCommand::Login() {
    ListenAndLogin(*GoogleLoginService, *GoogleLoginService, LoginProviders::GOOGLE);
}

// Name and photo come from the sign-in bridge on the device and are sent along with the login;
// without a bridge both fields are still present, but empty.
std::optional<std::vector<engine::HttpFormField>> VoskLoginViaGoogleCommand::GetPOSTData() {
    const auto bridge = GoogleBridge();
    const std::string photo = bridge ? bridge->GetPhotoUrl() : std::string();
    const std::string name = bridge ? bridge->GetGivenName() : std::string();
    engine::Log::Info("pic: ", photo, "\ndisplay_name: ", name);
    return std::vector<engine::HttpFormField>{{"pic", photo}, {"display_name", name}};
}

// The server's reply is ignored except for the user id: nickname and avatar are taken from the
// same bridge values that GetPOSTData sends. Without a bridge both are set to empty.
void VoskLoginViaGoogleCommand::UpdatePlayerModel(int userId, const net::JSON& /*data*/) {
    core::PlayerSocialModel& social = PlayerGamestateModel->PlayerSocialModel();
    const auto bridge = GoogleBridge();
    social.ID = userId;
    social.Nickname = bridge ? bridge->GetGivenName() : std::string();
    social.AvatarURL = bridge ? bridge->GetPhotoUrl() : std::string();
}

// Differs from the shared version in the picture, which is asked of the bridge again instead of
// being read from the model's AvatarURL.
void VoskLoginViaGoogleCommand::UpdateSocialInfoInLogic() {
    const core::PlayerSocialModel& social = PlayerGamestateModel->PlayerSocialModel();
    const auto bridge = GoogleBridge();
    PlayerService->SetSocialInfo(social.Nickname.value_or(""),
                                 bridge ? bridge->GetPhotoUrl() : std::string(),
                                 social.Country.value_or(""), social.UID.value_or(""));
}

std::string VoskLoginViaGoogleCommand::GetProviderSpecificURL() {
    return WebAddress::UrlWithProvider(LoginTypes::GOOGLE);
}

// --- Apple

void VoskLoginViaAppleCommand::Inject(inject::Injector& injector) {
    VoskLoginCommand::Inject(injector);
    AppleLoginService = injector.Get<session::AppleLoginService>();
}

std::shared_ptr<ILoginService> VoskLoginViaAppleCommand::LoginService() const {
    return AppleLoginService;
}

void VoskLoginViaAppleCommand::Login() {
    ListenAndLogin(*AppleLoginService, *AppleLoginService, LoginProviders::APPLE);
}

// Only id and nickname are written. The avatar keeps its former value, unlike with Facebook or a
// saved session, where a missing one is cleared.
void VoskLoginViaAppleCommand::UpdatePlayerModel(int userId, const net::JSON& data) {
    core::PlayerSocialModel& social = PlayerGamestateModel->PlayerSocialModel();
    social.ID = userId;
    social.Nickname = WebLoginReply::Text(data, "display_name").value_or("");
}

std::string VoskLoginViaAppleCommand::GetProviderSpecificURL() {
    return WebAddress::UrlWithProvider(LoginTypes::APPLE);
}

// --- browser portal

void WebGLLoginCommand::Inject(inject::Injector& injector) {
    VoskLoginCommand::Inject(injector);
    WebGLLoginService = injector.Get<session::WebGLLoginService>();
}

std::shared_ptr<ILoginService> WebGLLoginCommand::LoginService() const {
    return WebGLLoginService;
}

void WebGLLoginCommand::Login() {
    WebGLLoginService->Login();
    // The portal page has signed the player in; nothing is waited for here.
    EndLogin();
}

std::string WebGLLoginCommand::GetProviderSpecificURL() {
    return WebAddress::UrlWithProvider(LoginTypes::FAKE);
}

void WebGLLoginCommand::CheckZentrig(const net::JSON& reply) {
    using core::WebGLIntegrationModel;
    // Set from each reply checked, so one without "zt_login" switches the flag off again. Only the
    // presence of the field counts, not its value.
    WebGLIntegrationModel::IsZentrig.SetValue(reply.HasField("zt_login"));
    if (!WebGLIntegrationModel::IsZentrig.Value()) {
        return;
    }
    // Each address is replaced only if the reply contains it; a missing one leaves the earlier
    // address in place. The two are independent, so a reply with the gold address alone changes
    // just GoldUrl.
    if (auto coins = WebLoginReply::Text(reply, "payments_coins_url")) {
        WebGLIntegrationModel::GamechipsUrl = RegexUnescape(*coins);
    }
    if (auto gold = WebLoginReply::Text(reply, "payments_gold_url")) {
        WebGLIntegrationModel::GoldUrl = RegexUnescape(*gold);
    }
}

}  // namespace baize::session
