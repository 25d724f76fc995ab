/*
 * Records practice shots as history steps and lets the player step through or replay them. OnShoot
 * adds a step with the cue values, and AfterSettle fills in its ball layout once the balls have
 * stopped. Undo and forward restore a step through UpdateTableState, while OnPlay strikes a
 * recorded shot again. isPlay tells a replay from a new shot, and the lifetime in pooled_ owns the
 * delayed calls and tweens, so Stop can cancel them together.
 */
#include "table/history/PracticeHistoryController.h"

#include "core/models/TableConnectionModel.h"
#include "engine/loop/Engine.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Selectable.h"
#include "inject/Injector.h"
#include "table/commands/MakeShootCommand.h"
#include "table/history/PracticeHistoryButton.h"
#include "table/models/CueModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/StrengthMetterModel.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

namespace {

constexpr int kCueBall = 0;

}  // namespace

void PracticeHistoryController::Inject(inject::Injector& injector) {
    PhysicsEngine = injector.Get<table::PhysicsEngine>();
    CueModel = injector.Get<table::CueModel>();
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    StrengthMetterModel = injector.Get<table::StrengthMetterModel>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    ShootSignal = injector.Get<table::ShootSignal>();
    AfterShootSignal = injector.Get<table::AfterShootSignal>();
    SimulationStopSignal = injector.Get<table::SimulationStopSignal>();
    BallMoveStopSignal = injector.Get<table::BallMoveStopSignal>();
    ReturnBallToTableSignal = injector.Get<table::ReturnBallToTableSignal>();
    ResetSignal = injector.Get<table::ResetSignal>();
    MoveBallToTableSignal = injector.Get<table::MoveBallToTableSignal>();
    MoveBallToRailSignal = injector.Get<table::MoveBallToRailSignal>();
}

void PracticeHistoryController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(resetButton);
    map.Remap(undoButton);
    map.Remap(playButton);
    map.Remap(forwardButton);
}

void PracticeHistoryController::StartAfterPool() {
    // Clears an earlier run first, so a second start cannot leave handlers subscribed twice or old
    // delayed calls pending.
    Stop();
    *pooled_ = std::make_shared<engine::Lifetime>();
    model = PracticeHistoryModel();
    isPlay = false;
    // Pairs each button with its handler so one loop can connect them; a missing button is
    // skipped.
    const std::pair<engine::Ref<PracticeHistoryButton>*, void (PracticeHistoryController::*)()>
        clicks[] = {{&resetButton, &PracticeHistoryController::OnReset},
                    {&undoButton, &PracticeHistoryController::OnUndo},
                    {&playButton, &PracticeHistoryController::OnPlay},
                    {&forwardButton, &PracticeHistoryController::OnForward}};
    for (const auto& [ref, call] : clicks) {
        if (auto* history = ref->Get()) {
            if (auto* button = history->button.Get()) {
                *handlers_ += button->AddOnClick([this, c = call] { (this->*c)(); });
            }
        }
    }
    if (ShootSignal) {
        *handlers_ +=
            ShootSignal->AddListener([this](const std::optional<std::string>&) { OnShoot(); });
    }
    if (SimulationStopSignal) {
        *handlers_ += SimulationStopSignal->AddListener([this] { OnSimulationStop(); });
    }
    // Placing a ball by hand or returning one to the table is not a shot, so both rewrite the
    // layout of the current step and add none.
    if (BallMoveStopSignal) {
        *handlers_ += BallMoveStopSignal->AddListener(
            [this](const engine::Ref<BallController>&) { StorePositionsAndDropUndone(); });
    }
    if (ReturnBallToTableSignal) {
        *handlers_ +=
            ReturnBallToTableSignal->AddListener([this] { StorePositionsAndDropUndone(); });
    }
    if (StrengthMetterModel) {
        *handlers_ += StrengthMetterModel->IsUsed.ValueChanged.Subscribe([this] {
            // The buttons are off while the strength meter is in use, so the history cannot change
            // under a shot being prepared.
            if (StrengthMetterModel->IsUsed.Value()) {
                SetAll(false);
            } else {
                UpdateButtons();
            }
        });
    }
    UpdateButtons();
    // The starting state becomes the first step, so undoing the first shot has something to go
    // back to.
    HistoryData first;
    if (CueModel) {
        first.Alpha = CueModel->Alpha();
        first.Angle = CueModel->Angle();
        first.HitX = CueModel->HitX.Value();
        first.HitY = CueModel->HitY.Value();
        first.DesiredX = CueModel->DesiredX.Value();
        first.DesiredY = CueModel->DesiredY.Value();
        first.Force = CueModel->Force.Value();
    }
    if (PhysicsEngine) {
        first.tableDescription = PhysicsEngine->GetBallPositions().value_or("");
    }
    model.AddStep(std::move(first));
}

void PracticeHistoryController::Stop() {
    if (*pooled_) {
        // The watch comes from the lifetime, so the owned tweens are killed before it is ended and
        // released. With pooled_ empty, a further Stop, such as OnEnd after OnReturnToPool, only
        // clears the handlers.
        GetEngine().Tweens().KillByOwner((*pooled_)->Watch());
        (*pooled_)->End();
        pooled_->reset();
    }
    handlers_->Clear();
}

void PracticeHistoryController::OnReturnToPool() {
    Stop();
}

void PracticeHistoryController::OnEnd() {
    Stop();
}

void PracticeHistoryController::Later(float delay, void (PracticeHistoryController::*call)()) {
    // The delayed call holds a plain this pointer, so nothing is scheduled without a lifetime that
    // can cancel it.
    if (!*pooled_) {
        return;
    }
    GetEngine()
        .Tweens()
        .DelayedCall(delay, [this, call] { (this->*call)(); })
        .SetOwner((*pooled_)->Watch());
}

void PracticeHistoryController::OnShoot() {
    // A replayed shot is in the history already and must not be recorded again.
    if (isPlay || !CueModel) {
        return;
    }
    SetAll(false);
    // A new shot replaces whatever was undone. After three shots and two undos, the two undone
    // steps go and the new shot becomes the second.
    model.RemoveHistoryFromStep();
    HistoryData step;
    step.Alpha = CueModel->Alpha();
    step.Angle = CueModel->Angle();
    step.HitX = CueModel->HitX.Value();
    step.HitY = CueModel->HitY.Value();
    step.DesiredX = CueModel->DesiredX.Value();
    step.DesiredY = CueModel->DesiredY.Value();
    step.Force = CueModel->Force.Value();
    // The step goes in without a layout; StorePositions supplies it after the balls have settled.
    model.AddStep(std::move(step));
}

void PracticeHistoryController::OnSimulationStop() {
    Later(kSettleDelay, &PracticeHistoryController::AfterSettle);
}

void PracticeHistoryController::AfterSettle() {
    // After a replay the recorded layout is put back, so the table ends exactly as stored and not
    // merely as simulated this time. After a normal shot the layout is new and gets stored.
    if (isPlay) {
        if (const HistoryData* current = model.GetActuall()) {
            UpdateTableState(*current);
        }
    } else {
        StorePositions();
    }
    UpdateButtons();
    // Cleared last, because the branch above needs it to know which kind of shot has ended.
    isPlay = false;
}

void PracticeHistoryController::StorePositions() {
    // Writes to the newest step, not the one shown, so undone steps must be removed before this is
    // called.
    HistoryData* last = model.GetLast();
    if (!last || !PhysicsEngine) {
        return;
    }
    last->tableDescription = PhysicsEngine->GetBallPositions().value_or("");
    // Writing the text straight back makes the live table start from the same values that a later
    // restore of this step will use.
    PhysicsEngine->SetBallPositions(last->tableDescription);
}

void PracticeHistoryController::StorePositionsAndDropUndone() {
    // Undone steps go first, so the placement lands in the step now shown rather than in one
    // about to be dropped.
    model.RemoveHistoryFromStep();
    StorePositions();
    UpdateButtons();
}

void PracticeHistoryController::UpdateTableState(const HistoryData& step) {
    if (PhysicsEngine) {
        // Applied first so that IsUnderTable below answers for the restored step and not for the
        // table as it was.
        PhysicsEngine->SetBallPositions(step.tableDescription);
        // A copy, so signal handlers may change the engine's list without disturbing the loops.
        const auto balls = PhysicsEngine->Balls;
        for (const auto& ball : balls) {
            if (ball && !ball->IsUnderTable() && MoveBallToTableSignal) {
                MoveBallToTableSignal->Dispatch(ball);
            }
        }
        // Balls under the table go to the rail only after those in play have been sent to the
        // table.
        for (const auto& ball : balls) {
            if (ball && ball->IsUnderTable() && MoveBallToRailSignal) {
                MoveBallToRailSignal->Dispatch(ball);
            }
        }
        // Applied a second time because the signal handlers may have moved balls; the recorded
        // layout has the last word.
        PhysicsEngine->SetBallPositions(step.tableDescription);
    }
    if (*pooled_) {
        // Copied by value, since the step belongs to the caller and may be gone when the delay
        // ends.
        const double alpha = step.Alpha;
        GetEngine()
            .Tweens()
            .DelayedCall(kRestoreDelay,
                         [this, alpha] {
                             if (ResetSignal) {
                                 ResetSignal->Dispatch();
                             }
                             if (CueModel) {
                                 // Set after the reset signal, so its listeners cannot overwrite
                                 // the restored aim.
                                 CueModel->SetAlpha(alpha);
                             }
                         })
            .SetOwner((*pooled_)->Watch());
    }
    UpdateButtons();
}

void PracticeHistoryController::OnUndo() {
    if (auto step = model.UndoMove()) {
        UpdateTableState(*step);
        // Must follow UpdateTableState, which ends by enabling buttons. They stay off until the
        // delayed update, so a second click cannot start another restore too early.
        SetAll(false);
        Later(kSettleDelay, &PracticeHistoryController::UpdateButtons);
    }
}

void PracticeHistoryController::OnForward() {
    if (auto step = model.ForwardMove()) {
        UpdateTableState(*step);
        // Same order as in OnUndo, for the same reason.
        SetAll(false);
        Later(kSettleDelay, &PracticeHistoryController::UpdateButtons);
    }
}

void PracticeHistoryController::OnReset() {
    if (!PhysicsEngine) {
        return;
    }
    // Pocketed balls are sent back too: unlike UpdateTableState, this loop does not look at
    // IsUnderTable.
    if (MoveBallToTableSignal) {
        const auto balls = PhysicsEngine->Balls;
        for (const auto& ball : balls) {
            if (ball) {
                MoveBallToTableSignal->Dispatch(ball);
            }
        }
    }
    // Without a connection model the default game type is used.
    PhysicsEngine->Reset(TableConnectionModel ? TableConnectionModel->GameType
                                              : core::RealGameTypes{});
    PhysicsEngine->SimulateStep(1);
    model.Reset();
    if (ResetSignal) {
        ResetSignal->Dispatch();
    }
    UpdateButtons();
}

void PracticeHistoryController::OnPlay() {
    if (!*pooled_ || !CueModel) {
        return;
    }
    auto& tweens = GetEngine().Tweens();
    // Drops calls still waiting from an earlier restore. Left alone, they could reset the cue or
    // enable the buttons in the middle of the replay.
    tweens.KillByOwner((*pooled_)->Watch());
    const auto next = model.OnPlay();
    if (!next) {
        return;
    }
    const HistoryData data = *next;
    const engine::LifetimeWatch owner = (*pooled_)->Watch();
    CueModel->SetAlpha(data.Alpha);
    std::weak_ptr<table::CueModel> cue = CueModel;
    // The tweens hold the cue model weakly: once it is gone, reads give 0 and writes do nothing.
    auto force = [cue] { return cue.expired() ? 0.0 : cue.lock()->Force.Value(); };
    auto setForce = [cue](double value) {
        if (auto c = cue.lock()) {
            c->Force.SetValue(value);
        }
    };
    // Two tweens act out the stroke on the Force value: the first draws it from its current value
    // to the recorded one, the second brings it back to 0. Each has its own start delay, and both
    // ignore the time scale.
    tweens.To<double>(force, setForce, data.Force, kPullBackTime)
        .SetDelay(kPullBackStart)
        .SetIgnoreTimeScale(true)
        .SetOwner(owner);
    tweens.To<double>(force, setForce, 0.0, kPullBackTime)
        .SetDelay(kReturnStart)
        .SetIgnoreTimeScale(true)
        .SetOwner(owner);
    SetAll(false);
    // Makes AfterSettle restore the recorded layout when this shot comes to rest, and keeps
    // OnShoot from adding a step.
    isPlay = true;
    if (InputEnabledModel) {
        InputEnabledModel->SetIsEnabled(false);
    }
    tweens
        .DelayedCall(kStrikeDelay,
                     [this, data] {
                         if (!PhysicsEngine) {
                             return;
                         }
                         // The recorded alpha and both hit offsets change sign for the physics,
                         // while the angle does not. Force goes in twice: once combined with the
                         // hit offsets by StrikeForce, and once as recorded.
                         PhysicsEngine->Strike(
                             -data.Alpha, data.Angle, -data.HitX, -data.HitY,
                             MakeShootCommand::StrikeForce(data.Force, data.HitX, data.HitY),
                             data.Force, kCueBall, 0, 0);
                         // The replay strikes the physics directly and does not dispatch
                         // ShootSignal, so listeners learn of the shot from here.
                         if (AfterShootSignal) {
                             AfterShootSignal->Dispatch();
                         }
                     })
        .SetOwner(owner);
}

void PracticeHistoryController::SetAll(bool interactable) {
    for (auto* ref : {&resetButton, &undoButton, &playButton, &forwardButton}) {
        if (auto* button = ref->Get()) {
            button->SetInteractable(interactable);
        }
    }
}

void PracticeHistoryController::UpdateButtons() {
    // The meter outranks the history: delayed updates may arrive while it is in use and must not
    // enable anything.
    if (StrengthMetterModel && StrengthMetterModel->IsUsed.Value()) {
        SetAll(false);
        return;
    }
    const std::pair<engine::Ref<PracticeHistoryButton>*, bool> states[] = {
        {&resetButton, model.CanReset()},
        {&undoButton, model.CanUndo()},
        {&playButton, model.CanPlay()},
        {&forwardButton, model.CanForward()}};
    for (const auto& [ref, on] : states) {
        if (auto* button = ref->Get()) {
            button->SetInteractable(on);
        }
    }
}

}  // namespace baize::table
