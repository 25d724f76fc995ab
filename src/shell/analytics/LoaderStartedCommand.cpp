/*
 * Sends the funnel record that marks the start of loading, without any condition.
 */
#include "shell/analytics/LoaderStartedCommand.h"

#include "shell/analytics/AnalyticsEvents.h"

namespace baize::shell {

void LoaderStartedCommand::Execute() {
    Send(AnalyticsEvents->PrepareSessionFunnelStepEvent(FunnelSteps::Loader_Start));
}

}  // namespace baize::shell
