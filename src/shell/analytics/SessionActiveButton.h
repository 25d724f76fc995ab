#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "shell/analytics/AnalyticsEventHelper.h"

namespace baize::shell {

class SessionActiveButtonModel;

// On a practice-table control: a click reports the control's id, unless another practice
// control was used less than 5 s ago.
class SessionActiveButton
    : public engine::Cloneable<SessionActiveButton, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;

    shell::ButtonID ButtonID = shell::ButtonID::Reset;
    std::shared_ptr<shell::SessionActiveButtonModel> SessionActiveButtonModel;

    void OnClick();

protected:
    void OnStart() override;
};

}  // namespace baize::shell
