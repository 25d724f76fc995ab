/*
 * Supplies the three variants of the power-up trigger, each pairing one flag of the PowerUpModel
 * with one signal. The base class reads the flag through Holder and calls DispatchChoice on a
 * press; the flag is not set here, so it is up to the signal's receiver to turn it on.
 */
#include "table/powerup/PowerUpTriggers.h"

#include "inject/Injector.h"
#include "table/models/PowerUpModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

// Null until a model is injected, which the base class takes as nothing to follow or press.
common::NotifiableValue<bool>* LaserSightTrigger::Holder() const {
    return Model ? &Model->LaserSightActive : nullptr;
}
void LaserSightTrigger::InjectSignal(inject::Injector& injector) {
    // The prefix is needed because the member of the same name hides the class here.
    LaserSightSelected = injector.Get<table::LaserSightSelected>();
}
void LaserSightTrigger::DispatchChoice() {
    if (LaserSightSelected) {
        LaserSightSelected->Dispatch();
    }
}

common::NotifiableValue<bool>* MegaSpinTrigger::Holder() const {
    return Model ? &Model->MegaspinActive : nullptr;
}
void MegaSpinTrigger::InjectSignal(inject::Injector& injector) {
    MegaSpinSelected = injector.Get<table::MegaSpinSelected>();
}
void MegaSpinTrigger::DispatchChoice() {
    if (MegaSpinSelected) {
        MegaSpinSelected->Dispatch();
    }
}

common::NotifiableValue<bool>* PowerShotTrigger::Holder() const {
    return Model ? &Model->PowerShotActive : nullptr;
}
void PowerShotTrigger::InjectSignal(inject::Injector& injector) {
    PowerShotSelected = injector.Get<table::PowerShotSelected>();
}
void PowerShotTrigger::DispatchChoice() {
    if (PowerShotSelected) {
        PowerShotSelected->Dispatch();
    }
}

}  // namespace baize::table
