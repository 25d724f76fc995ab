#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "table/physics/PhysicsLibrary.h"

namespace baize::table {

// Table-level entry points of the native ball-physics library, one call each. The library holds
// one table per process. A missing library or entry point raises a PhysicsLibraryError. Text
// results are copied at once; std::nullopt stands for an absent string in both directions.
class PhysicsEngineWrapper {
public:
    static constexpr std::string_view PhysicsLibName = PhysicsLibrary::Name;

    static void init_table(int game_type, int table_type, int game_mode);
    static int GetBallsCount();
    static std::optional<std::string> get_ball_positions();
    static std::optional<std::string> get_ball_logic();
    static std::optional<std::string> strike(double alpha, double angle, double x, double y,
                                             double force, double spin_force, int ball_id,
                                             int game_id, int game_move_id);
    static void strike_raw(std::optional<std::string_view> data);
    // True once all balls rest and the simulation is over.
    static bool simulate_step(int step);
    static void stop_simulation();
    static int set_ball_positions(std::optional<std::string_view> data);
    static double get_world_scale();
    static std::optional<std::string> add_external_params(std::optional<std::string_view> data,
                                                          int game_id, int game_move_id);
};

}  // namespace baize::table
