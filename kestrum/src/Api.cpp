// The exported entry points: each one forwards to the engine and lets no exception out.

#include "Engine.h"
#include "kestrum.h"

using kestrum::Engine;
using kestrum::Table;
using kestrum::TheEngine;

namespace {

// Runs body and hands back its result, or fallback if anything is thrown, so no exception crosses
// the C boundary. R is deduced from fallback alone and body's result converts to it, which is why
// text entries pass a null cast to const char* instead of a bare nullptr.
template <typename F, typename R>
R Guard(F&& body, R fallback) noexcept {
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}

// Overload for entries without a result, picked by the single argument. An exception is dropped
// silently, and whatever body changed before the throw stays changed.
template <typename F>
void Guard(F&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

}  // namespace

extern "C" {

KESTRUM_API void init_table(int32_t game_type, int32_t table_type, int32_t game_mode) {
    Guard([&] { TheEngine().InitTable(game_type, table_type, game_mode); });
}

KESTRUM_API int32_t GetBallsCount(void) {
    return Guard([] { return static_cast<int32_t>(TheEngine().BallCount()); }, int32_t{0});
}

KESTRUM_API const char* get_ball_positions(void) {
    return Guard([] { return TheEngine().GetBallPositions(); }, static_cast<const char*>(nullptr));
}

KESTRUM_API const char* get_ball_logic(void) {
    return Guard([] { return TheEngine().GetBallLogic(); }, static_cast<const char*>(nullptr));
}

// A null result means the engine threw.
KESTRUM_API const char* strike(double alpha, double angle, double x, double y, double force,
                               double spin_force, int32_t ball_id, int32_t game_id,
                               int32_t game_move_id) {
    return Guard(
        [&] {
            // The braces fill Shot by position, so this order must match its field order. The game
            // and move ids are not part of the shot and travel separately.
            kestrum::Shot shot{alpha, angle, x, y, force, spin_force, ball_id};
            return TheEngine().Strike(shot, game_id, game_move_id);
        },
        static_cast<const char*>(nullptr));
}

KESTRUM_API void strike_raw(const char* data) {
    Guard([&] { TheEngine().StrikeRaw(data); });
}

KESTRUM_API int32_t simulate_step(int32_t step) {
    // The fallback is 1, not 0: callers step for as long as the result is 0, so a step that throws
    // ends their loop instead of repeating forever.
    return Guard([&] { return TheEngine().SimulateStep(step) ? 1 : 0; }, 1);
}

KESTRUM_API void stop_simulation(void) {
    Guard([] { TheEngine().StopSimulation(); });
}

KESTRUM_API int32_t set_ball_positions(const char* data) {
    // An exception gives the same 0 as an engine result of false, so callers can't tell the two
    // apart.
    return Guard([&] { return TheEngine().SetBallPositions(data) ? 1 : 0; }, 0);
}

KESTRUM_API double get_world_scale(void) {
    // Falls back to 1.0 so that a caller dividing by the scale still gets a finite number.
    return Guard([] { return TheEngine().WorldScale(); }, 1.0);
}

KESTRUM_API const char* add_external_params(const char* data, int32_t game_id,
                                            int32_t game_move_id) {
    return Guard([&] { return TheEngine().AddExternalParams(data, game_id, game_move_id); },
                 static_cast<const char*>(nullptr));
}

KESTRUM_API const char* ball_set_position(int32_t ballId, double positionX, double positionY) {
    return Guard([&] { return TheEngine().BallSetPosition(ballId, positionX, positionY); },
                 static_cast<const char*>(nullptr));
}

KESTRUM_API int32_t ball_set_position_raw(const char* data) {
    return Guard([&] { return TheEngine().BallSetPositionRaw(data) ? 1 : 0; }, 0);
}

KESTRUM_API double ball_get_x(int32_t ballId) {
    return Guard(
        [&] {
            Table* t = TheEngine().TableFor(ballId);
            // An id without a table reads as 0.0, which is also a real coordinate (the centre spot
            // is at 0, 0), so the value alone doesn't show that the ball exists.
            return t != nullptr ? t->X(ballId) : 0.0;
        },
        0.0);
}

KESTRUM_API double ball_get_y(int32_t ballId) {
    return Guard(
        [&] {
            Table* t = TheEngine().TableFor(ballId);
            return t != nullptr ? t->Y(ballId) : 0.0;
        },
        0.0);
}

KESTRUM_API int32_t is_out(int32_t ballId) {
    Table* t = TheEngine().TableFor(ballId);
    // The null test comes first and short-circuits, so an id without a table answers 0. The same
    // query backs is_under_table and is_eliminated, so the three entries agree for a given ball.
    return t != nullptr && t->IsUnderTable(ballId) ? 1 : 0;
}

KESTRUM_API int32_t is_under_table(int32_t ballId) {
    Table* t = TheEngine().TableFor(ballId);
    return t != nullptr && t->IsUnderTable(ballId) ? 1 : 0;
}

KESTRUM_API int32_t is_eliminated(int32_t ballId) {
    Table* t = TheEngine().TableFor(ballId);
    return t != nullptr && t->IsUnderTable(ballId) ? 1 : 0;
}

KESTRUM_API int32_t is_in_hole_area(int32_t ballId) {
    Table* t = TheEngine().TableFor(ballId);
    return t != nullptr && t->IsInHoleArea(ballId) ? 1 : 0;
}

KESTRUM_API int32_t is_in_hole_area_bottom(int32_t ballId) {
    Table* t = TheEngine().TableFor(ballId);
    return t != nullptr && t->IsInHoleAreaBottom(ballId) ? 1 : 0;
}

KESTRUM_API void update_rotation(int32_t ballId) {
    Guard([&] {
        Table* t = TheEngine().TableFor(ballId);
        if (t != nullptr) {
            t->UpdateRotation(ballId);
        }
    });
}

KESTRUM_API double get_orientation_component(int32_t ballId, int32_t i, int32_t j) {
    Table* t = TheEngine().TableFor(ballId);
    // Both indices must lie in 0..2, as for a 3 by 3 matrix; an index of 3 or -1 gives 0.0 and
    // never reaches the table.
    if (t == nullptr || i < 0 || i > 2 || j < 0 || j > 2) {
        return 0.0;
    }
    return t->Orientation(ballId, i, j);
}

KESTRUM_API double move_ball_to_table(int32_t id) {
    // The success flag is returned as a double, 1.0 or 0.0, to fit the declared return type.
    return Guard([&] { return TheEngine().MoveBallToTable(id) ? 1.0 : 0.0; }, 0.0);
}

KESTRUM_API int32_t ball_get_hit_ball_count(int32_t ballId) {
    Table* t = TheEngine().TableFor(ballId);
    return t != nullptr ? t->HitBallCount(ballId) : 0;
}

KESTRUM_API double ball_get_size(int32_t ball_id) {
    Table* t = TheEngine().TableFor(ball_id);
    // The size is the diameter in table units, taken from the table's geometry and so shared by
    // its balls. With the pool figures, 0.028575 / 0.78 is a radius of about 0.0366, giving about
    // 0.0733.
    return t != nullptr ? 2.0 * t->Geometry().ballRadius : 0.0;
}

KESTRUM_API int32_t ball_get_hit_band_count(int32_t ballId) {
    Table* t = TheEngine().TableFor(ballId);
    return t != nullptr ? t->HitBandCount(ballId) : 0;
}

KESTRUM_API double ball_get_collision_impulse(int32_t ballId) {
    Table* t = TheEngine().TableFor(ballId);
    return t != nullptr ? t->CollisionImpulse(ballId) : 0.0;
}

}  // extern "C"
