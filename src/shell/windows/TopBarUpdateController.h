#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "shell/windows/WindowInterfaces.h"

namespace baize::core {
class UpdateAvatarStateSignal;
class UpdateBackButtonStateSignal;
class UpdateLevelStateSignal;
class UpdateShopCountersStateSignal;
class UpdateTopBarStateSignal;
}  // namespace baize::core

namespace baize::shell {

// Tells the top bar which of its parts the window wants to see, each time the window becomes
// the top entry.
class TopBarUpdateController
    : public engine::Cloneable<TopBarUpdateController, common::InjectedBehaviour>,
      public IWindowActivate {
public:
    bool topBar = false;
    bool avatar = false;
    bool level = false;
    bool backButton = false;
    bool shopCounters = false;

    std::shared_ptr<core::UpdateTopBarStateSignal> UpdateTopBarStateSignal;
    std::shared_ptr<core::UpdateAvatarStateSignal> UpdateAvatarStateSignal;
    std::shared_ptr<core::UpdateBackButtonStateSignal> UpdateBackButtonStateSignal;
    std::shared_ptr<core::UpdateLevelStateSignal> UpdateLevelStateSignal;
    std::shared_ptr<core::UpdateShopCountersStateSignal> UpdateShopCountersStateSignal;

    void Inject(inject::Injector& injector) override;

    // Top bar, avatar, back button, level, shop counters, in this order.
    void Activate() override;
    // A window may compute the top bar's visibility instead of using the flag.
    virtual void UpdateTopBar();

protected:
    void UpdateAvatar();
    void UpdateBackButton();
    void UpdateLevel();
    void UpdateShopCounters();
};

}  // namespace baize::shell
