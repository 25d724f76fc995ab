/*
 * Joins the history buttons and the table's signals to a PracticeHistoryModel held by value. The
 * model decides which step is current and which moves are possible, while this class turns a
 * returned step into a table state and times the replayed stroke with the constants below. Signal
 * connections sit in handlers_ and delayed work hangs on pooled_; a clone starts without either.
 */
#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/Lifetime.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "table/history/PracticeHistoryModel.h"

namespace baize::core {
class TableConnectionModel;
}

namespace baize::table {

class AfterShootSignal;
class BallMoveStopSignal;
class CueModel;
class InputEnabledModel;
class MoveBallToRailSignal;
class MoveBallToTableSignal;
class PhysicsEngine;
class PracticeHistoryButton;
class ResetSignal;
class ReturnBallToTableSignal;
class ShootSignal;
class SimulationStopSignal;
class StrengthMetterModel;

// The practice table's shot history behind the reset, undo, replay and forward buttons. Every
// shot stores a step; undo and forward restore stored layouts, replay strikes a stored shot again
// and then shows its stored result, reset returns to the start layout.
class PracticeHistoryController
    : public engine::Cloneable<PracticeHistoryController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    static constexpr float kSettleDelay = 0.5f;
    static constexpr float kRestoreDelay = 0.1f;
    // The replay times depend on each other: kPullBackStart plus kPullBackTime is 0.15 + 0.15 =
    // 0.3, exactly kReturnStart, and kStrikeDelay comes 0.15 after that. Change one and the others
    // have to be checked, or the phases overlap or leave a gap.
    static constexpr float kPullBackStart = 0.15f;
    static constexpr float kPullBackTime = 0.15f;
    static constexpr float kReturnStart = 0.3f;
    static constexpr float kStrikeDelay = 0.45f;

    PracticeHistoryController() = default;
    // Copies the button references alone. The injected pointers start null, the history empty and
    // isPlay false, so a clone needs its own injection and shares no steps with its source.
    PracticeHistoryController(const PracticeHistoryController& other)
        : Cloneable(other),
          resetButton(other.resetButton),
          undoButton(other.undoButton),
          playButton(other.playButton),
          forwardButton(other.forwardButton) {}

    // The types are written with their namespace because each member has the same name as its
    // class and hides it inside this scope.
    std::shared_ptr<table::PhysicsEngine> PhysicsEngine;
    std::shared_ptr<table::CueModel> CueModel;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<table::StrengthMetterModel> StrengthMetterModel;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<table::ShootSignal> ShootSignal;
    std::shared_ptr<table::AfterShootSignal> AfterShootSignal;
    std::shared_ptr<table::SimulationStopSignal> SimulationStopSignal;
    std::shared_ptr<table::BallMoveStopSignal> BallMoveStopSignal;
    std::shared_ptr<table::ReturnBallToTableSignal> ReturnBallToTableSignal;
    std::shared_ptr<table::ResetSignal> ResetSignal;
    std::shared_ptr<table::MoveBallToTableSignal> MoveBallToTableSignal;
    std::shared_ptr<table::MoveBallToRailSignal> MoveBallToRailSignal;

    engine::Ref<PracticeHistoryButton> resetButton;
    engine::Ref<PracticeHistoryButton> undoButton;
    engine::Ref<PracticeHistoryButton> playButton;
    engine::Ref<PracticeHistoryButton> forwardButton;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override;
    void OnReturnToPool() override;

    // Read-only, so callers can inspect the steps but cannot shift undoStep without the table
    // being laid out to match.
    const PracticeHistoryModel& Model() const { return model; }
    bool IsPlay() const { return isPlay; }

    void OnReset();
    void OnUndo();
    void OnPlay();
    void OnForward();

protected:
    void OnEnd() override;

private:
    void OnShoot();
    void OnSimulationStop();
    void AfterSettle();
    void StorePositionsAndDropUndone();
    void StorePositions();
    void UpdateTableState(const HistoryData& step);
    void UpdateButtons();
    void SetAll(bool interactable);
    // The callback takes no arguments, so whatever a delayed call needs must still be in members
    // such as model and isPlay when it runs.
    void Later(float delay, void (PracticeHistoryController::*call)());
    void Stop();

    PracticeHistoryModel model;
    bool isPlay = false;
    engine::NotCloned<engine::ConnectionSet> handlers_;
    // Ends this pool stay's delayed calls and tweens.
    engine::NotCloned<std::shared_ptr<engine::Lifetime>> pooled_;
};

}  // namespace baize::table
