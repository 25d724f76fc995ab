#pragma once

#include <memory>

#include "shell/analytics/AnalyticsCommand.h"

namespace baize::shell {

class ILocalNotificationService;

// The start-up loader finished: "session_funnel_step" loader_end, then the notification service
// is initialised (which reports a launch from a notification).
class LoaderEndedCommand : public AnalyticsCommand {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<ILocalNotificationService> LocalNotificationService;
};

}  // namespace baize::shell
