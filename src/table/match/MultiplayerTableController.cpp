/*
 * Drives the table link from the scene callbacks. The start hands the service a coroutine
 * launcher, subscribes to application state changes and then connects, or heads for the lobby when
 * no table location is known. Updates poll the service, state changes ask for the end-game summary
 * or destroy the controller's object, and the end disconnects. The launcher doubles as the mark of
 * a completed set-up: polling and disconnecting are skipped while it is null.
 */
#include "table/match/MultiplayerTableController.h"

#include "core/models/GamestateConnectionModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/device/IDevice.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "inject/Injector.h"
#include "net/EngineCorutineLauncher.h"
#include "table/match/TableService.h"
#include "table/models/FirstNotificationModel.h"
#include "table/models/TableModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

using core::AppStates;

void MultiplayerTableController::Inject(inject::Injector& injector) {
    FirstNotificationModel = injector.Get<table::FirstNotificationModel>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    GamestateModel = injector.Get<core::PlayerGamestateModel>();
    ConnectionModel = injector.Get<core::GamestateConnectionModel>();
    TableService = injector.Get<table::TableService>();
    TableModel = injector.Get<table::TableModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
    PrepareToShowEndGameSummarySignal = injector.Get<PrepareEndGameSummarySignal>();
    FailReconnectingToTableSignal = injector.Get<core::FailReconnectingToTableSignal>();
    Device = injector.TryGet<engine::IDevice>();
}

void MultiplayerTableController::OnStart() {
    if (!TableService || !AppStateModel) {
        engine::Log::Error("MultiplayerTableController started without its table link");
        return;
    }
    // The service gets a raw pointer while launcher_ keeps the object alive, so launcher_ must
    // last as long as the service uses it. It is created only after the null check, which lets
    // Update and OnEnd use TableService without checking again.
    launcher_ = std::make_shared<net::EngineCorutineLauncher>(GetEngine().Routines(), *this);
    TableService->SetCorutineLauncher(launcher_.get());
    stateChanged_ = AppStateModel->FSM().StateChanged.Subscribe(
        [this](core::AppFSM&, const core::AppStateChangedArgs& args) { OnStateChanged(args); });
    // The subscription comes first, so a state change made inside ConnectToTable already reaches
    // OnStateChanged.
    ConnectToTable();
    if (Device) {
        Device->SetKeepScreenAwake(true);
        keptAwake_ = true;
    }
}

void MultiplayerTableController::ConnectToTable() {
    // A missing location and an empty one are treated alike: there is no table to join.
    const std::string location = TableConnectionModel->Location.value_or("");
    if (location.empty()) {
        // Back to the lobby: going "back" is not a transition of the connecting state.
        auto& fsm = AppStateModel->FSM();
        if (fsm.CanChangeState(core::AppTransitions::GO_TO_LOBBY)) {
            fsm.ChangeState(core::AppTransitions::GO_TO_LOBBY);
        } else {
            engine::Log::Warning("No table to join, and no way to the lobby from here");
        }
        // Not owned by the table: leaving for the lobby ends the table scene.
        auto fail = FailReconnectingToTableSignal;
        // The lambda holds its own pointer to the signal, so the late dispatch does not touch this
        // controller, which may be gone by then.
        GetEngine().Tweens().DelayedCall(kFailSignalDelay, [fail] { fail->Dispatch(); });
        return;
    }
    const auto& social = GamestateModel->PlayerGamestate().PlayerSocialModel();
    // Unset connection values go out as empty strings, and a player without a social model as ID
    // 0.
    TableService->Connect(ConnectionModel->host.value_or(""), ConnectionModel->ports.value_or(""),
                          ConnectionModel->secured, social ? social->ID : 0, location,
                          ConnectionModel->sid().value_or(""), ConnectionModel->group_id);
}

void MultiplayerTableController::Update() {
    if (launcher_) {
        TableService->PollMessages();
    }
}

void MultiplayerTableController::OnStateChanged(const core::AppStateChangedArgs& args) {
    if (args.CurrentState == AppStates::GAME_RESULTS) {
        PrepareToShowEndGameSummarySignal->Dispatch();
    }
    // GAME_RESULTS is not among the states CanBackToLobby accepts, so one change does not both ask
    // for the summary and destroy the object.
    if (CanBackToLobby(args)) {
        GetEngine().GetScene().Destroy(Object());
    }
}

// Tells an abandoned connect from other changes by looking at both ends: CONNECTING_TO_TABLE to
// LOGIN gives true, while a change to LOGIN from another state gives false.
bool MultiplayerTableController::CanBackToLobby(const core::AppStateChangedArgs& args) {
    if (args.PreviousState != AppStates::CONNECTING_TO_TABLE) {
        return false;
    }
    switch (args.CurrentState) {
    case AppStates::LOGIN:
    case AppStates::GAME_SELECT:
    case AppStates::MATCHING_PLAYERS:
    case AppStates::MATCHING_CUP_PLAYERS:
        return true;
    default:
        return false;
    }
}

void MultiplayerTableController::OnEnd() {
    // The screen setting is undone only if this controller made it; a start that returned early
    // leaves the device alone.
    if (keptAwake_ && Device) {
        Device->SetKeepScreenAwake(false);
        keptAwake_ = false;
    }
    if (launcher_) {
        TableService->Disconnect();
        // The disconnect event is handled before the scene goes.
        TableService->PollMessages();
    }
    // The subscription goes last, so state changes caused by the final poll are still handled.
    stateChanged_ = {};
}

}  // namespace baize::table
