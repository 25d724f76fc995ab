#pragma once

#include "engine/scene/Component.h"
#include "inject/ContextView.h"

namespace baize::shell {

// The settings canvas's context view: creating it creates the settings context, so the panel's
// components below it register there.
class SettingsContextView : public engine::Component, public inject::ContextView {
public:
    SettingsContextView() = default;
    SettingsContextView(const SettingsContextView& other) : engine::Component(other) {}

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<SettingsContextView>(*this);
    }

protected:
    void OnCreate() override;
};

}  // namespace baize::shell
