#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"

namespace baize::core {
class FirstTimeLobbySeenSignal;
class SettingsButtonClickedSignal;
}  // namespace baize::core

namespace baize::shell {

class AnalyticsEvents;
class AnalyticsService;
class ButtonTooltipController;

// A screen's settings button: opens and closes the settings panel. With a tooltip part on its
// object it shows the tooltip, with its time-out, when the lobby is first seen.
class SettingsButton : public engine::Cloneable<SettingsButton, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::SettingsButtonClickedSignal> clickedSignal;
    std::shared_ptr<core::FirstTimeLobbySeenSignal> FirstTimeLobbySeenSignal;
    std::shared_ptr<shell::AnalyticsService> AnalyticsService;
    std::shared_ptr<shell::AnalyticsEvents> AnalyticsEvents;

    // Reports the click (and a visible tooltip), removes the tooltip and toggles the panel.
    void OnClick();

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    engine::Ref<ButtonTooltipController> buttonTooltipController_;
    engine::NotCloned<engine::ConnectionSet> connections_;
};

}  // namespace baize::shell
