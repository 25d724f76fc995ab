#pragma once

#include <memory>
#include <string>

namespace baize::engine {
class IPreferences;
}
namespace baize::inject {
class Injector;
}
namespace baize::platform {
class IRandomSource;
}

namespace baize::session {

class LoginSettings;

// The device's guest identity: "Guest" and 7 to 9 digits, made on first read and kept in the
// protected store; with the guest salt it gives the request token of the guest login.
class GuestModeModel {
public:
    static constexpr const char* kGuestIdKey = "GuestID";
    static constexpr const char* kAfterBuyPromptKey =
        "after_buy_convert_to_login_provider_prompt_was_shown";
    static constexpr const char* kAfterGamesPromptKey =
        "after_games_convert_to_login_provider_prompt_was_shown";
    static constexpr long long kMinNumber = 1000000;
    static constexpr long long kMaxNumber = 999999999;  // exclusive

    // The platform's own guest identity, carried over once; this platform has none.
    class GetNatvieGuestID {
    public:
        static std::string GetGuestID() { return {}; }
        static void DeleteNativeGuest() {}
    };

    void Inject(inject::Injector& injector);

    // Never empty once read.
    std::string GuestID();
    void RemoveGuest();
    // Lower-case hexadecimal MD5 of the guest id followed by the salt.
    std::string GetRequestToken();

private:
    void SavePreferences();

    std::shared_ptr<engine::IPreferences> preferences_;
    std::shared_ptr<platform::IRandomSource> random_;
    std::shared_ptr<LoginSettings> settings_;
};

}  // namespace baize::session
