/*
 * Calls the native library's per-ball functions by name. Every method keeps its own function-local
 * static entry, built on the first call and reused afterwards, and asks it for the function under
 * a signature type from PhysicsLibrarySignatures.h. Name and signature are paired by hand in each
 * method, so a change on the native side has to be followed in both.
 */
#include "table/physics/BallModelWrapper.h"

#include "table/physics/PhysicsLibrarySignatures.h"

namespace baize::table {

std::optional<std::string> BallModelWrapper::ball_set_position(int ballId, double positionX,
                                                               double positionY) {
    static PhysicsEntryPoint entry("ball_set_position");
    // The result goes through CopyPhysicsText, so the caller gets a std::string of its own or
    // nothing.
    return CopyPhysicsText(entry.Get<native::BallSetPosition>()(ballId, positionX, positionY));
}

int BallModelWrapper::ball_set_position_raw(std::optional<std::string_view> data) {
    static PhysicsEntryPoint entry("ball_set_position_raw");
    const auto call = entry.Get<native::BallSetPositionRaw>();
    // A named local, so that the argument lives until the native call has returned.
    PhysicsTextArgument text(data);
    return call(text.Get());
}

double BallModelWrapper::ball_get_x(int ballId) {
    static PhysicsEntryPoint entry("ball_get_x");
    return entry.Get<native::BallGetCoordinate>()(ballId);
}

// Shares its signature type with ball_get_x; only the entry name tells the two apart, so the
// compiler would not notice a mix-up.
double BallModelWrapper::ball_get_y(int ballId) {
    static PhysicsEntryPoint entry("ball_get_y");
    return entry.Get<native::BallGetCoordinate>()(ballId);
}

bool BallModelWrapper::is_out(int ballId) {
    static PhysicsEntryPoint entry("is_out");
    // The native flag is a number, and any nonzero value counts as true, here and in the other
    // flag methods.
    return entry.Get<native::BallFlag>()(ballId) != 0;
}

bool BallModelWrapper::is_under_table(int ballId) {
    static PhysicsEntryPoint entry("is_under_table");
    return entry.Get<native::BallFlag>()(ballId) != 0;
}

bool BallModelWrapper::is_eliminated(int ballId) {
    static PhysicsEntryPoint entry("is_eliminated");
    return entry.Get<native::BallFlag>()(ballId) != 0;
}

bool BallModelWrapper::is_in_hole_area(int ballId) {
    static PhysicsEntryPoint entry("is_in_hole_area");
    return entry.Get<native::BallFlag>()(ballId) != 0;
}

bool BallModelWrapper::is_in_hole_area_bottom(int ballId) {
    static PhysicsEntryPoint entry("is_in_hole_area_bottom");
    return entry.Get<native::BallFlag>()(ballId) != 0;
}

void BallModelWrapper::update_rotation(int ballId) {
    static PhysicsEntryPoint entry("update_rotation");
    entry.Get<native::UpdateRotation>()(ballId);
}

double BallModelWrapper::get_orientation_component(int ballId, int i, int j) {
    // The indices are passed on unchecked; keeping them within 0..2 is up to the caller.
    static PhysicsEntryPoint entry("get_orientation_component");
    return entry.Get<native::GetOrientationComponent>()(ballId, i, j);
}

double BallModelWrapper::move_ball_to_table(int id) {
    static PhysicsEntryPoint entry("move_ball_to_table");
    return entry.Get<native::MoveBallToTable>()(id);
}

// A running count rather than a flag: BallModel compares it with the count at its checkpoint to
// find new hits.
int BallModelWrapper::ball_get_hit_ball_count(int ballId) {
    static PhysicsEntryPoint entry("ball_get_hit_ball_count");
    return entry.Get<native::BallCounter>()(ballId);
}

double BallModelWrapper::ball_get_size(int ball_id) {
    static PhysicsEntryPoint entry("ball_get_size");
    return entry.Get<native::BallGetSize>()(ball_id);
}

int BallModelWrapper::ball_get_hit_band_count(int ballId) {
    static PhysicsEntryPoint entry("ball_get_hit_band_count");
    return entry.Get<native::BallCounter>()(ballId);
}

double BallModelWrapper::ball_get_collision_impulse(int ballId) {
    static PhysicsEntryPoint entry("ball_get_collision_impulse");
    return entry.Get<native::BallGetCollisionImpulse>()(ballId);
}

}  // namespace baize::table
