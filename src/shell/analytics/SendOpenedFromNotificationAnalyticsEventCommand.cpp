/*
 * Reports the notification that opened the application, using the identifiers in the payload.
 */
#include "shell/analytics/SendOpenedFromNotificationAnalyticsEventCommand.h"

#include "shell/analytics/AnalyticsEvents.h"
#include "shell/localnotifications/NotificationData.h"

namespace baize::shell {

void SendOpenedFromNotificationAnalyticsEventCommand::Execute() {
    // A null payload has no identifiers to report, so nothing is sent.
    if (!Data) {
        return;
    }
    Send(AnalyticsEvents->PrepareOpenedFromNotificationEvent(Data->NotificationId, Data->Ids));
}

}  // namespace baize::shell
