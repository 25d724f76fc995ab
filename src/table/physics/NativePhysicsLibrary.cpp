/*
 * Implements the library interface by handing each call to a static wrapper function: table-level
 * calls go to PhysicsEngineWrapper, per-ball calls to BallModelWrapper. The object holds no state
 * of its own, so all instances work on the same native table. Arguments, results and errors pass
 * through unchanged, and checks belong to the callers. A new entry point needs a virtual in
 * IPhysicsLibrary, a wrapper function and a forwarder here.
 */
#include "table/physics/NativePhysicsLibrary.h"

#include "table/physics/BallModelWrapper.h"
#include "table/physics/PhysicsEngineWrapper.h"

namespace baize::table {

using Table = PhysicsEngineWrapper;
using Ball = BallModelWrapper;

void NativePhysicsLibrary::init_table(int game_type, int table_type, int game_mode) {
    Table::init_table(game_type, table_type, game_mode);
}

// PhysicsEngine creates one ball model per id below this count.
int NativePhysicsLibrary::GetBallsCount() {
    return Table::GetBallsCount();
}

std::optional<std::string> NativePhysicsLibrary::get_ball_positions() {
    return Table::get_ball_positions();
}

std::optional<std::string> NativePhysicsLibrary::get_ball_logic() {
    return Table::get_ball_logic();
}

std::optional<std::string> NativePhysicsLibrary::strike(double alpha, double angle, double x,
                                                        double y, double force, double spin_force,
                                                        int ball_id, int game_id,
                                                        int game_move_id) {
    // Six doubles and then three ints in a row: swapped arguments of the same type would still
    // compile, so keep the order equal to the wrapper's.
    return Table::strike(alpha, angle, x, y, force, spin_force, ball_id, game_id, game_move_id);
}

void NativePhysicsLibrary::strike_raw(std::optional<std::string_view> data) {
    // Only a view is handed on, so the caller's text must stay alive until the call returns.
    Table::strike_raw(data);
}

// True means the simulation has finished; PhysicsEngine then stops stepping.
bool NativePhysicsLibrary::simulate_step(int step) {
    return Table::simulate_step(step);
}

void NativePhysicsLibrary::stop_simulation() {
    Table::stop_simulation();
}

int NativePhysicsLibrary::set_ball_positions(std::optional<std::string_view> data) {
    return Table::set_ball_positions(data);
}

double NativePhysicsLibrary::get_world_scale() {
    return Table::get_world_scale();
}

std::optional<std::string> NativePhysicsLibrary::add_external_params(
    std::optional<std::string_view> data, int game_id, int game_move_id) {
    return Table::add_external_params(data, game_id, game_move_id);
}

std::optional<std::string> NativePhysicsLibrary::ball_set_position(int ballId, double positionX,
                                                                   double positionY) {
    // An absent result stays absent, and BallModel stores it that way as the raw position.
    return Ball::ball_set_position(ballId, positionX, positionY);
}

int NativePhysicsLibrary::ball_set_position_raw(std::optional<std::string_view> data) {
    return Ball::ball_set_position_raw(data);
}

double NativePhysicsLibrary::ball_get_x(int ballId) {
    return Ball::ball_get_x(ballId);
}

double NativePhysicsLibrary::ball_get_y(int ballId) {
    return Ball::ball_get_y(ballId);
}

// BallModel has no method for this flag; code holding a ball reaches it through
// BallModel::Library().
bool NativePhysicsLibrary::is_out(int ballId) {
    return Ball::is_out(ballId);
}

bool NativePhysicsLibrary::is_under_table(int ballId) {
    return Ball::is_under_table(ballId);
}

bool NativePhysicsLibrary::is_eliminated(int ballId) {
    return Ball::is_eliminated(ballId);
}

bool NativePhysicsLibrary::is_in_hole_area(int ballId) {
    return Ball::is_in_hole_area(ballId);
}

bool NativePhysicsLibrary::is_in_hole_area_bottom(int ballId) {
    return Ball::is_in_hole_area_bottom(ballId);
}

// Refreshes the rotation that get_orientation_component reads, so call it before reading the
// components.
void NativePhysicsLibrary::update_rotation(int ballId) {
    Ball::update_rotation(ballId);
}

double NativePhysicsLibrary::get_orientation_component(int ballId, int i, int j) {
    return Ball::get_orientation_component(ballId, i, j);
}

double NativePhysicsLibrary::move_ball_to_table(int id) {
    return Ball::move_ball_to_table(id);
}

// BallModel raises its hit events from increases of this counter and of the band counter below.
int NativePhysicsLibrary::ball_get_hit_ball_count(int ballId) {
    return Ball::ball_get_hit_ball_count(ballId);
}

double NativePhysicsLibrary::ball_get_size(int ball_id) {
    return Ball::ball_get_size(ball_id);
}

int NativePhysicsLibrary::ball_get_hit_band_count(int ballId) {
    return Ball::ball_get_hit_band_count(ballId);
}

double NativePhysicsLibrary::ball_get_collision_impulse(int ballId) {
    return Ball::ball_get_collision_impulse(ballId);
}

}  // namespace baize::table
