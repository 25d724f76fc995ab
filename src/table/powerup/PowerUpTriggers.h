/*
 * Declares one trigger class per power-up, all sharing the press and image handling of
 * PowerUpTrigger and differing only in the flag they watch and the signal they send.
 */
#pragma once

#include <memory>

#include "table/powerup/PowerUpTrigger.h"

namespace baize::table {

class LaserSightSelected;
class MegaSpinSelected;
class PowerShotSelected;

class LaserSightTrigger : public engine::Cloneable<LaserSightTrigger, PowerUpTrigger> {
public:
    // A copied trigger keeps this pointer but has no Model until Inject, since the base class's
    // copy constructor leaves it out.
    std::shared_ptr<table::LaserSightSelected> LaserSightSelected;
    // Goes through the same check as a button press, so a call while the power-up is on does
    // nothing.
    void ActiveteLaserSight() { Activate(); }

protected:
    common::NotifiableValue<bool>* Holder() const override;
    void InjectSignal(inject::Injector& injector) override;
    void DispatchChoice() override;
};

class MegaSpinTrigger : public engine::Cloneable<MegaSpinTrigger, PowerUpTrigger> {
public:
    std::shared_ptr<table::MegaSpinSelected> MegaSpinSelected;
    void ActiveteMegaSpin() { Activate(); }

protected:
    common::NotifiableValue<bool>* Holder() const override;
    void InjectSignal(inject::Injector& injector) override;
    void DispatchChoice() override;
};

class PowerShotTrigger : public engine::Cloneable<PowerShotTrigger, PowerUpTrigger> {
public:
    std::shared_ptr<table::PowerShotSelected> PowerShotSelected;
    void ActivetePowerShot() { Activate(); }

protected:
    common::NotifiableValue<bool>* Holder() const override;
    void InjectSignal(inject::Injector& injector) override;
    void DispatchChoice() override;
};

}  // namespace baize::table
