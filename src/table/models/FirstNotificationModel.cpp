/*
 * Copies the three arguments of the first dispatched notification into public fields, which hold
 * their defaults until then. Inject must run before PostConstruct, which without a signal
 * subscribes to nothing and can be called again.
 */
#include "table/models/FirstNotificationModel.h"

#include "inject/Injector.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void FirstNotificationModel::Inject(inject::Injector& injector) {
    NotificationSignal = injector.Get<table::NotificationSignal>();
}

void FirstNotificationModel::PostConstruct() {
    if (!NotificationSignal || subscribed_) {
        return;
    }
    subscribed_ = true;
    first_ = NotificationSignal->AddOnce([this](NotificationTypes code, int side, bool white) {
        Notification = code;
        Side = side;
        WhiteInHand = white;
    });
}

}  // namespace baize::table
