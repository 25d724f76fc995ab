/*
 * Holds the prompt's four buttons and lets one answer through. TakeAnswer latches answered_ and
 * then disables the buttons; the copy constructor leaves the latch out, so a clone starts
 * unanswered.
 */
#include "table/notices/InGameNotificationController.h"

#include "engine/template/ReferenceMap.h"
#include "table/notices/TimedButton.h"

namespace baize::table {

// A copy still refers to the source's buttons; remapping points it at its own.
void InGameNotificationController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(ContinueButton);
    map.Remap(PassButton);
    map.Remap(RepeatButton);
    map.Remap(NominateButton);
}

std::vector<TimedButton*> InGameNotificationController::Buttons() const {
    return {ContinueButton.Get(), PassButton.Get(), RepeatButton.Get(), NominateButton.Get()};
}

bool InGameNotificationController::TakeAnswer() {
    if (answered_) {
        return false;
    }
    answered_ = true;
    for (TimedButton* button : Buttons()) {
        // A reference may be empty, so Buttons can contain null entries.
        if (button) {
            button->SetEnabled(false);
        }
    }
    return true;
}

}  // namespace baize::table
