#pragma once

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

namespace baize::session {

// What the login needs to know of the deployment: the web-login base, the guest salt shared
// with the web-login server and the Google client id. The defaults are build settings; the
// first two may be replaced for one run by environment variables of the same names.
class LoginSettings {
public:
    static constexpr const char* kWebLoginUrlVariable = "BAIZE_WEB_LOGIN_URL";
    static constexpr const char* kGuestSaltVariable = "BAIZE_GUEST_SALT";
    static constexpr std::size_t kSaltLength = 20;

    std::string WebLoginUrl;
    // A secret: never logged.
    std::string GuestSalt;
    std::string GoogleClientId;
    // How long a web-login exchange may take.
    std::chrono::milliseconds WebLoginTimeout{60000};

    static LoginSettings FromBuild();
    // The build settings, with each variable that lookup finds set and valid in place of its
    // setting. An invalid value is refused with an error naming the variable (not the value).
    static LoginSettings FromEnvironment(const std::function<const char*(const char*)>& lookup =
                                             [](const char* name) {
                                                 return static_cast<const char*>(std::getenv(name));
                                             });

    // https, or plain http to a loopback host; no user part, query or fragment.
    static bool IsAllowedWebLoginUrl(std::string_view url);
    // kSaltLength printable ASCII characters.
    static bool IsValidSalt(std::string_view salt);

    // Points WebAddress at WebLoginUrl and keeps the salt out of the log from now on.
    void Apply() const;
};

}  // namespace baize::session
