/*
 * Reports lost connections and resets their status. The base has already stored the status carried
 * by the event; each action here then overwrites it with kNone, so a closed connection reads as
 * absent.
 */
#include "session/connection/VoskDisconnectedCommand.h"

#include "core/models/LogicConnectionStatusModel.h"
#include "core/signals/ConnectionSignals.h"
#include "inject/Injector.h"

namespace baize::session {

namespace {
constexpr auto kNone = net::SimpleConnectionStatuses::CONNECTION_STATUS_NONE;
}

void VoskDisconnectedCommand::Inject(inject::Injector& injector) {
    VoskAbstractCommand::Inject(injector);
    PlayerServiceConnectionIssueSignal = injector.Get<core::PlayerServiceConnectionIssueSignal>();
    TableConnectionIssueSignal = injector.Get<core::TableConnectionIssueSignal>();
}

void VoskDisconnectedCommand::OnGamestateConnectorAction() {
    // Dispatched before the reset, so the model still holds the event's status at this point.
    PlayerServiceConnectionIssueSignal->Dispatch(core::ErrorTypes::LOST_SERVER_CONNECTION);
    LogicConnectionStatusModel->PlayerServiceConnectionStatus = kNone;
}

void VoskDisconnectedCommand::OnTableConnectorAction() {
    // Any other reason is the normal end of a table.
    const auto& reason = ConnectionStatusArgs.Reason;
    // The reason is optional: a missing one, like an unlisted one, raises no issue, and only the
    // reset below happens.
    if (reason && (*reason == "ReconnectionTimeout" || *reason == "Connection dropped")) {
        // Cleared before the issue is dispatched, so the reconnection notice is already marked as
        // over.
        LogicConnectionStatusModel->ReconnectionNotificationActive = false;
        TableConnectionIssueSignal->Dispatch(core::ErrorTypes::LOST_SERVER_CONNECTION);
    }
    LogicConnectionStatusModel->TableServiceConnectionStatus = kNone;
}

void VoskDisconnectedCommand::OnCupConnectorAction() {
    LogicConnectionStatusModel->TournamentServiceConnectionStatus = kNone;
}

}  // namespace baize::session
