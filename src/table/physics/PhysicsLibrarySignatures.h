#pragma once

#include <cstdint>

// C signatures of the physics library's entry points. Bool results cross as 32-bit integers,
// texts as NUL-terminated 8-bit text.
namespace baize::table::native {

using std::int32_t;

using InitTable = void (*)(int32_t game_type, int32_t table_type, int32_t game_mode);
using GetBallsCount = int32_t (*)();
using GetBallPositions = const char* (*)();
using GetBallLogic = const char* (*)();
using Strike = const char* (*)(double alpha, double angle, double x, double y, double force,
                               double spin_force, int32_t ball_id, int32_t game_id,
                               int32_t game_move_id);
using StrikeRaw = void (*)(const char* data);
using SimulateStep = int32_t (*)(int32_t step);
using StopSimulation = void (*)();
using SetBallPositions = int32_t (*)(const char* data);
using GetWorldScale = double (*)();
using AddExternalParams = const char* (*)(const char* data, int32_t game_id, int32_t game_move_id);

using BallSetPosition = const char* (*)(int32_t ballId, double positionX, double positionY);
using BallSetPositionRaw = int32_t (*)(const char* data);
using BallGetCoordinate = double (*)(int32_t ballId);
using BallFlag = int32_t (*)(int32_t ballId);
using UpdateRotation = void (*)(int32_t ballId);
using GetOrientationComponent = double (*)(int32_t ballId, int32_t i, int32_t j);
using MoveBallToTable = double (*)(int32_t id);
using BallCounter = int32_t (*)(int32_t ballId);
using BallGetSize = double (*)(int32_t ball_id);
using BallGetCollisionImpulse = double (*)(int32_t ballId);

}  // namespace baize::table::native
