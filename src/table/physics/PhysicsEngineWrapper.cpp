/*
 * Forwards table calls to the native physics library, one exported C function per method. A method
 * keeps its entry point in a function-local static, casts the stored address to the matching
 * signature from the native namespace and calls it, so a first call can load the library and can
 * throw. Text going in is converted by PhysicsTextArgument, and text coming out is copied by
 * CopyPhysicsText before the method returns.
 */
#include "table/physics/PhysicsEngineWrapper.h"

#include "table/physics/PhysicsLibrarySignatures.h"

namespace baize::table {

void PhysicsEngineWrapper::init_table(int game_type, int table_type, int game_mode) {
    // The static is built on the first pass and registers itself with PhysicsLibrary. After an
    // Unload its address is null again, and the next call looks the name up afresh.
    static PhysicsEntryPoint entry("init_table");
    entry.Get<native::InitTable>()(game_type, table_type, game_mode);
}

int PhysicsEngineWrapper::GetBallsCount() {
    static PhysicsEntryPoint entry("GetBallsCount");
    return entry.Get<native::GetBallsCount>()();
}

std::optional<std::string> PhysicsEngineWrapper::get_ball_positions() {
    static PhysicsEntryPoint entry("get_ball_positions");
    return CopyPhysicsText(entry.Get<native::GetBallPositions>()());
}

std::optional<std::string> PhysicsEngineWrapper::get_ball_logic() {
    static PhysicsEntryPoint entry("get_ball_logic");
    return CopyPhysicsText(entry.Get<native::GetBallLogic>()());
}

std::optional<std::string> PhysicsEngineWrapper::strike(double alpha, double angle, double x,
                                                        double y, double force, double spin_force,
                                                        int ball_id, int game_id,
                                                        int game_move_id) {
    static PhysicsEntryPoint entry("strike");
    return CopyPhysicsText(entry.Get<native::Strike>()(alpha, angle, x, y, force, spin_force,
                                                       ball_id, game_id, game_move_id));
}

void PhysicsEngineWrapper::strike_raw(std::optional<std::string_view> data) {
    static PhysicsEntryPoint entry("strike_raw");
    // Resolved before the text is converted, so a failed lookup throws before a buffer is
    // allocated.
    const auto call = entry.Get<native::StrikeRaw>();
    PhysicsTextArgument text(data);
    call(text.Get());
}

bool PhysicsEngineWrapper::simulate_step(int step) {
    static PhysicsEntryPoint entry("simulate_step");
    // The result crosses as a 32-bit integer, and a non-zero value becomes true.
    return entry.Get<native::SimulateStep>()(step) != 0;
}

void PhysicsEngineWrapper::stop_simulation() {
    static PhysicsEntryPoint entry("stop_simulation");
    entry.Get<native::StopSimulation>()();
}

int PhysicsEngineWrapper::set_ball_positions(std::optional<std::string_view> data) {
    static PhysicsEntryPoint entry("set_ball_positions");
    const auto call = entry.Get<native::SetBallPositions>();
    PhysicsTextArgument text(data);
    return call(text.Get());
}

double PhysicsEngineWrapper::get_world_scale() {
    static PhysicsEntryPoint entry("get_world_scale");
    return entry.Get<native::GetWorldScale>()();
}

std::optional<std::string> PhysicsEngineWrapper::add_external_params(
    std::optional<std::string_view> data, int game_id, int game_move_id) {
    static PhysicsEntryPoint entry("add_external_params");
    const auto call = entry.Get<native::AddExternalParams>();
    PhysicsTextArgument text(data);
    const char* result = call(text.Get(), game_id, game_move_id);
    // The argument is freed before the result is read, so the result must not point into the text
    // that was passed in.
    text.Free();
    return CopyPhysicsText(result);
}

}  // namespace baize::table
