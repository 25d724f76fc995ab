/*
 * Flips the aim-assist flag in the shared model on a click, then reads it back to set the mark,
 * which stays off when there is no model.
 */
#include "table/aiming/PracticeAimController.h"

#include "engine/ui/Image.h"
#include "inject/Injector.h"
#include "table/models/AimAssistModel.h"

namespace baize::table {

void PracticeAimController::Inject(inject::Injector& injector) {
    Model = injector.Get<AimAssistModel>();
}

void PracticeAimController::OnClick() {
    if (!Model) {
        return;
    }
    Model->SetAimAssistIsOn(!Model->AimAssistIsOn());
    ShowMark();
}

void PracticeAimController::ShowMark() {
    if (engine::Image* mark = radioon.Get()) {
        mark->SetEnabled(Model && Model->AimAssistIsOn());
    }
}

}  // namespace baize::table
