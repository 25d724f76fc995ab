/*
 * Each Raise method dispatches a signal type the notice controller listens to, so a trial notice
 * takes the same path as a real one. Inject must run first.
 */
#include "table/notices/OnTableNotificationsTester.h"

#include "inject/Injector.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void OnTableNotificationsTester::Inject(inject::Injector& injector) {
    NotificationSignal = injector.Get<table::NotificationSignal>();
    BlackBallPickColor = injector.Get<BlackBallPickColorSignal>();
    PushoutSignal = injector.Get<table::PushoutSignal>();
    AfterPushoutSignal = injector.Get<table::AfterPushoutSignal>();
}

void OnTableNotificationsTester::RaiseNotification() {
    // Sends the fields as they stand now. The controller drops a code equal to the last one
    // handled.
    NotificationSignal->Dispatch(code, side, whiteInHand);
}

void OnTableNotificationsTester::RaiseBlackBallPickColor() {
    BlackBallPickColor->Dispatch();
}

void OnTableNotificationsTester::RaisePushout() {
    PushoutSignal->Dispatch();
}

void OnTableNotificationsTester::RaiseAfterPushout() {
    AfterPushoutSignal->Dispatch();
}

}  // namespace baize::table
