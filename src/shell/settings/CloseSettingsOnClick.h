/*
 * Declares a behaviour that holds its button's click connection and an injected signal to raise.
 */
#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/NotCloned.h"

namespace baize::core {
class CloseSettingsSignal;
}

namespace baize::shell {

// A click on its own button closes the settings.
class CloseSettingsOnClick
    : public engine::Cloneable<CloseSettingsOnClick, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::CloseSettingsSignal> CloseSettingsSignal;

    void OnClick();

protected:
    void OnCreate() override;

private:
    // Not carried over to a clone, which makes its own connection in OnCreate instead of sharing
    // this one.
    engine::NotCloned<engine::Connection> click_;
};

}  // namespace baize::shell
