/*
 * Responds to a lost table or cup connection, depending on whether the player service connection
 * is ready. The table command first blocks input, then, if that connection is ready, heads for the
 * lobby and chooses one of two notices by the Reconnect flag. The cup command shows the dialog
 * without touching input or the app state.
 */
#include "table/leave/ConnectionIssueCommands.h"

#include "core/models/LogicConnectionStatusModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "shell/components/GuardedTransition.h"
#include "table/models/InputEnabledModel.h"

namespace baize::table {

namespace {

// Any status other than ready counts as not ready, including one that is still on its way to being
// connected.
bool GamestateReady(const core::LogicConnectionStatusModel& statuses) {
    return statuses.PlayerServiceConnectionStatus ==
           net::SimpleConnectionStatuses::CONNECTION_STATUS_READY;
}

}  // namespace

void TableConnectionIssueCommand::Inject(inject::Injector& injector) {
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    LogicConnectionStatusModel = injector.Get<core::LogicConnectionStatusModel>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
    FailReconnectingToTableSignal = injector.Get<core::FailReconnectingToTableSignal>();
    ShowLostConnectionWindowSignal = injector.Get<core::ShowLostConnectionWindowSignal>();
    Tweens = injector.Get<engine::TweenManager>();
}

void TableConnectionIssueCommand::Execute() {
    // The model's own flag: a window closing under a stacked one must not unblock the table.
    InputEnabledModel->IsOverlayWindowOpened.SetValue(true);
    if (GamestateReady(*LogicConnectionStatusModel)) {
        // The result is not looked at, so the notice below follows whether or not the state change
        // was accepted.
        shell::TryChangeState(*AppStateModel, core::AppTransitions::GO_TO_LOBBY);
        if (TableConnectionModel->Reconnect) {
            // Not owned by the table: going to the lobby ends it. Holds only the root's signal.
            auto fail = FailReconnectingToTableSignal;
            // The failed rejoin is announced 0.5 s after the lobby transition is requested, unlike
            // the dialog in the other branch, which is dispatched at once.
            Tweens->DelayedCall(kFailReconnectingDelay, [fail] { fail->Dispatch(); });
        } else {
            ShowLostConnectionWindowSignal->Dispatch();
        }
    }
    // Cleared last because the branch above reads it, and cleared on both paths so that a later
    // loss is not mistaken for a failed rejoin.
    TableConnectionModel->Reconnect = false;
}

void CupConnectionIssueCommand::Inject(inject::Injector& injector) {
    LogicConnectionStatusModel = injector.Get<core::LogicConnectionStatusModel>();
    ShowLostConnectionWindowSignal = injector.Get<core::ShowLostConnectionWindowSignal>();
}

void CupConnectionIssueCommand::Execute() {
    if (GamestateReady(*LogicConnectionStatusModel)) {
        ShowLostConnectionWindowSignal->Dispatch();
    }
}

}  // namespace baize::table
