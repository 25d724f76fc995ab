#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "core/signals/ForeignPayloads.h"
#include "core/signals/LobbySignals.h"
#include "engine/physics2d/QueryWorld.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"
#include "inject/Signal.h"
#include "table/models/GameLogicAnswers.h"
#include "table/physics/BallCollisionSignalData.h"
#include "table/signals/LogicStatusSignalData.h"
#include "table/signals/NotificationTypes.h"
#include "table/signals/SnookerFaulSignalData.h"

// The table's signal catalogue. The application-wide signals the table also uses stay in
// core/signals (chat message, table input, concede, connection issues, game end, failed
// reconnection); the table context binds the ones below as its own single instances.
namespace baize::table {

class BallController;
class BallModel;
class GhostBallView;

// Context and shot cycle.
class TableContextStartSignal : public inject::Signal<> {};
class TableInitializedSignal : public inject::Signal<> {};
class TableStartSignal : public inject::Signal<> {};
class SimulationStartSignal : public inject::Signal<> {};
class SimulationStopSignal : public inject::Signal<> {};
class MakeShootSignal : public inject::Signal<> {};
// The strike text of the physics library, absent when the library gave none.
class ShootSignal : public inject::Signal<std::optional<std::string>> {};
class AfterShootSignal : public inject::Signal<> {};
class MoveStartSignal : public inject::Signal<> {};
class MoveEndSignal : public inject::Signal<> {};
class ResetSignal : public inject::Signal<> {};

// Balls.
class BallPocketedSignal : public inject::Signal<engine::Ref<BallController>> {};
class BallMovedToTableSignal : public inject::Signal<engine::Ref<BallController>> {};
class MoveBallToTableSignal : public inject::Signal<std::shared_ptr<BallModel>> {};
class MoveBallToRailSignal : public inject::Signal<std::shared_ptr<BallModel>> {};
class ReturnBallToTableSignal : public inject::Signal<> {};
class GhostBallCollidedSignal
    : public inject::Signal<engine::Ref<GhostBallView>, engine::PhysicsHit> {};
class GhostBandCollidedSignal
    : public inject::Signal<engine::Ref<GhostBallView>, engine::PhysicsHit> {};
class BallMoveStartSignal : public inject::Signal<engine::Ref<BallController>> {};
class BallMoveStopSignal : public inject::Signal<engine::Ref<BallController>> {};
// The ball id.
class BallEliminatedSignal : public inject::Signal<int> {};
class BallColidedSignal : public inject::Signal<BallCollisionSignalData> {};
// Ball id, its position and the raw ball-position text.
class PositionBallSignal : public inject::Signal<int, engine::Vector2, std::string> {};
// The raw "ball_positions" text.
class BallsPositionSignal : public inject::Signal<std::string> {};
class BallsPositionImportedSignal : public inject::Signal<> {};

// Turns, groups and the verdict.
class StartTurnSignal : public inject::Signal<int> {};
class EndTurnSignal : public inject::Signal<> {};
// Bound as a table signal; nothing sends or hears it.
class PlayerTurnSignal : public inject::Signal<int> {};
class PlayerBallUpdatedSignal : public inject::Signal<> {};
class OpponentBallUpdateSignal : public inject::Signal<> {};
class TimeoutSignal : public inject::Signal<> {};
class LowTimeSignal : public inject::Signal<> {};
class LogicStatusSignal : public inject::Signal<std::shared_ptr<const LogicStatusSignalData>> {};
// The rule-event code, the side it concerns and whether the cue ball is in hand.
class NotificationSignal : public inject::Signal<NotificationTypes, int, bool> {};
class SnookerFaulSignal : public inject::Signal<std::shared_ptr<const SnookerFaulSignalData>, int> {
};
class BlackBallPickColorSignal : public inject::Signal<> {};
class PushoutSignal : public inject::Signal<> {};
class AfterPushoutSignal : public inject::Signal<> {};
class AnsweredSignal : public inject::Signal<GameLogicAnswers, int> {};
// The nominated ball's index.
class AfterBallNominationSignal : public inject::Signal<int> {};

// Power-ups and cues.
class LaserSightSelected : public inject::Signal<> {};
class PowerShotSelected : public inject::Signal<> {};
class MegaSpinSelected : public inject::Signal<> {};
class ChangeMyCueSignal : public inject::Signal<std::shared_ptr<const shop::ShopCueItemVO>> {};
class ChangeOpponentCueSignal : public inject::Signal<std::shared_ptr<const shop::ShopCueItemVO>> {
};
class PlayerProfileUpdatedSignal : public inject::Signal<> {};
// The localised name of the cue under the pointer.
class ShowCueDescriptionSignal : public inject::Signal<std::string> {};
class HideCueDescriptionSignal : public inject::Signal<> {};

// Match end, rematch and results.
class ParseGameResultsSignal : public inject::Signal<std::shared_ptr<const nlohmann::json>> {};
class ParseGamestateGameResultsSignal
    : public inject::Signal<std::shared_ptr<const nlohmann::json>> {};
class PrepareEndGameSummarySignal : public inject::Signal<> {};
class ShowResultsScreenSignal : public inject::Signal<> {};
// Runs the callback once the achievements screen is done. One signal for the lobby's check and
// the match end, so both reach the one notice.
using ShowPendingAchievementsScreenSignal = core::ShowPendingAchievementsScreenSignal;
// The server's rematch status text.
class RematchResponseSignal : public inject::Signal<std::string> {};
class OpponentLeftTableSignal : public inject::Signal<> {};
class OpponentRequestedRematchSignal : public inject::Signal<> {};
class RematchSuccededSignal : public inject::Signal<> {};
class RematchRequestedSignal : public inject::Signal<> {};
// Whether the local player won.
class PlayResultsSoundSignal : public inject::Signal<bool> {};
class PlayLevelUpSoundSignal : public inject::Signal<> {};
// Whether it was the local player's side that conceded.
class PlayerConcedeSignal : public inject::Signal<bool> {};
class HideConcedeSignal : public inject::Signal<> {};

}  // namespace baize::table
