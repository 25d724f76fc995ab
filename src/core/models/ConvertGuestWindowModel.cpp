/*
 * Decides when a guest is due an offer to convert the account. Each of the two offers needs a
 * guest login, its own trigger and a stored flag that is not yet set. The Should methods only
 * read, so whoever shows the window has to record it through SetShownInContext, or the offer stays
 * due.
 */
#include "core/models/ConvertGuestWindowModel.h"

#include "common/format/LoginTypes.h"
#include "core/models/LoginModel.h"
#include "core/models/PlayerGameplayModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPreferences.h"
#include "inject/Injector.h"

namespace baize::core {

void ConvertGuestWindowModel::Inject(inject::Injector& injector) {
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    LoginModel = injector.Get<core::LoginModel>();
    // Preferences are optional here, unlike the two models: without them flags read as not shown
    // and writes are dropped.
    preferences_ = injector.TryGet<engine::IPreferences>();
}

bool ConvertGuestWindowModel::IsLoggedAsGuest() const {
    // LoginModel is used without a null check, so it must be set before this call; the same holds
    // for PlayerGamestateModel in IsAfterGames.
    return LoginModel->LoginType.Value() == common::LoginTypes::GUEST;
}

bool ConvertGuestWindowModel::IsAfterGames() const {
    // With a threshold of 4, four games are not enough and the fifth is.
    return PlayerGamestateModel->PlayerGameplayModel().GamesPlayed > GAMES_COUNT_THRESHOLD;
}

bool ConvertGuestWindowModel::ReadFlag(const char* key) const {
    return preferences_ && preferences_->GetInt(key, 0) == 1;
}

void ConvertGuestWindowModel::WriteFlag(const char* key, bool value) {
    if (!preferences_) {
        return;
    }
    preferences_->SetInt(key, value ? 1 : 0);
    // The value is already set at this point; a failed save is logged and not retried here.
    if (!preferences_->Save()) {
        engine::Log::Warning("ConvertGuestWindowModel: ", key, " is not saved yet");
    }
}

bool ConvertGuestWindowModel::AfterBuyPromptWasShown() const {
    return ReadFlag(AFTER_BUY_PROMPT_WAS_SHOWN_KEY);
}

void ConvertGuestWindowModel::SetAfterBuyPromptWasShown(bool shown) {
    WriteFlag(AFTER_BUY_PROMPT_WAS_SHOWN_KEY, shown);
}

bool ConvertGuestWindowModel::AfterGamesPromptWasShown() const {
    return ReadFlag(AFTER_GAMES_PROMPT_WAS_SHOWN_KEY);
}

void ConvertGuestWindowModel::SetAfterGamesPromptWasShown(bool shown) {
    WriteFlag(AFTER_GAMES_PROMPT_WAS_SHOWN_KEY, shown);
}

bool ConvertGuestWindowModel::ShouldShowAfterBuyPrompt() const {
    return IsLoggedAsGuest() && IsAfterBuy && !AfterBuyPromptWasShown();
}

bool ConvertGuestWindowModel::ShouldShowAfterGamesPrompt() const {
    return IsLoggedAsGuest() && IsAfterGames() && !AfterGamesPromptWasShown();
}

// Each context changes only its own flag, so showing one offer does not use up the other. Passing
// false makes that offer possible again.
void ConvertGuestWindowModel::SetShownInContext(bool shown, GuestConversionWindowContext context) {
    switch (context) {
    case GuestConversionWindowContext::AFTER_GAMES:
        SetAfterGamesPromptWasShown(shown);
        break;
    case GuestConversionWindowContext::AFTER_BUY:
        SetAfterBuyPromptWasShown(shown);
        break;
    }
}

}  // namespace baize::core
