#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace baize::table {

// Every entry point of the native ball-physics library the table calls, one virtual each, so
// that the engine bridge and its ball models can run on a scripted library in tests. The native
// implementation forwards to PhysicsEngineWrapper and BallModelWrapper unchanged.
class IPhysicsLibrary {
public:
    virtual ~IPhysicsLibrary() = default;

    // Table-level entries.
    virtual void init_table(int game_type, int table_type, int game_mode) = 0;
    virtual int GetBallsCount() = 0;
    virtual std::optional<std::string> get_ball_positions() = 0;
    virtual std::optional<std::string> get_ball_logic() = 0;
    virtual std::optional<std::string> strike(double alpha, double angle, double x, double y,
                                              double force, double spin_force, int ball_id,
                                              int game_id, int game_move_id) = 0;
    virtual void strike_raw(std::optional<std::string_view> data) = 0;
    virtual bool simulate_step(int step) = 0;
    virtual void stop_simulation() = 0;
    virtual int set_ball_positions(std::optional<std::string_view> data) = 0;
    virtual double get_world_scale() = 0;
    virtual std::optional<std::string> add_external_params(std::optional<std::string_view> data,
                                                           int game_id, int game_move_id) = 0;

    // Per-ball entries, keyed by the ball id.
    virtual std::optional<std::string> ball_set_position(int ballId, double positionX,
                                                         double positionY) = 0;
    virtual int ball_set_position_raw(std::optional<std::string_view> data) = 0;
    virtual double ball_get_x(int ballId) = 0;
    virtual double ball_get_y(int ballId) = 0;
    virtual bool is_out(int ballId) = 0;
    virtual bool is_under_table(int ballId) = 0;
    virtual bool is_eliminated(int ballId) = 0;
    virtual bool is_in_hole_area(int ballId) = 0;
    virtual bool is_in_hole_area_bottom(int ballId) = 0;
    virtual void update_rotation(int ballId) = 0;
    virtual double get_orientation_component(int ballId, int i, int j) = 0;
    virtual double move_ball_to_table(int id) = 0;
    virtual int ball_get_hit_ball_count(int ballId) = 0;
    virtual double ball_get_size(int ball_id) = 0;
    virtual int ball_get_hit_band_count(int ballId) = 0;
    virtual double ball_get_collision_impulse(int ballId) = 0;
};

}  // namespace baize::table
