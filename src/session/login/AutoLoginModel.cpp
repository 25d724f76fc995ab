/*
 * Remembers a login as one integer flag per provider, keyed by its name, plus a session under two
 * further keys. Both login methods clear everything through Logout() first, so at most one
 * provider flag is 1 afterwards. Reads go straight to the preferences, and no copy is held here.
 */
#include "session/login/AutoLoginModel.h"

#include "engine/log/Log.h"
#include "engine/prefs/IPreferences.h"
#include "inject/Injector.h"
#include "session/login/LoginProviderNames.h"

namespace baize::session {

using core::LoginProviders;

void AutoLoginModel::Inject(inject::Injector& injector) {
    preferences_ = injector.Get<engine::IPreferences>();
}

void AutoLoginModel::PostConstruct() {
    const std::string guest = LoginProviderName(LoginProviders::GUEST);
    // Tests for the key, not its value: Logout() leaves a 0 behind, so a logged-out store is not
    // taken for a fresh one.
    if (!preferences_->HasKey(guest)) {
        preferences_->SetInt(guest, 1);
        Save();
    }
}

void AutoLoginModel::LoginTo(LoginProviders provider) {
    Logout();
    preferences_->SetInt(LoginProviderName(provider), 1);
    Save();
}

void AutoLoginModel::Logout() {
    for (const LoginProviders provider : kAllLoginProviders) {
        preferences_->SetInt(LoginProviderName(provider), 0);
    }
    preferences_->DeleteKey(PLAYER_SID);
    preferences_->DeleteKey(PLAYER_ID);
    Save();
}

void AutoLoginModel::LoginToWithSessionData(LoginProviders provider, const std::string& sid,
                                            int userId) {
    // Has to come before the writes, because Logout() deletes both session keys.
    Logout();
    preferences_->SetInt(LoginProviderName(provider), 1);
    preferences_->SetString(PLAYER_SID, sid);
    preferences_->SetInt(PLAYER_ID, userId);
    Save();
}

bool AutoLoginModel::IsLoggedTo(LoginProviders provider) const {
    // A key that was never written reads as 0, so that provider counts as not remembered.
    return preferences_->GetInt(LoginProviderName(provider), 0) == 1;
}

bool AutoLoginModel::HasStoredSessionData() const {
    return preferences_->HasKey(PLAYER_SID) && preferences_->HasKey(PLAYER_ID);
}

void AutoLoginModel::Save() {
    // Kept across a crash as well; a failed write keeps the change for the next save.
    if (!preferences_->Save()) {
        engine::Log::Warning("AutoLoginModel: the remembered login is not saved yet");
    }
}

}  // namespace baize::session
