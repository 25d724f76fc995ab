#pragma once

// Flat C interface of the ball-physics library. One table per process; every entry runs on the
// caller's thread (the client's main thread) and never throws. Text results are owned by the
// library and stay valid until the next call into it. Booleans are int32_t, non-zero = true.
// Positions are in table units; the library's y axis points opposite to the view's, so views
// draw a ball at (x, -y).

#include <stdint.h>

#if defined(_WIN32)
#define KESTRUM_API __declspec(dllexport)
#else
#define KESTRUM_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Table-level entries.
KESTRUM_API void init_table(int32_t game_type, int32_t table_type, int32_t game_mode);
KESTRUM_API int32_t GetBallsCount(void);
KESTRUM_API const char* get_ball_positions(void);
KESTRUM_API const char* get_ball_logic(void);
// alpha: aim direction in the library's frame (radians); angle: cue elevation, 0..pi/4;
// x, y: tip offset on the cue ball's face in ball radii, x > 0 left of centre as seen by the
// shooter, y > 0 below centre (the client passes minus its spin point); force: strength along
// the cue, 0.45 being a strong break; spin_force: the unscaled strength, carried in the text.
KESTRUM_API const char* strike(double alpha, double angle, double x, double y, double force,
                               double spin_force, int32_t ball_id, int32_t game_id,
                               int32_t game_move_id);
KESTRUM_API void strike_raw(const char* data);
KESTRUM_API int32_t simulate_step(int32_t step);
KESTRUM_API void stop_simulation(void);
KESTRUM_API int32_t set_ball_positions(const char* data);
KESTRUM_API double get_world_scale(void);
KESTRUM_API const char* add_external_params(const char* data, int32_t game_id,
                                            int32_t game_move_id);

// Per-ball entries, keyed by the ball id (0 is the cue ball).
KESTRUM_API const char* ball_set_position(int32_t ballId, double positionX, double positionY);
KESTRUM_API int32_t ball_set_position_raw(const char* data);
KESTRUM_API double ball_get_x(int32_t ballId);
KESTRUM_API double ball_get_y(int32_t ballId);
KESTRUM_API int32_t is_out(int32_t ballId);
KESTRUM_API int32_t is_under_table(int32_t ballId);
KESTRUM_API int32_t is_eliminated(int32_t ballId);
KESTRUM_API int32_t is_in_hole_area(int32_t ballId);
KESTRUM_API int32_t is_in_hole_area_bottom(int32_t ballId);
KESTRUM_API void update_rotation(int32_t ballId);
KESTRUM_API double get_orientation_component(int32_t ballId, int32_t i, int32_t j);
KESTRUM_API double move_ball_to_table(int32_t id);
KESTRUM_API int32_t ball_get_hit_ball_count(int32_t ballId);
KESTRUM_API double ball_get_size(int32_t ball_id);
KESTRUM_API int32_t ball_get_hit_band_count(int32_t ballId);
KESTRUM_API double ball_get_collision_impulse(int32_t ballId);

#ifdef __cplusplus
}
#endif
