#include "table/physics/BallModelWrapper.h"

#include <cstdint>

namespace baize::table {

namespace {

using std::int32_t;

// The library's C signatures; a bool result crosses as a 32-bit integer.
using SetPositionFn = const char* (*)(int32_t, double, double);
using TextInIntFn = int32_t (*)(const char*);
using BallDoubleFn = double (*)(int32_t);
using BallFlagFn = int32_t (*)(int32_t);
using BallVoidFn = void (*)(int32_t);
using OrientationFn = double (*)(int32_t, int32_t, int32_t);
using BallIntFn = int32_t (*)(int32_t);

}  // namespace

std::optional<std::string> BallModelWrapper::ball_set_position(int ballId, double positionX,
                                                               double positionY) {
    static PhysicsEntryPoint entry("ball_set_position");
    return CopyPhysicsText(entry.Get<SetPositionFn>()(ballId, positionX, positionY));
}

int BallModelWrapper::ball_set_position_raw(std::optional<std::string_view> data) {
    static PhysicsEntryPoint entry("ball_set_position_raw");
    const auto call = entry.Get<TextInIntFn>();
    PhysicsTextArgument text(data);
    return call(text.Get());
}

double BallModelWrapper::ball_get_x(int ballId) {
    static PhysicsEntryPoint entry("ball_get_x");
    return entry.Get<BallDoubleFn>()(ballId);
}

double BallModelWrapper::ball_get_y(int ballId) {
    static PhysicsEntryPoint entry("ball_get_y");
    return entry.Get<BallDoubleFn>()(ballId);
}

bool BallModelWrapper::is_out(int ballId) {
    static PhysicsEntryPoint entry("is_out");
    return entry.Get<BallFlagFn>()(ballId) != 0;
}

bool BallModelWrapper::is_under_table(int ballId) {
    static PhysicsEntryPoint entry("is_under_table");
    return entry.Get<BallFlagFn>()(ballId) != 0;
}

bool BallModelWrapper::is_eliminated(int ballId) {
    static PhysicsEntryPoint entry("is_eliminated");
    return entry.Get<BallFlagFn>()(ballId) != 0;
}

bool BallModelWrapper::is_in_hole_area(int ballId) {
    static PhysicsEntryPoint entry("is_in_hole_area");
    return entry.Get<BallFlagFn>()(ballId) != 0;
}

bool BallModelWrapper::is_in_hole_area_bottom(int ballId) {
    static PhysicsEntryPoint entry("is_in_hole_area_bottom");
    return entry.Get<BallFlagFn>()(ballId) != 0;
}

void BallModelWrapper::update_rotation(int ballId) {
    static PhysicsEntryPoint entry("update_rotation");
    entry.Get<BallVoidFn>()(ballId);
}

double BallModelWrapper::get_orientation_component(int ballId, int i, int j) {
    static PhysicsEntryPoint entry("get_orientation_component");
    return entry.Get<OrientationFn>()(ballId, i, j);
}

double BallModelWrapper::move_ball_to_table(int id) {
    static PhysicsEntryPoint entry("move_ball_to_table");
    return entry.Get<BallDoubleFn>()(id);
}

int BallModelWrapper::ball_get_hit_ball_count(int ballId) {
    static PhysicsEntryPoint entry("ball_get_hit_ball_count");
    return entry.Get<BallIntFn>()(ballId);
}

double BallModelWrapper::ball_get_size(int ball_id) {
    static PhysicsEntryPoint entry("ball_get_size");
    return entry.Get<BallDoubleFn>()(ball_id);
}

int BallModelWrapper::ball_get_hit_band_count(int ballId) {
    static PhysicsEntryPoint entry("ball_get_hit_band_count");
    return entry.Get<BallIntFn>()(ballId);
}

double BallModelWrapper::ball_get_collision_impulse(int ballId) {
    static PhysicsEntryPoint entry("ball_get_collision_impulse");
    return entry.Get<BallDoubleFn>()(ballId);
}

}  // namespace baize::table
