/*
 * Declares the library implementation that PhysicsEngine uses unless another is injected or set.
 * It adds no members to the interface, so creating one does no native work, and code should depend
 * on IPhysicsLibrary to stay usable with a scripted library.
 */
#pragma once

#include "table/physics/IPhysicsLibrary.h"

namespace baize::table {

// The loaded native library: each call goes straight to its wrapper entry point, so a missing
// library or entry point raises PhysicsLibraryError from the call that needed it.
class NativePhysicsLibrary final : public IPhysicsLibrary {
public:
    // Comes first when a table is set up: PhysicsEngine sends the layout and reads the ball count
    // only afterwards.
    void init_table(int game_type, int table_type, int game_mode) override;
    int GetBallsCount() override;
    std::optional<std::string> get_ball_positions() override;
    std::optional<std::string> get_ball_logic() override;
    std::optional<std::string> strike(double alpha, double angle, double x, double y, double force,
                                      double spin_force, int ball_id, int game_id,
                                      int game_move_id) override;
    void strike_raw(std::optional<std::string_view> data) override;
    // Takes the running step number, which PhysicsEngine restarts at 0 for each simulation.
    bool simulate_step(int step) override;
    void stop_simulation() override;
    // An empty optional means no text, which is distinct from an empty text.
    int set_ball_positions(std::optional<std::string_view> data) override;
    double get_world_scale() override;
    std::optional<std::string> add_external_params(std::optional<std::string_view> data,
                                                   int game_id, int game_move_id) override;

    std::optional<std::string> ball_set_position(int ballId, double positionX,
                                                 double positionY) override;
    // Unlike the other per-ball calls it takes no id.
    int ball_set_position_raw(std::optional<std::string_view> data) override;
    double ball_get_x(int ballId) override;
    double ball_get_y(int ballId) override;
    bool is_out(int ballId) override;
    bool is_under_table(int ballId) override;
    bool is_eliminated(int ballId) override;
    bool is_in_hole_area(int ballId) override;
    bool is_in_hole_area_bottom(int ballId) override;
    void update_rotation(int ballId) override;
    double get_orientation_component(int ballId, int i, int j) override;
    // BallModel drops the returned number.
    double move_ball_to_table(int id) override;
    int ball_get_hit_ball_count(int ballId) override;
    double ball_get_size(int ball_id) override;
    int ball_get_hit_band_count(int ballId) override;
    double ball_get_collision_impulse(int ballId) override;
};

}  // namespace baize::table
