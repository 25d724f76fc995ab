/*
 * Counts the runs of this device. Execute only hooks a one-time listener to the session start; the
 * counting happens in GetDeviceRunsCount when that signal fires. The result goes to the
 * application model and, where preferences exist, to storage.
 */
#include "shell/analytics/FirstApplicationEnterCommand.h"

#include <utility>

#include "common/time/ApplicationModel.h"
#include "common/time/IClock.h"
#include "common/time/LocalCalendar.h"
#include "core/signals/SessionSignals.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPreferences.h"
#include "inject/Injector.h"

namespace baize::shell {

void FirstApplicationEnterCommand::Inject(inject::Injector& injector) {
    StartSessionSignal = injector.Get<core::StartSessionSignal>();
    ApplicationModel = injector.Get<common::ApplicationModel>();
    Preferences = injector.TryGet<engine::IPreferences>();
    Clock = injector.Get<common::IClock>();
}

void FirstApplicationEnterCommand::Execute() {
    auto self = std::static_pointer_cast<FirstApplicationEnterCommand>(shared_from_this());
    // The listener keeps the command until the signal fires or goes; the command lets go of the
    // signal so the two do not keep each other forever.
    const auto signal = std::move(StartSessionSignal);
    // The captured self keeps the command alive after Execute returns.
    signal->AddOnce([self] { self->GetDeviceRunsCount(); }).Release();
}

void FirstApplicationEnterCommand::GetDeviceRunsCount() {
    // Without storage there is no earlier count to read, so the run counts as the first.
    if (!Preferences) {
        ApplicationModel->DeviceRuns = 1;
        return;
    }
    const int count = Preferences->GetInt(kDeviceRunsCountKey, 0);
    // Tested by its own key, not by a count of zero, so an existing stamp is never overwritten
    // here.
    if (!Preferences->HasKey(kFirstRunTimestampKey)) {
        common::LocalCalendar::Refresh();
        Preferences->SetString(kFirstRunTimestampKey, common::LocalCalendar::Stamp(Clock->Now()));
    }
    // A stored 4 becomes 5. The model is set before saving, so a failed save still leaves this
    // run's number right.
    ApplicationModel->DeviceRuns = count + 1;
    Preferences->SetInt(kDeviceRunsCountKey, count + 1);
    if (!Preferences->Save()) {
        engine::Log::Warning("The device's run count could not be saved");
    }
}

}  // namespace baize::shell
