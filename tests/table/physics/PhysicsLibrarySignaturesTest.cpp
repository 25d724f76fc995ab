#include "table/physics/PhysicsLibrarySignatures.h"

#include <type_traits>

// Declarations only: nothing here links against the library, which is loaded at run time.
#include "../../../kestrum/include/kestrum.h"

namespace baize::table {
namespace {

// A mismatch between the wrapper's view of an entry and the library's own declaration would be
// undefined behaviour at the call, not a build error, without these checks, which run at compile
// time.
template <class Declared, class Used>
constexpr bool Same = std::is_same_v<Declared, Used>;

static_assert(Same<decltype(&::init_table), native::InitTable>);
static_assert(Same<decltype(&::GetBallsCount), native::GetBallsCount>);
static_assert(Same<decltype(&::get_ball_positions), native::GetBallPositions>);
static_assert(Same<decltype(&::get_ball_logic), native::GetBallLogic>);
static_assert(Same<decltype(&::strike), native::Strike>);
static_assert(Same<decltype(&::strike_raw), native::StrikeRaw>);
static_assert(Same<decltype(&::simulate_step), native::SimulateStep>);
static_assert(Same<decltype(&::stop_simulation), native::StopSimulation>);
static_assert(Same<decltype(&::set_ball_positions), native::SetBallPositions>);
static_assert(Same<decltype(&::get_world_scale), native::GetWorldScale>);
static_assert(Same<decltype(&::add_external_params), native::AddExternalParams>);
static_assert(Same<decltype(&::ball_set_position), native::BallSetPosition>);
static_assert(Same<decltype(&::ball_set_position_raw), native::BallSetPositionRaw>);
static_assert(Same<decltype(&::ball_get_x), native::BallGetCoordinate>);
static_assert(Same<decltype(&::ball_get_y), native::BallGetCoordinate>);
static_assert(Same<decltype(&::is_out), native::BallFlag>);
static_assert(Same<decltype(&::is_under_table), native::BallFlag>);
static_assert(Same<decltype(&::is_eliminated), native::BallFlag>);
static_assert(Same<decltype(&::is_in_hole_area), native::BallFlag>);
static_assert(Same<decltype(&::is_in_hole_area_bottom), native::BallFlag>);
static_assert(Same<decltype(&::update_rotation), native::UpdateRotation>);
static_assert(Same<decltype(&::get_orientation_component), native::GetOrientationComponent>);
static_assert(Same<decltype(&::move_ball_to_table), native::MoveBallToTable>);
static_assert(Same<decltype(&::ball_get_hit_ball_count), native::BallCounter>);
static_assert(Same<decltype(&::ball_get_size), native::BallGetSize>);
static_assert(Same<decltype(&::ball_get_hit_band_count), native::BallCounter>);
static_assert(Same<decltype(&::ball_get_collision_impulse), native::BallGetCollisionImpulse>);

}  // namespace
}  // namespace baize::table
