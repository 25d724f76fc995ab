/*
 * Empties the reminder plan through the notification service; Inject must run before Execute,
 * which uses the service directly, and running it again is harmless.
 */
#include "shell/localnotifications/ResetLocalNotificationsCommand.h"

#include "inject/Injector.h"
#include "shell/localnotifications/ILocalNotificationService.h"

namespace baize::shell {

void ResetLocalNotificationsCommand::Inject(inject::Injector& injector) {
    LocalNotificationService = injector.Get<ILocalNotificationService>();
}

void ResetLocalNotificationsCommand::Execute() {
    LocalNotificationService->CancelAllNotifications();
}

}  // namespace baize::shell
