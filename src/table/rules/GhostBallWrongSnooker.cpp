/*
 * Compares a ball number with the table model's current target, whose sign selects the rule:
 * negative accepts 7 and up, zero accepts 6 and below, positive accepts that number alone.
 */
#include "table/rules/GhostBallWrongSnooker.h"

#include "inject/Injector.h"
#include "table/models/TableModel.h"

namespace baize::table {

namespace {

constexpr int kFirstRed = 7;
constexpr int kLastColour = 6;

}  // namespace

void GhostBallWrongSnooker::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
}

bool GhostBallWrongSnooker::IsMoveValid(int ballId) {
    const int targeted = TableModel->TargetedBall.Value();
    if (ballId >= kFirstRed && targeted < 0) {
        return true;
    }
    if (ballId <= kLastColour && targeted == 0) {
        return true;
    }
    if (ballId == targeted) {
        // With target 4, ball 4 passes, except when FreeBall is set and LowerBall is also 4.
        return !(TableModel->FreeBall && ballId == TableModel->LowerBall);
    }
    return false;
}

}  // namespace baize::table
