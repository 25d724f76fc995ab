/*
 * Carries the common path of the connection-event commands. SetPayload stores the connection and
 * its status, then Execute writes the status to the shared model, runs the derived action for that
 * connection and logs all three statuses.
 */
#include "session/connection/VoskAbstractCommand.h"

#include <stdexcept>
#include <string>

#include "core/models/LogicConnectionStatusModel.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "net/logic/ConnectionStatuses.h"
#include "net/vosk/VoskService.h"

namespace baize::session {

// Not virtual: a derived Inject that adds members must call this one, or both models stay null.
void VoskAbstractCommand::Inject(inject::Injector& injector) {
    LogicConnectionStatusModel = injector.Get<core::LogicConnectionStatusModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
}

void VoskAbstractCommand::SetPayload(net::VoskService* connector,
                                     const net::ConnectionStatusArgs& args) {
    VoskConnector = connector;
    ConnectionStatusArgs = args;
}

void VoskAbstractCommand::Execute() {
    if (VoskConnector == nullptr) {
        throw std::invalid_argument("VoskAbstractCommand: no connection service in the event");
    }
    using Id = net::VoskService::VoskIdentities;
    auto& model = *LogicConnectionStatusModel;
    const Id identity = VoskConnector->Identity();
    switch (identity) {
    case Id::GamestateService:
        // Written before the action runs, so the action can read the new status or replace it, as
        // the disconnect command does.
        model.PlayerServiceConnectionStatus = ConnectionStatusArgs.SimpleStatus;
        OnGamestateConnectorAction();
        break;
    case Id::TableService:
        model.TableServiceConnectionStatus = ConnectionStatusArgs.SimpleStatus;
        OnTableConnectorAction();
        break;
    case Id::CupService:
        model.TournamentServiceConnectionStatus = ConnectionStatusArgs.SimpleStatus;
        OnCupConnectorAction();
        break;
    default:
        throw std::out_of_range("Unexpected identity: " +
                                std::to_string(static_cast<int>(identity)));
    }
    // Logged after the action, so the line shows the application state and statuses the action
    // left behind, not those the event arrived with.
    engine::Log::Info(
        "VoskAbstractCommand: ", EnumName(AppStateModel->FSM().CurrentState()),
        "\nPlayerService: ", net::ToString(model.PlayerServiceConnectionStatus),
        "\n TableService: ", net::ToString(model.TableServiceConnectionStatus),
        "\n TournamentService: ", net::ToString(model.TournamentServiceConnectionStatus));
}

}  // namespace baize::session
