#pragma once

#include <memory>

#include "inject/Context.h"

namespace baize::inject {
class MediationBinder;
}

namespace baize::shell {

// The settings panel's own context, a child of the root: its command binder runs commands from
// signals, and its one mapping gives each SettingsPanel a SettingsPanelMediator. Models and
// signals come from the root. Built and started by its constructor.
class SettingsContext final : public inject::Context {
public:
    explicit SettingsContext(inject::ContextView& view);

    inject::MediationBinder& Mediation() const { return *mediation_; }

protected:
    void AddCoreComponents() override;
    void MapBindings() override;

private:
    std::shared_ptr<inject::MediationBinder> mediation_;
};

}  // namespace baize::shell
