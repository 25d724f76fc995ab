#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace baize::platform {

// A provider account that a developer has signed in with elsewhere: what the desktop sign-in
// stand-ins answer with. The token is a credential: never logged.
struct DeveloperIdentity {
    std::string userId;
    std::string accessToken;
    // Google only; empty when not given.
    std::string givenName;
    std::string photoUrl;
};

// The developer identities of "login-providers.json" in the user's config folder:
//   {"facebook": {"user_id": "...", "access_token": "..."},
//    "google": {"user_id": "...", "access_token": "...", "given_name": "...", "photo_url": "..."}}
// A file that others may read or that another user owns is ignored with a warning, as is one
// that is not such a document; a provider without both ids has no identity.
class DeveloperIdentities {
public:
    static constexpr const char* kFileName = "login-providers.json";

    // The file in the user's config folder ($XDG_CONFIG_HOME/baize, else ~/.config/baize).
    static std::filesystem::path DefaultFile();
    static DeveloperIdentities Load(const std::filesystem::path& file);
    // From a document's text, without the file checks.
    static DeveloperIdentities Parse(std::string_view text);

    // "facebook" or "google".
    std::optional<DeveloperIdentity> For(std::string_view provider) const;

private:
    std::map<std::string, DeveloperIdentity, std::less<>> identities_;
};

}  // namespace baize::platform
