/*
 * Keeps a sliding panel in step with two flags, the scroll model's IsActive and the aiming model's
 * IsVisible. StartAfterPool gives both the same handler, so whichever flag changed last decides
 * the direction of the slide.
 */
#include "table/aiming/PreciseAimingScrollAnimationController.h"

#include "common/values/NotifiableValue.h"
#include "inject/Injector.h"
#include "table/models/PreciseAimingModel.h"
#include "table/models/PreciseAimingScrollModel.h"

namespace baize::table {

void PreciseAimingScrollAnimationController::Inject(inject::Injector& injector) {
    PreciseAimingScrollModel = injector.Get<table::PreciseAimingScrollModel>();
    PreciseAimingModel = injector.Get<table::PreciseAimingModel>();
}

void PreciseAimingScrollAnimationController::StartAfterPool() {
    // Dropping the old subscriptions first keeps a reused panel from reacting twice, and the zero
    // duration starts it from the out position.
    pooled_->Clear();
    AnimationOut(0.0f);
    auto follow = [this](common::NotifiableValue<bool>& value) {
        *pooled_ += value.ParametrizedValueChanged.Subscribe(
            [this](common::NotifiableValue<bool>& changed) {
                if (changed.Value()) {
                    AnimationIn(kInSeconds);
                } else {
                    AnimationOut(kOutSeconds);
                }
            });
    };
    if (PreciseAimingScrollModel) {
        follow(PreciseAimingScrollModel->IsActive);
    }
    if (PreciseAimingModel) {
        follow(PreciseAimingModel->IsVisible);
        // Shown already when taken (the online table's first turn): in, as on the change.
        if (PreciseAimingModel->IsVisible.Value() &&
            (!PreciseAimingScrollModel || PreciseAimingScrollModel->IsActive.Value())) {
            // Reached without a scroll model too; one that is present must be active.
            AnimationIn(kInSeconds);
        }
    }
}

}  // namespace baize::table
