/*
 * Reports the end of loading, then makes sure local notifications are initialised.
 */
#include "shell/analytics/LoaderEndedCommand.h"

#include "inject/Injector.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/localnotifications/ILocalNotificationService.h"

namespace baize::shell {

void LoaderEndedCommand::Inject(inject::Injector& injector) {
    AnalyticsCommand::Inject(injector);
    LocalNotificationService = injector.Get<ILocalNotificationService>();
}

void LoaderEndedCommand::Execute() {
    Send(AnalyticsEvents->PrepareSessionFunnelStepEvent(FunnelSteps::Loader_End));
    // Done after the send so that loader_end precedes what initialising reports; the check avoids
    // initialising the service twice.
    if (!LocalNotificationService->IsInitialized()) {
        LocalNotificationService->Initialize();
    }
}

}  // namespace baize::shell
