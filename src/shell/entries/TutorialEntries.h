#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"

namespace baize::core {
class AppStateModel;
class CloseAllWindowsSignal;
class CloseSettingsSignal;
}  // namespace baize::core
namespace baize::engine {
class IDevice;
}

namespace baize::shell {

class AnalyticsEvents;
class AnalyticsService;

// The panel's tutorial entry: starts the tutorial, closing every window and the settings, and
// reports the manual start. Where the state has no way into the tutorial it is logged and
// nothing else happens.
class StartTutorialSettings
    : public engine::Cloneable<StartTutorialSettings, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::CloseSettingsSignal> CloseSettingsSignal;
    std::shared_ptr<core::CloseAllWindowsSignal> CloseAllWindowsSignal;
    std::shared_ptr<shell::AnalyticsEvents> AnalyticsEvents;
    std::shared_ptr<shell::AnalyticsService> AnalyticsService;

    void OnClick();
};

// The panel's rules entry: the web portal's game-rules help page in the system browser.
class StartRulesTutorialSettings
    : public engine::Cloneable<StartRulesTutorialSettings, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<engine::IDevice> Device;

    void OnClick();
};

}  // namespace baize::shell
