/*
 * Answers a lost connection in two independent steps: a logout request, then one of two ways to
 * tell the player.
 */
#include "shell/flow/PlayerServiceConnectionIssueCommand.h"

#include "common/time/ApplicationModel.h"
#include "core/models/ConnectToInternetModel.h"
#include "core/signals/ConnectionSignals.h"
#include "engine/device/IDevice.h"
#include "inject/Injector.h"

namespace baize::shell {

void PlayerServiceConnectionIssueCommand::Inject(inject::Injector& injector) {
    LogoutRequestedSignal = injector.Get<core::LogoutRequestedSignal>();
    ConnectToInternetModel = injector.Get<core::ConnectToInternetModel>();
    ShowLostConnectionWindowSignal = injector.Get<core::ShowLostConnectionWindowSignal>();
    ApplicationModel = injector.Get<common::ApplicationModel>();
    // The device is optional: when none is bound, Execute treats the network as not reachable.
    Device = injector.TryGet<engine::IDevice>();
}

void PlayerServiceConnectionIssueCommand::Execute() {
    // Quitting skips only the logout; the message step below still runs.
    if (!ApplicationModel->AppIsTerminate) {
        LogoutRequestedSignal->Dispatch();
    }
    const bool reachable =
        Device && Device->Reachability() != engine::NetworkReachability::NotReachable;
    if (reachable) {
        ShowLostConnectionWindowSignal->Dispatch();
    } else {
        // No dialog on this path; the shared model carries the news.
        ConnectToInternetModel->CanConnectToInternet.SetValue(false);
    }
}

}  // namespace baize::shell
