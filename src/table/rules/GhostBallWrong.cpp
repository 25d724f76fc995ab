/*
 * Checks a ball number against the group of the side to move, using the player's group on the
 * player's turn and the opponent's otherwise, read from the table model at each call.
 */
#include "table/rules/GhostBallWrong.h"

#include "core/models/PlayerGamestateModel.h"
#include "inject/Injector.h"
#include "table/models/TableModel.h"

namespace baize::table {

namespace {

constexpr int kBlack = 8;

}  // namespace

void GhostBallWrong::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
}

bool GhostBallWrong::IsMoveValid(int ballId) {
    const EBallType group =
        TableModel->IsMyTurn() ? TableModel->PlayerBalls() : TableModel->OpponentBalls();
    // While the group is white or unknown, only the 8 is refused. With full balls 1 to 7 pass and
    // the 8 does not; it passes once the group itself reads black.
    switch (group) {
    case EBallType::BALL_TYPE_WHITE:
    case EBallType::BALL_TYPE_UNKNOWN:
        return ballId != kBlack;
    case EBallType::BALL_TYPE_FULL:
        return ballId >= 1 && ballId <= 7;
    case EBallType::BALL_TYPE_BLACK:
        return ballId == kBlack;
    case EBallType::BALL_TYPE_HALF:
        return ballId >= 9 && ballId <= 15;
    default:
        return true;
    }
}

}  // namespace baize::table
