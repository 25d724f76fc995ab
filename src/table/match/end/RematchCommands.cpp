/*
 * Carries a rematch from the request to the next game. One command sends the request, another
 * turns the server's status text into a signal, and a third leaves the results once the rematch is
 * agreed.
 */
#include "table/match/end/RematchCommands.h"

#include "core/services/IRematchService.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "shell/components/GuardedTransition.h"
#include "table/models/TableModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void TryRematchCommand::Inject(inject::Injector& injector) {
    RematchService = injector.Get<core::IRematchService>();
}

void TryRematchCommand::Execute() {
    RematchService->Rematch();
}

void CheckRematchStatusCommand::Inject(inject::Injector& injector) {
    OpponentLeftTableSignal = injector.Get<table::OpponentLeftTableSignal>();
    OpponentRequestedRematchSignal = injector.Get<table::OpponentRequestedRematchSignal>();
    RematchSuccededSignal = injector.Get<table::RematchSuccededSignal>();
}

void CheckRematchStatusCommand::Execute() {
    // The texts are compared exactly, so "success" in lower case would match none of them and only
    // be logged.
    if (Status == kOpponentLeft) {
        OpponentLeftTableSignal->Dispatch();
    } else if (Status == kOpponentWants) {
        OpponentRequestedRematchSignal->Dispatch();
    } else if (Status == kSuccess) {
        RematchSuccededSignal->Dispatch();
    } else {
        engine::Log::Info("Rematch: status not known, ignored: ", Status);
    }
}

void OnRematchSuccessCommand::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    CloseAllWindowsSignal = injector.Get<core::CloseAllWindowsSignal>();
    TableModel = injector.Get<table::TableModel>();
}

void OnRematchSuccessCommand::Execute() {
    // Outside the results the success changes nothing: no window is closed and no transition is
    // tried.
    if (AppStateModel->FSM().CurrentState() != core::AppStates::GAME_RESULTS) {
        return;
    }
    CloseAllWindowsSignal->Dispatch();
    // Cleared before the transition, so that whatever reacts to PLAY_AGAIN already finds the match
    // between no games.
    TableModel->IsBetweenGames.SetValue(false);
    shell::TryChangeState(*AppStateModel, core::AppTransitions::PLAY_AGAIN);
}

}  // namespace baize::table
