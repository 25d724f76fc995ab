/*
 * Supplies the guest id and the token derived from it. GuestID() tries the stored id, then the
 * platform's own, then makes a random one, and stores whatever it finds. GetRequestToken() goes
 * through it, so asking for a token can create the guest.
 */
#include "session/login/GuestModeModel.h"

#include "core/types/MD5.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPreferences.h"
#include "inject/Injector.h"
#include "platform/random/IRandomSource.h"
#include "session/login/LoginSettings.h"

namespace baize::session {

void GuestModeModel::Inject(inject::Injector& injector) {
    preferences_ = injector.Get<engine::IPreferences>();
    random_ = injector.Get<platform::IRandomSource>();
    settings_ = injector.Get<LoginSettings>();
}

std::string GuestModeModel::GuestID() {
    if (!preferences_->HasKey(kGuestIdKey)) {
        const std::string native = GetNatvieGuestID::GetGuestID();
        if (!native.empty()) {
            preferences_->SetString(kGuestIdKey, native);
            SavePreferences();
            GetNatvieGuestID::DeleteNativeGuest();
        }
    }
    // Checks the store again, since the step above may just have filled the key.
    if (!preferences_->HasKey(kGuestIdKey)) {
        // Unpredictable: the id and the build's salt are all it takes to use the account.
        const long long number = random_->Range(kMinNumber, kMaxNumber);
        // The upper bound is exclusive, so ids run from "Guest1000000" to "Guest999999998".
        preferences_->SetString(kGuestIdKey, "Guest" + std::to_string(number));
        // A new guest is offered the conversion afresh.
        preferences_->DeleteKey(kAfterBuyPromptKey);
        preferences_->DeleteKey(kAfterGamesPromptKey);
        SavePreferences();
    }
    return preferences_->GetString(kGuestIdKey);
}

void GuestModeModel::RemoveGuest() {
    if (preferences_->HasKey(kGuestIdKey)) {
        // With the key gone, the next GuestID() call makes a new identity and resets both prompts.
        preferences_->DeleteKey(kGuestIdKey);
    }
}

std::string GuestModeModel::GetRequestToken() {
    // Stays the same for as long as the stored id and the salt do.
    return core::MD5::Md5Sum(GuestID() + settings_->GuestSalt);
}

void GuestModeModel::SavePreferences() {
    if (!preferences_->Save()) {
        engine::Log::Warning("GuestModeModel: the guest id is not saved yet");
    }
}

}  // namespace baize::session
