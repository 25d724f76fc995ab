/*
 * Reads and writes tutorial progress directly in the preferences, with no cached copy. Without a
 * preferences object, reads report nothing finished and writes are dropped.
 */
#include "core/models/AppTutorialModel.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/IPreferences.h"
#include "inject/Injector.h"

namespace baize::core {

void AppTutorialModel::Inject(inject::Injector& injector) {
    preferences_ = injector.Get<engine::IPreferences>();
}

int AppTutorialModel::LastFinishedStep() const {
    return preferences_ ? preferences_->GetInt(std::string(LastTutorialStepKey), -1) : -1;
}

bool AppTutorialModel::TutorialFinished() const {
    return preferences_ && preferences_->GetInt(std::string(TutorialFinishedKey), 0) == 1;
}

// Overwrites the stored step without comparing, so finishing step 2 after step 5 leaves 2.
void AppTutorialModel::FinishStep(int step) {
    if (!preferences_) {
        return;
    }
    preferences_->SetInt(std::string(LastTutorialStepKey), step);
    // A failed save is only logged; the caller is not told.
    if (!preferences_->Save()) {
        engine::Log::Warning("Tutorial step ", step, " could not be saved");
    }
}

// Leaves the last finished step untouched, as the two keys are independent.
void AppTutorialModel::FinishTutorial() {
    if (!preferences_) {
        return;
    }
    preferences_->SetInt(std::string(TutorialFinishedKey), 1);
    if (!preferences_->Save()) {
        engine::Log::Warning("Tutorial completion could not be saved");
    }
}

}  // namespace baize::core
