/*
 * Follows the two-finger flag of the precise aiming model and sets the graphic's alpha when it
 * changes, from OnStart until OnEnd.
 */
#include "table/aiming/PreciseAimAlpha.h"

#include "common/ui/Realpher.h"
#include "inject/Injector.h"
#include "table/models/PreciseAimingModel.h"

namespace baize::table {

void PreciseAimAlpha::Inject(inject::Injector& injector) {
    PreciseAimingModel = injector.Get<table::PreciseAimingModel>();
}

void PreciseAimAlpha::OnStart() {
    if (PreciseAimingModel) {
        following_ =
            PreciseAimingModel->PreciseAimingEnabled.ValueChanged.Subscribe([this] { Apply(); });
    }
}

void PreciseAimAlpha::OnEnd() {
    following_.Disconnect();
}

// Reads the model unchecked because the only caller is the subscription, which exists only when
// there is a model.
void PreciseAimAlpha::Apply() {
    if (common::Realpher* realpher = Realpher.Get()) {
        realpher->SetAlpha(PreciseAimingModel->PreciseAimingEnabled.Value() ? kTwoFingerAlpha
                                                                            : 1.0f);
    }
}

}  // namespace baize::table
