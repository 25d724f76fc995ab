#pragma once

#include <memory>
#include <string>

#include "core/models/LoginProviders.h"

namespace baize::engine {
class IPreferences;
}
namespace baize::inject {
class Injector;
}

namespace baize::session {

// The remembered login in the stored preferences: one key per provider (1 = log in with it at
// the next start) and the saved session. Creating it on a fresh store remembers the guest.
class AutoLoginModel {
public:
    static constexpr const char* PLAYER_SID = "PLAYER_SID";
    static constexpr const char* PLAYER_ID = "PLAYER_ID";

    void Inject(inject::Injector& injector);
    void PostConstruct();

    // Forgets everything, then remembers the provider.
    void LoginTo(core::LoginProviders provider);
    // Every provider key 0; the saved session deleted.
    void Logout();
    void LoginToWithSessionData(core::LoginProviders provider, const std::string& sid, int userId);
    bool IsLoggedTo(core::LoginProviders provider) const;
    // Both session keys are stored.
    bool HasStoredSessionData() const;

private:
    void Save();

    std::shared_ptr<engine::IPreferences> preferences_;
};

}  // namespace baize::session
