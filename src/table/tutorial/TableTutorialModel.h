#pragma once

#include <memory>

#include "common/values/NotifiableValue.h"
#include "table/history/HistoryData.h"

namespace baize::engine {
class TweenManager;
}
namespace baize::inject {
class Injector;
}

namespace baize::table {

class CueModel;
class MoveBallToRailSignal;
class MoveBallToTableSignal;
class PhysicsEngine;
class ResetSignal;
class TableLifetime;

// The running tutorial's table state: which step runs, which ball the lesson waits for, and the
// set-up of the balls.
class ITableTutorialModel {
public:
    virtual ~ITableTutorialModel() = default;
    virtual int TutorialStep() const = 0;
    virtual void SetTutorialStep(int step) = 0;
    virtual int CurrentBallToPot() const = 0;
    virtual void SetCurrentBallToPot(int ball) = 0;
    virtual void Clear() = 0;
    virtual void SetupTable(const HistoryData& data) = 0;
};

class TableTutorialModel : public ITableTutorialModel {
public:
    static constexpr float kRestoreDelay = 0.1f;

    void Inject(inject::Injector& injector);

    std::shared_ptr<table::PhysicsEngine> PhysicsEngine;
    std::shared_ptr<table::CueModel> CueModel;
    std::shared_ptr<table::ResetSignal> ResetSignal;
    std::shared_ptr<table::MoveBallToTableSignal> MoveBallToTableSignal;
    std::shared_ptr<table::MoveBallToRailSignal> MoveBallToRailSignal;
    std::shared_ptr<engine::TweenManager> Tweens;
    std::shared_ptr<TableLifetime> Lifetime;

    // The running step's index; -1 before the first.
    common::NotifiableValue<int> Step{-1};

    int TutorialStep() const override { return Step.Value(); }
    void SetTutorialStep(int step) override { Step.SetValue(step); }
    int CurrentBallToPot() const override { return currentBallToPot; }
    void SetCurrentBallToPot(int ball) override { currentBallToPot = ball; }
    void Clear() override { currentBallToPot = -1; }
    // The set-up's layout at once; the reset and its aim 0.1 s later, while the table lives.
    void SetupTable(const HistoryData& data) override;

private:
    int currentBallToPot = -1;
};

}  // namespace baize::table
