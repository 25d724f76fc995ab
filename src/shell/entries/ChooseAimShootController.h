#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"

namespace baize::core {
class AppStateModel;
class AppTutorialModel;
class CloseTopWindowSignal;
}  // namespace baize::core

namespace baize::shell {

class AnalyticsEvents;
class AnalyticsService;
class SettingsModel;

// The aiming choice window: each answer stores the web-aiming setting and closes the window;
// the touch answer starts the tutorial for a player who has not finished it.
class ChooseAimShootController
    : public engine::Cloneable<ChooseAimShootController, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<shell::SettingsModel> SettingsModel;
    std::shared_ptr<core::CloseTopWindowSignal> CloseTopWindowSignal;
    std::shared_ptr<core::AppTutorialModel> AppTutorialModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<shell::AnalyticsService> AnalyticsService;
    std::shared_ptr<shell::AnalyticsEvents> AnalyticsEvents;

    void SetFlash();
    // Where the state has no way into the tutorial it is logged and the tutorial is not
    // started (nor reported).
    void SetMobile();
};

}  // namespace baize::shell
