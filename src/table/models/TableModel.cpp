/*
 * Holds the local player's view of one table and answers questions about it. The group setters
 * store a changed value and then dispatch the matching signal, while the ball queries test bits of
 * the nomination and touching masks. Before Inject the setters still store but announce nothing,
 * and IsMyTurn is false.
 */
#include "table/models/TableModel.h"

#include <cstdint>

#include "core/models/PlayerGamestateModel.h"
#include "inject/Injector.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void TableModel::Inject(inject::Injector& injector) {
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    PlayerBallUpdated = injector.Get<PlayerBallUpdatedSignal>();
    OpponentBallUpdate = injector.Get<OpponentBallUpdateSignal>();
}

bool TableModel::IsMyTurn() const {
    if (!PlayerGamestateModel) {
        return false;
    }
    const auto& social = PlayerGamestateModel->PlayerGamestate().PlayerSocialModel();
    return social && social->ID == PlayerTurnID.Value();
}

void TableModel::SetPlayerBalls(EBallType value) {
    if (value == playerBalls) {
        return;
    }
    playerBalls = value;
    if (PlayerBallUpdated) {
        PlayerBallUpdated->Dispatch();
    }
}

void TableModel::SetOpponentBalls(EBallType value) {
    if (value == opponentBalls) {
        return;
    }
    opponentBalls = value;
    if (OpponentBallUpdate) {
        OpponentBallUpdate->Dispatch();
    }
}

void TableModel::StartGame() {
    // Going through the setters means that a group which is already unassigned raises no signal.
    SetOpponentBalls(EBallType::BALL_TYPE_WHITE);
    SetPlayerBalls(EBallType::BALL_TYPE_WHITE);
    PlayerSide = 0;
}

bool TableModel::MaskHasBall(int mask, int ballID) {
    if (ballID < 0 || ballID > 31) {
        return false;
    }
    // Mask 10 has bits 1 and 3 set, so ball 3 gives true and ball 2 false. The unsigned types keep
    // the shift for id 31 well defined.
    return (static_cast<std::uint32_t>(mask) & (std::uint32_t{1} << ballID)) != 0;
}

bool TableModel::CanBallBeNominated(int ballID) const {
    return MaskHasBall(BallsThatCanBeNominated, ballID);
}

bool TableModel::IsBallTouchingWhite(int ballID) const {
    return MaskHasBall(BallsThatAreTouching, ballID);
}

bool TableModel::BallIsSnooked(int ballId) const {
    return FreeBall && ballId == LowerBall;
}

}  // namespace baize::table
