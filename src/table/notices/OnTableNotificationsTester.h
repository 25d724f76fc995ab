/*
 * A trial component: its public fields describe one notice, and its methods send that notice or a
 * prompt through the injected signals.
 */
#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "table/signals/NotificationTypes.h"

namespace baize::table {

class AfterPushoutSignal;
class BlackBallPickColorSignal;
class NotificationSignal;
class PushoutSignal;

// Raises the notice signals by hand, for trying the panel out.
class OnTableNotificationsTester
    : public engine::Cloneable<OnTableNotificationsTester, common::InjectedBehaviour> {
public:
    // These three fields feed RaiseNotification only; the other methods send no values. The
    // defaults describe a start event for side 0.
    NotificationTypes code = NotificationTypes::B_EVENT_START;
    int side = 0;
    bool whiteInHand = false;

    // The signals are null until Inject has run.
    std::shared_ptr<table::NotificationSignal> NotificationSignal;
    std::shared_ptr<BlackBallPickColorSignal> BlackBallPickColor;
    std::shared_ptr<table::PushoutSignal> PushoutSignal;
    std::shared_ptr<table::AfterPushoutSignal> AfterPushoutSignal;

    void Inject(inject::Injector& injector) override;

    void RaiseNotification();
    void RaiseBlackBallPickColor();
    void RaisePushout();
    void RaiseAfterPushout();
};

}  // namespace baize::table
