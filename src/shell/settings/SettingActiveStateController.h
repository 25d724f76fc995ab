#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "core/state/AppStates.h"
#include "engine/scene/NotCloned.h"

namespace baize::core {
class AppStateModel;
class LoginModel;
}  // namespace baize::core

namespace baize::shell {

// Shows a settings entry only in the application states it belongs to: a state among
// activeStates shows it (even when also among inactiveStates), one only among inactiveStates
// hides it, any other state follows isActiveByDefault. A guest-only entry shows for guests
// only; on a platform among disabledPlatforms it never shows.
class SettingActiveStateController
    : public engine::Cloneable<SettingActiveStateController, common::InjectedBehaviour> {
public:
    // The identifier of the platform this build runs on.
    static constexpr const char* kPlatform = "Linux";

    bool isGuestOnly = false;
    std::vector<std::string> disabledPlatforms;
    std::vector<core::AppStates> activeStates;
    std::vector<core::AppStates> inactiveStates;
    bool isActiveByDefault = false;

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::LoginModel> LoginModel;

    // Whether the entry belongs to the state, before the platform is looked at.
    bool IsWanted(core::AppStates state) const;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void Apply(core::AppStates state);

    engine::NotCloned<engine::Connection> stateChanged_;
};

}  // namespace baize::shell
