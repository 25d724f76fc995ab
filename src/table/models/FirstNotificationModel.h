#pragma once

#include <memory>

#include "engine/event/Connection.h"
#include "table/signals/NotificationTypes.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class NotificationSignal;

// Keeps the table's first rule notification for the notification view, which is created later
// than the first verdict can arrive.
class FirstNotificationModel {
public:
    void Inject(inject::Injector& injector);
    // Listens once to NotificationSignal.
    void PostConstruct();

    std::shared_ptr<table::NotificationSignal> NotificationSignal;

    NotificationTypes Notification = NotificationTypes::B_EVENT_START;
    int Side = 0;
    bool WhiteInHand = false;

private:
    engine::Connection first_;
    bool subscribed_ = false;
};

}  // namespace baize::table
