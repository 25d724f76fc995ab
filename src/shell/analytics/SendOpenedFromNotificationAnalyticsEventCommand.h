#pragma once

#include <memory>

#include "shell/analytics/AnalyticsCommand.h"

namespace baize::shell {

class NotificationData;

// The application was opened from one of its reminders: "traffic_source".
class SendOpenedFromNotificationAnalyticsEventCommand : public AnalyticsCommand {
public:
    void SetPayload(const std::shared_ptr<NotificationData>& data) { Data = data; }
    void Execute() override;

    std::shared_ptr<NotificationData> Data;
};

}  // namespace baize::shell
