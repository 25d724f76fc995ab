/*
 * Passes the payload's login status and provider on as one record.
 */
#include "shell/analytics/LoginCommand.h"

#include "shell/analytics/AnalyticsEvents.h"

namespace baize::shell {

void LoginCommand::Execute() {
    Send(AnalyticsEvents->PrepareLoginStatus(Status, Provider));
}

}  // namespace baize::shell
