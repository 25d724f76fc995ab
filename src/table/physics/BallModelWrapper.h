#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "table/physics/PhysicsLibrary.h"

namespace baize::table {

// Per-ball entry points of the native ball-physics library, all keyed by the ball id (0 is the
// cue ball). Same loading, failure and text rules as PhysicsEngineWrapper.
class BallModelWrapper {
public:
    static constexpr std::string_view PhysicsLibName = PhysicsLibrary::Name;

    static std::optional<std::string> ball_set_position(int ballId, double positionX,
                                                        double positionY);
    static int ball_set_position_raw(std::optional<std::string_view> data);
    static double ball_get_x(int ballId);
    static double ball_get_y(int ballId);
    static bool is_out(int ballId);
    static bool is_under_table(int ballId);
    static bool is_eliminated(int ballId);
    static bool is_in_hole_area(int ballId);
    static bool is_in_hole_area_bottom(int ballId);
    static void update_rotation(int ballId);
    // Row i, column j (0..2) of the ball's rotation matrix, current after update_rotation.
    static double get_orientation_component(int ballId, int i, int j);
    static double move_ball_to_table(int id);
    static int ball_get_hit_ball_count(int ballId);
    static double ball_get_size(int ball_id);
    static int ball_get_hit_band_count(int ballId);
    static double ball_get_collision_impulse(int ballId);
};

}  // namespace baize::table
