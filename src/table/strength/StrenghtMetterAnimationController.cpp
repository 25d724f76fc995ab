#include "table/strength/StrenghtMetterAnimationController.h"

#include "inject/Injector.h"
#include "table/models/StrengthMetterModel.h"

namespace baize::table {

void StrenghtMetterAnimationController::Inject(inject::Injector& injector) {
    StrengthMetterModel = injector.Get<table::StrengthMetterModel>();
}

void StrenghtMetterAnimationController::StartAfterPool() {
    pooled_->Clear();
    AnimationOut(0.0f);
    if (StrengthMetterModel) {
        *pooled_ += StrengthMetterModel->IsVisible.ValueChanged.Subscribe([this] {
            if (StrengthMetterModel->IsVisible.Value()) {
                AnimationIn(kInSeconds);
            } else {
                AnimationOut(kOutSeconds);
            }
        });
        // Shown already (the online table's first turn starts before its interface is taken):
        // in at once, or the meter stays out for that whole turn.
        if (StrengthMetterModel->IsVisible.Value()) {
            AnimationIn(kInSeconds);
        }
    }
}

}  // namespace baize::table
