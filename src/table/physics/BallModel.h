#pragma once

#include <memory>
#include <optional>
#include <string>

namespace baize::table {

class IPhysicsLibrary;
class PhysicsEngine;

// The table's handle on one ball of the physics library. Every read asks the library at that
// moment; the model keeps only the ball's last raw position text and the checkpoint of its
// state, against which the engine's per-frame checks find the ball's events.
class BallModel : public std::enable_shared_from_this<BallModel> {
public:
    // The raw position of a ball never placed.
    static constexpr const char* kUnplacedRawPosition = "{}";

    // The only way to make one: the ball `id` of the engine's table.
    static std::shared_ptr<BallModel> GetFromId(int id, PhysicsEngine& physicsEngine);

    BallModel(const BallModel&) = delete;
    BallModel& operator=(const BallModel&) = delete;

    const int Id;

    double Size() const;
    double X() const;
    double Y() const;
    bool IsUnderTable() const;
    bool IsEliminated() const;
    bool IsInHoleAreaBottom() const;
    double CollisionImpulse() const;
    void UpdateRotation() const;
    float GetOrientationComponent(int i, int j) const;
    // Puts a potted ball back on the table where the library chooses.
    void move_ball_to_table() const;

    // Places the ball and keeps the library's raw position text (absent when it gave none).
    void SetPosition(float x, float y);
    const std::optional<std::string>& RawPosition() const { return rawPosition; }
    // Keeps a received raw position text and places the ball from it.
    void SetRawPosition(std::optional<std::string> text);

    // The engine's event checks: the checkpoint, then one check per kind of event.
    void SetCheckpoint();
    void CheckIsHoleArea();
    void CheckEliminated();
    void CheckForHitBallEvent();
    void CheckForBandHitEvent();

    // The library this ball lives in (the rules that read one flag directly use it).
    IPhysicsLibrary& Library() const { return *library_; }

private:
    BallModel(int id, PhysicsEngine& physicsEngine);

    std::weak_ptr<PhysicsEngine> physicsEngine;
    std::shared_ptr<IPhysicsLibrary> library_;
    std::optional<std::string> rawPosition{kUnplacedRawPosition};
    bool cpIsEliminated = false;
    int cpHitBallCount = 0;
    int cpHitBandCount = 0;
    bool cpIsInHoleArea = false;
};

}  // namespace baize::table
