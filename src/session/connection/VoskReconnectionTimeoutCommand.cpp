/*
 * Handles a reconnection timeout separately for the gamestate, table and cup connectors. The three
 * handlers share one notice flag in the inherited status model, but each has its own issue signal
 * and status field, so a timeout on one connection leaves the other two statuses alone. A handler
 * resets its status only after the signal's dispatch has returned.
 */
#include "session/connection/VoskReconnectionTimeoutCommand.h"

#include "core/models/LogicConnectionStatusModel.h"
#include "core/signals/ConnectionSignals.h"
#include "inject/Injector.h"

namespace baize::session {

namespace {
constexpr auto kNone = net::SimpleConnectionStatuses::CONNECTION_STATUS_NONE;
constexpr auto kLost = core::ErrorTypes::LOST_SERVER_CONNECTION;
}  // namespace

void VoskReconnectionTimeoutCommand::Inject(inject::Injector& injector) {
    VoskAbstractCommand::Inject(injector);
    PlayerServiceConnectionIssueSignal = injector.Get<core::PlayerServiceConnectionIssueSignal>();
    TableConnectionIssueSignal = injector.Get<core::TableConnectionIssueSignal>();
    CupConnectionIssueSignal = injector.Get<core::CupConnectionIssueSignal>();
}

void VoskReconnectionTimeoutCommand::OnGamestateConnectorAction() {
    LogicConnectionStatusModel->ReconnectionNotificationActive = false;
    PlayerServiceConnectionIssueSignal->Dispatch(kLost);
    // Assigned last, so code run by the dispatch still finds the status from before the timeout.
    LogicConnectionStatusModel->PlayerServiceConnectionStatus = kNone;
}

void VoskReconnectionTimeoutCommand::OnTableConnectorAction() {
    LogicConnectionStatusModel->ReconnectionNotificationActive = false;
    TableConnectionIssueSignal->Dispatch(kLost);
    LogicConnectionStatusModel->TableServiceConnectionStatus = kNone;
}

void VoskReconnectionTimeoutCommand::OnCupConnectorAction() {
    LogicConnectionStatusModel->ReconnectionNotificationActive = false;
    CupConnectionIssueSignal->Dispatch(kLost);
    // The cup connector's state is kept in the tournament field.
    LogicConnectionStatusModel->TournamentServiceConnectionStatus = kNone;
}

}  // namespace baize::session
