/*
 * Turns one server status into model values, notices and prompts. Execute ignores a missing
 * payload and a status that arrives during simulation. Otherwise it writes the table model first,
 * because the pocket, strength and drag steps ask that model whose turn it is. The notification
 * step runs last and reads the pocket flag written just before. Any decision prompt depends on the
 * game type taken from the app state.
 */
#include "table/match/HandleLogicStatusCommand.h"

#include "core/models/PlayerGamestateModel.h"
#include "core/state/AppStateModel.h"
#include "inject/Injector.h"
#include "table/models/DragModel.h"
#include "table/models/PocketDeclarationModel.h"
#include "table/models/StateInTable.h"
#include "table/models/StrengthMetterModel.h"
#include "table/models/TableModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void HandleLogicStatusCommand::Inject(inject::Injector& injector) {
    StateInTable = injector.Get<table::StateInTable>();
    TableModel = injector.Get<table::TableModel>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    PocketDeclarationModel = injector.Get<table::PocketDeclarationModel>();
    StrengthMetterModel = injector.Get<table::StrengthMetterModel>();
    DragModel = injector.Get<table::DragModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
    NotificationSignal = injector.Get<table::NotificationSignal>();
    BlackBallPickColorSignal = injector.Get<table::BlackBallPickColorSignal>();
    PushoutSignal = injector.Get<table::PushoutSignal>();
    AfterPushoutSignal = injector.Get<table::AfterPushoutSignal>();
    SnookerFaulSignal = injector.Get<table::SnookerFaulSignal>();
}

// With no current game this gives Undefined, which matches no case in the prompt switch and so
// raises no game-specific prompt.
core::GameTypes HandleLogicStatusCommand::Family() const {
    return AppStateModel->CurrentGame().value_or(core::GameTypes::Undefined);
}

// The tests run from the strongest rule to the weakest, and the first match wins. For example,
// outside nine-ball, SelectBall gives 0 even when NominatedBall is 4.
int HandleLogicStatusCommand::TargetedBall(core::GameTypes family,
                                           const LogicStatusSignalData& data, bool freeBall,
                                           bool myTurn, int lastSelectedBall) {
    if (family == core::GameTypes::Billiard9) {
        return data.PushOut ? -1 : data.SelectedBallId;
    }
    if (data.SelectBall) {
        return 0;
    }
    // Any negative nomination is folded to -1, the value for no target: -3 gives -1, while 0 and 5
    // pass unchanged.
    if (!data.PlayColorBall) {
        return data.NominatedBall < 0 ? -1 : data.NominatedBall;
    }
    // With PlayColorBall set, LowerBall 3 gives 3 unless the last move was a ball selection. A
    // LowerBall of 0 or 7 is outside the range and falls through to the tests below.
    if (data.LowerBall >= 1 && data.LowerBall <= 6 && !data.LastMoveWasSelectBall) {
        return data.LowerBall;
    }
    // After a selection with a free ball, the local player's own remembered choice is used on
    // their turn, and the nomination in the status on the opponent's.
    if (data.LastMoveWasSelectBall && freeBall) {
        return myTurn ? lastSelectedBall : data.NominatedBall;
    }
    return data.SelectedBallId;
}

void HandleLogicStatusCommand::Execute() {
    if (!LogicStatusData) {
        return;
    }
    // The balls still run: the verdict is for a layout not reached yet.
    if (StateInTable->TableState == TableStates::Simulation) {
        return;
    }
    UpdateTableModel();
    updatePocketDeclarationModel();
    updateStrengthMetterModel();
    updateDragModel();
    prepareNotification();
}

void HandleLogicStatusCommand::UpdateTableModel() {
    const auto& d = *LogicStatusData;
    // The status lists values by side 0 and 1, while the model stores them as own and opponent's.
    // With PlayerSide 1, Player1Points becomes UserPoints and Player0Points becomes
    // OpponentPoints; any other side value is treated as 0.
    const bool side1 = TableModel->PlayerSide == 1;
    auto& t = *TableModel;
    t.GameId = d.GameId;
    t.GameMoveId = d.GameMoveId;
    t.SetPlayerBalls(side1 ? d.PlayerBalls1 : d.PlayerBalls0);
    t.SetOpponentBalls(side1 ? d.PlayerBalls0 : d.PlayerBalls1);
    t.Pushout = d.PushOut;
    t.BallsThatCanBeNominated = d.CanNominateBallBitMask;
    t.FreeBall = d.FreeBall;
    t.SelectBall.SetValue(d.SelectBall);
    t.LowerBall = d.LowerBall;
    t.UserPointsBreak = side1 ? d.Player1PointsBreak : d.Player0PointsBreak;
    t.OpponentPointsBreak = side1 ? d.Player0PointsBreak : d.Player1PointsBreak;
    t.UserPoints.SetValue(side1 ? d.Player1Points : d.Player0Points);
    t.OpponentPoints.SetValue(side1 ? d.Player0Points : d.Player1Points);
    t.BallsThatAreTouching = d.TouchingBallMap;
    // Set last because it reads FreeBall back from the model; LastSelectedBall is not part of this
    // update and keeps its earlier value.
    t.TargetedBall.SetValue(
        TargetedBall(Family(), d, t.FreeBall, t.IsMyTurn(), t.LastSelectedBall));
}

void HandleLogicStatusCommand::updatePocketDeclarationModel() {
    PocketDeclarationModel->SelectHole.SetValue(LogicStatusData->SelectHole == 1 &&
                                                TableModel->IsMyTurn());
    PocketDeclarationModel->SelectedHoleID.SetValue(LogicStatusData->SelectedHoleId);
}

void HandleLogicStatusCommand::updateStrengthMetterModel() {
    const auto& d = *LogicStatusData;
    // The player must answer before shooting.
    const bool mustAnswer = d.SelectBall || d.SelectHole == 1 || d.Question || d.CanPushOut;
    // A pending answer blocks the meter on the local player's turn alone: with CanPushOut set,
    // IsActive is false on their turn and true on the opponent's.
    StrengthMetterModel->IsActive.SetValue(!(TableModel->IsMyTurn() && mustAnswer));
}

void HandleLogicStatusCommand::updateDragModel() {
    const bool inHand = LogicStatusData->IsWhiteInHand && TableModel->IsMyTurn();
    // Any drag in progress ends before the new permission is published, even if the white is still
    // in hand.
    DragModel->IsBallBeingDragged.SetValue(false);
    DragModel->CanDrag.SetValue(inHand);
    DragModel->DisplayIndicator.SetValue(inHand);
}

void HandleLogicStatusCommand::prepareNotification() {
    const auto& d = *LogicStatusData;
    const auto event = static_cast<NotificationTypes>(d.EventID);
    const bool myTurn = TableModel->IsMyTurn();
    const bool selectHole = PocketDeclarationModel->SelectHole.Value();
    // When the local player must choose a pocket, the event's own notice is held back and the
    // pocket call below takes its place, so one notice is raised, not two.
    if (!(myTurn && selectHole)) {
        NotificationSignal->Dispatch(event, d.EventSide, d.IsWhiteInHand);
    }
    if (!myTurn) {
        return;
    }
    if (selectHole) {
        NotificationSignal->Dispatch(NotificationTypes::B_CALL_POCKET, d.EventSide, false);
    }
    // From here on it is the local player's turn, so the opponent's client state never opens these
    // prompts here.
    switch (Family()) {
    case core::GameTypes::Snooker:
        if (d.Question && AppStateModel->FSM().CurrentState() != core::AppStates::GAME_RESULTS) {
            SnookerFaulSignal->Dispatch(
                std::make_shared<const SnookerFaulSignalData>(
                    SnookerFaulSignalData{d.RepeatShortLocked, d.FreeBall, d.EventID}),
                d.EventSide);
        }
        break;
    case core::GameTypes::Billiard9:
        if (d.CanPushOut) {
            // The offer to push out is tested first, so a status that also carries the
            // after-pushout question raises just the offer.
            PushoutSignal->Dispatch();
        } else if (event == NotificationTypes::B9_EVENT_AFTER_PUSHOUT && d.Question) {
            AfterPushoutSignal->Dispatch();
        }
        break;
    case core::GameTypes::Billiard8UK:
        if (d.SelectBall) {
            BlackBallPickColorSignal->Dispatch();
        }
        break;
    default:
        break;
    }
}

}  // namespace baize::table
