#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"

namespace baize::shell {
class SettingsModel;
}

namespace baize::table {

class InputEnabledModel;
class PowerUpModel;
class PreciseAimingModel;
class SpinAimModel;
class StrengthMetterModel;

// Shows the strength meter, the fine-aim wheel and the power-up bar while table input is on;
// the spin panel stays shown either way.
class InputEnableController
    : public engine::Cloneable<InputEnableController, common::InjectedBehaviour> {
public:
    InputEnableController() = default;
    InputEnableController(const InputEnableController& other) : Cloneable(other) {}

    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<table::StrengthMetterModel> StrengthMetterModel;
    std::shared_ptr<table::PreciseAimingModel> PreciseAimingModel;
    std::shared_ptr<table::PowerUpModel> PowerUpModel;
    std::shared_ptr<table::SpinAimModel> SpinAimModel;
    std::shared_ptr<shell::SettingsModel> SettingsModel;

    void Inject(inject::Injector& injector) override;
    void PerformEnabling(bool enabled);

protected:
    void OnStart() override;
    void OnEnd() override { listening_.Clear(); }

private:
    engine::ConnectionSet listening_;
};

}  // namespace baize::table
