/*
 * Turns the cue model's angles, hit point and force into one engine strike and passes the result
 * on through the shoot signal.
 */
#include "table/commands/MakeShootCommand.h"

#include <cmath>

#include "inject/Injector.h"
#include "table/models/CueModel.h"
#include "table/models/StateInTable.h"
#include "table/models/TableModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

namespace {

constexpr int kCueBall = 0;

}  // namespace

void MakeShootCommand::Inject(inject::Injector& injector) {
    CueModel = injector.Get<table::CueModel>();
    TableModel = injector.Get<table::TableModel>();
    ShootSignal = injector.Get<table::ShootSignal>();
    PhysicsEngine = injector.Get<table::PhysicsEngine>();
    StateInTable = injector.Get<table::StateInTable>();
}

// A centre hit keeps the full force; an offset of (0.6, 0) leaves sqrt(1 - 0.36) = 0.8 of it. The
// squares of the offsets must not add up to more than 1, or the root is NaN.
double MakeShootCommand::StrikeForce(double force, double hitX, double hitY) {
    const float s = static_cast<float>(std::sqrt(1.0 - hitX * hitX - hitY * hitY));
    return force * static_cast<double>(s);
}

void MakeShootCommand::Execute() {
    const double hitX = CueModel->HitX.Value();
    const double hitY = CueModel->HitY.Value();
    const double force = CueModel->Force.Value();
    auto strike = PhysicsEngine->Strike(-CueModel->Alpha(), CueModel->Angle(), -hitX, -hitY,
                                        StrikeForce(force, hitX, hitY), force, kCueBall,
                                        TableModel->GameId, TableModel->GameMoveId);
    // Set before the dispatch, so that a listener run by it already finds the table in the cue
    // animation.
    StateInTable->TableState = TableStates::CueAnimation;
    ShootSignal->Dispatch(std::move(strike));
}

}  // namespace baize::table
