#pragma once

#include <string>
#include <utility>

namespace baize::shell {

// The notification that opened the application: its identifier (carried as its intent data)
// and its title as it was shown, already translated.
class NotificationData {
public:
    NotificationData(std::string notificationId, std::string ids)
        : NotificationId(std::move(notificationId)), Ids(std::move(ids)) {}

    std::string NotificationId;
    std::string Ids;
};

}  // namespace baize::shell
