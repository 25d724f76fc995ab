/*
 * Reports the start or end of training by comparing the two states of a state change.
 */
#include "shell/analytics/TrainingModeCommand.h"

#include <exception>

#include "engine/log/Log.h"
#include "shell/analytics/AnalyticsEvents.h"

namespace baize::shell {

void TrainingModeCommand::Execute() {
    using core::AppStates;
    try {
        // The new state is tested first, so a change from TRAINING to TRAINING would count as a
        // start, not an end.
        if (Args.CurrentState == AppStates::TRAINING) {
            Send(AnalyticsEvents->PrepareTrainingStatusEvent(TrainingStatuses::Start, ""));
        } else if (Args.PreviousState == AppStates::TRAINING) {
            Send(AnalyticsEvents->PrepareTrainingStatusEvent(TrainingStatuses::End, ""));
        }
    } catch (const std::exception& e) {
        engine::Log::Error("TrainingModeCommand: nothing sent: ", e.what());
    }
}

}  // namespace baize::shell
