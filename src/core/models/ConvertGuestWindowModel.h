#pragma once

#include <memory>

#include "core/models/GuestConversionWindowContext.h"

namespace baize::engine {
class IPreferences;
}
namespace baize::inject {
class Injector;
}

namespace baize::core {

class LoginModel;
class PlayerGamestateModel;

// When a guest is offered to link the account to a provider: after a store purchase of this
// run, or after more than four games; each offer once per device (stored flags, cleared only
// when a new guest id is made).
class ConvertGuestWindowModel {
public:
    static constexpr const char* AFTER_BUY_PROMPT_WAS_SHOWN_KEY =
        "after_buy_convert_to_login_provider_prompt_was_shown";
    static constexpr const char* AFTER_GAMES_PROMPT_WAS_SHOWN_KEY =
        "after_games_convert_to_login_provider_prompt_was_shown";
    static constexpr int GAMES_COUNT_THRESHOLD = 4;

    void Inject(inject::Injector& injector);

    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::LoginModel> LoginModel;

    // Set by the store-purchase analytics after a purchase outside the web portal.
    bool IsAfterBuy = false;

    bool IsLoggedAsGuest() const;
    // More than the threshold, not as many.
    bool IsAfterGames() const;

    bool AfterBuyPromptWasShown() const;
    void SetAfterBuyPromptWasShown(bool shown);
    bool AfterGamesPromptWasShown() const;
    void SetAfterGamesPromptWasShown(bool shown);

    bool ShouldShowAfterBuyPrompt() const;
    bool ShouldShowAfterGamesPrompt() const;

    void SetShownInContext(bool shown, GuestConversionWindowContext context);

private:
    bool ReadFlag(const char* key) const;
    void WriteFlag(const char* key, bool value);

    std::shared_ptr<engine::IPreferences> preferences_;
};

}  // namespace baize::core
