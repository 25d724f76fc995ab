#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "common/values/NotifiableValue.h"
#include "core/models/TableConfigData.h"
#include "core/signals/ForeignPayloads.h"
#include "engine/scene/Ref.h"
#include "table/models/EBallType.h"

namespace baize::core {
class PlayerGamestateModel;
}
namespace baize::engine {
class SceneObject;
}
namespace baize::inject {
class Injector;
}

namespace baize::table {

class OpponentBallUpdateSignal;
class PlayerBallUpdatedSignal;

// The game state of one table: turn, groups, scores, the server's targets and masks.
class TableModel {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<PlayerBallUpdatedSignal> PlayerBallUpdated;
    std::shared_ptr<OpponentBallUpdateSignal> OpponentBallUpdate;
    // The "balls" array of the table's starting layout; none until known.
    std::shared_ptr<const nlohmann::json> StartingBalls;
    int GameMoveId = 0;
    common::NotifiableValue<int> PlayerTurnID{-1};
    int PlayerSide = 0;
    engine::Ref<engine::SceneObject> ActuallCue;
    bool IsRankedGame = false;
    std::shared_ptr<const shop::ShopCueItemVO> PlayerCueID;
    std::shared_ptr<const shop::ShopCueItemVO> OpponentCueID;
    // The stake's configuration; none until known.
    common::NotifiableValue<std::shared_ptr<const core::TableConfigData>> TableConfig;
    common::NotifiableValue<int> SideResigned{-1};
    common::NotifiableValue<bool> IsBetweenGames{false};
    bool Pushout = false;
    // The ball to hit first: a ball id; 0 any colour; -1 no single ball (reds, push-out).
    common::NotifiableValue<int> TargetedBall{0};
    common::NotifiableValue<int> UserPoints{0};
    common::NotifiableValue<int> OpponentPoints{0};
    int UserPointsBreak = 0;
    int OpponentPointsBreak = 0;
    common::NotifiableValue<bool> SelectBall{false};
    // Bit n: ball n may be nominated.
    int BallsThatCanBeNominated = 0;
    bool FreeBall = false;
    int LowerBall = 0;
    int LastSelectedBall = 0;
    std::int64_t LastMoveStartTime = 0;
    std::int64_t ServerCurrentTime = 0;
    int GameId = 1;
    // Bit n: ball n touches the cue ball.
    int BallsThatAreTouching = 0;

    // The local player is the one to move.
    bool IsMyTurn() const;

    EBallType PlayerBalls() const { return playerBalls; }
    // A different group is stored, then announced.
    void SetPlayerBalls(EBallType value);
    EBallType OpponentBalls() const { return opponentBalls; }
    void SetOpponentBalls(EBallType value);

    // Both groups unassigned, side 0.
    void StartGame();
    bool CanBallBeNominated(int ballID) const;
    bool IsBallTouchingWhite(int ballID) const;
    bool BallIsSnooked(int ballId) const;

    // Bit `ballID` of the mask: ids 0..30 their bit, 31 the sign bit; any other id false.
    static bool MaskHasBall(int mask, int ballID);

private:
    EBallType playerBalls = EBallType::BALL_TYPE_WHITE;
    EBallType opponentBalls = EBallType::BALL_TYPE_WHITE;
};

}  // namespace baize::table
