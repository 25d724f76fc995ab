#include "table/physics/PhysicsEngineWrapper.h"

#include <cstdint>

namespace baize::table {

namespace {

using std::int32_t;

// The library's C signatures; a bool result crosses as a 32-bit integer.
using InitTableFn = void (*)(int32_t, int32_t, int32_t);
using CountFn = int32_t (*)();
using TextFn = const char* (*)();
using StrikeFn = const char* (*)(double, double, double, double, double, double, int32_t, int32_t,
                                 int32_t);
using TextInFn = void (*)(const char*);
using SimulateStepFn = int32_t (*)(int32_t);
using VoidFn = void (*)();
using TextInIntFn = int32_t (*)(const char*);
using ScaleFn = double (*)();
using AddExternalParamsFn = const char* (*)(const char*, int32_t, int32_t);

}  // namespace

void PhysicsEngineWrapper::init_table(int game_type, int table_type, int game_mode) {
    static PhysicsEntryPoint entry("init_table");
    entry.Get<InitTableFn>()(game_type, table_type, game_mode);
}

int PhysicsEngineWrapper::GetBallsCount() {
    static PhysicsEntryPoint entry("GetBallsCount");
    return entry.Get<CountFn>()();
}

std::optional<std::string> PhysicsEngineWrapper::get_ball_positions() {
    static PhysicsEntryPoint entry("get_ball_positions");
    return CopyPhysicsText(entry.Get<TextFn>()());
}

std::optional<std::string> PhysicsEngineWrapper::get_ball_logic() {
    static PhysicsEntryPoint entry("get_ball_logic");
    return CopyPhysicsText(entry.Get<TextFn>()());
}

std::optional<std::string> PhysicsEngineWrapper::strike(double alpha, double angle, double x,
                                                        double y, double force, double spin_force,
                                                        int ball_id, int game_id,
                                                        int game_move_id) {
    static PhysicsEntryPoint entry("strike");
    return CopyPhysicsText(entry.Get<StrikeFn>()(alpha, angle, x, y, force, spin_force, ball_id,
                                                 game_id, game_move_id));
}

void PhysicsEngineWrapper::strike_raw(std::optional<std::string_view> data) {
    static PhysicsEntryPoint entry("strike_raw");
    const auto call = entry.Get<TextInFn>();
    PhysicsTextArgument text(data);
    call(text.Get());
}

bool PhysicsEngineWrapper::simulate_step(int step) {
    static PhysicsEntryPoint entry("simulate_step");
    return entry.Get<SimulateStepFn>()(step) != 0;
}

void PhysicsEngineWrapper::stop_simulation() {
    static PhysicsEntryPoint entry("stop_simulation");
    entry.Get<VoidFn>()();
}

int PhysicsEngineWrapper::set_ball_positions(std::optional<std::string_view> data) {
    static PhysicsEntryPoint entry("set_ball_positions");
    const auto call = entry.Get<TextInIntFn>();
    PhysicsTextArgument text(data);
    return call(text.Get());
}

double PhysicsEngineWrapper::get_world_scale() {
    static PhysicsEntryPoint entry("get_world_scale");
    return entry.Get<ScaleFn>()();
}

std::optional<std::string> PhysicsEngineWrapper::add_external_params(
    std::optional<std::string_view> data, int game_id, int game_move_id) {
    static PhysicsEntryPoint entry("add_external_params");
    const auto call = entry.Get<AddExternalParamsFn>();
    PhysicsTextArgument text(data);
    const char* result = call(text.Get(), game_id, game_move_id);
    text.Free();
    return CopyPhysicsText(result);
}

}  // namespace baize::table
