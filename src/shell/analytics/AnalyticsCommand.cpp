/*
 * Fetches the record builder and the sender from the injector and passes finished records to the
 * sender; Inject must run before Send, which uses the stored sender.
 */
#include "shell/analytics/AnalyticsCommand.h"

#include <utility>

#include "inject/Injector.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/analytics/AnalyticsService.h"

namespace baize::shell {

void AnalyticsCommand::Inject(inject::Injector& injector) {
    AnalyticsEvents = injector.Get<shell::AnalyticsEvents>();
    AnalyticsService = injector.Get<shell::AnalyticsService>();
}

void AnalyticsCommand::Send(net::JSON event) {
    AnalyticsService->SendEvent(std::move(event));
}

}  // namespace baize::shell
