/*
 * Answers reads about one ball by asking the library under its id, and turns changes of that ball
 * into engine events. SetCheckpoint records a baseline and the four checks compare the library's
 * present answers with it, so it has to run before the steps whose events are wanted. The checks
 * leave the baseline as it is: running one twice reports the same change twice.
 */
#include "table/physics/BallModel.h"

#include "table/physics/CollisionTypes.h"
#include "table/physics/IPhysicsLibrary.h"
#include "table/physics/PhysicsEngine.h"

namespace baize::table {

// The library is taken once, so a later SetLibrary on the engine does not reach models already
// made. The engine is held weakly because it owns the models through Balls.
BallModel::BallModel(int id, PhysicsEngine& physicsEngine)
    : Id(id), physicsEngine(physicsEngine.weak_from_this()), library_(physicsEngine.Library()) {}

std::shared_ptr<BallModel> BallModel::GetFromId(int id, PhysicsEngine& physicsEngine) {
    // Plain new, since std::make_shared cannot reach the private constructor.
    return std::shared_ptr<BallModel>(new BallModel(id, physicsEngine));
}

double BallModel::Size() const {
    return library_->ball_get_size(Id);
}

double BallModel::X() const {
    return library_->ball_get_x(Id);
}

double BallModel::Y() const {
    return library_->ball_get_y(Id);
}

bool BallModel::IsUnderTable() const {
    return library_->is_under_table(Id);
}

bool BallModel::IsEliminated() const {
    return library_->is_eliminated(Id);
}

bool BallModel::IsInHoleAreaBottom() const {
    return library_->is_in_hole_area_bottom(Id);
}

double BallModel::CollisionImpulse() const {
    return library_->ball_get_collision_impulse(Id);
}

void BallModel::UpdateRotation() const {
    library_->update_rotation(Id);
}

float BallModel::GetOrientationComponent(int i, int j) const {
    return static_cast<float>(library_->get_orientation_component(Id, i, j));
}

void BallModel::move_ball_to_table() const {
    library_->move_ball_to_table(Id);
}

void BallModel::SetPosition(float x, float y) {
    rawPosition = library_->ball_set_position(Id, x, y);
}

void BallModel::SetRawPosition(std::optional<std::string> text) {
    rawPosition = std::move(text);
    // The id is not passed, so the text is all the library has to go by.
    library_->ball_set_position_raw(rawPosition);
}

void BallModel::SetCheckpoint() {
    cpIsEliminated = library_->is_eliminated(Id);
    cpHitBallCount = library_->ball_get_hit_ball_count(Id);
    cpHitBandCount = library_->ball_get_hit_band_count(Id);
    cpIsInHoleArea = library_->is_in_hole_area(Id);
}

void BallModel::CheckIsHoleArea() {
    // Only entering the area counts: a ball already there at the checkpoint raises nothing.
    if (library_->is_in_hole_area(Id) && !cpIsInHoleArea) {
        if (auto engine = physicsEngine.lock()) {
            engine->BallHit(shared_from_this(), CollisionTypes::Pocket);
        }
    }
}

void BallModel::CheckEliminated() {
    if (library_->is_eliminated(Id) && !cpIsEliminated) {
        if (auto engine = physicsEngine.lock()) {
            engine->BallEliminated(Id);
        }
    }
}

void BallModel::CheckForHitBallEvent() {
    // One event however many hits were added: 2 at the checkpoint and 5 now still give a single
    // BallHit.
    if (library_->ball_get_hit_ball_count(Id) > cpHitBallCount) {
        if (auto engine = physicsEngine.lock()) {
            engine->BallHit(shared_from_this(), CollisionTypes::Ball);
        }
    }
}

void BallModel::CheckForBandHitEvent() {
    if (library_->ball_get_hit_band_count(Id) > cpHitBandCount) {
        if (auto engine = physicsEngine.lock()) {
            engine->BallHit(shared_from_this(), CollisionTypes::Band);
        }
    }
}

}  // namespace baize::table
