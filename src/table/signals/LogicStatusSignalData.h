#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "table/models/EBallType.h"

namespace baize::table {

// The server's verdict after a shot, one record per "logic_status" message.
struct LogicStatusSignalData {
    int GameId = 0;
    int GameMoveId = 0;
    EBallType PlayerBalls0 = EBallType::BALL_TYPE_WHITE;
    EBallType PlayerBalls1 = EBallType::BALL_TYPE_WHITE;
    int SelectHole = 0;
    int SelectedHoleId = 0;
    int Player0PointsBreak = 0;
    int Player1PointsBreak = 0;
    int Player0Points = 0;
    int Player1Points = 0;
    bool PlayColorBall = false;
    bool SelectBall = false;
    int SelectedBallId = 0;
    int LowerBall = 0;
    bool LastMoveWasSelectBall = false;
    bool IsWhiteInHand = false;
    int EventID = 0;  // a NotificationTypes code
    int EventSide = 0;
    bool CanPushOut = false;
    bool PushOut = false;
    bool Question = false;
    bool RepeatShortLocked = false;
    bool FreeBall = false;
    int TouchingBallMap = 0;
    int NominatedBall = 0;
    int CanNominateBallBitMask = 0;

    // Reads every key of a parsed "logic_status" body, in the server's order. A body that is not
    // an object, a missing key, a missing or empty mask array, or a value that is not a 32-bit
    // integer gives no record and one error line naming the key: a verdict is applied whole or
    // not at all.
    static std::optional<LogicStatusSignalData> FromJson(const nlohmann::json& message);
};

}  // namespace baize::table
