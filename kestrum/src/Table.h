#pragma once

#include <cstdint>
#include <vector>

#include "PhysicsParams.h"
#include "Vector.h"
#include "kestrum_geometry.h"

namespace kestrum {

enum class Phase { Stationary, Spinning, Sliding, Rolling, Falling, Bottom, Potted };

struct LayoutEntry {
    bool onTable = false;
    double x = 0.0;
    double y = 0.0;
};

struct Shot {
    double alpha = 0.0;
    double angle = 0.0;
    double x = 0.0;
    double y = 0.0;
    double force = 0.0;
    double spinForce = 0.0;
    int ballId = 0;
};

struct PottedBall {
    int ballId = 0;
    int pocket = 0;
};

// What happened during the latest shot, for the ball logic.
struct ShotRecord {
    Shot shot;
    bool hasShot = false;
    int firstHit = -1;
    std::vector<PottedBall> potted;
    int cushionsAfterFirstHit = 0;
};

// One table of balls: closed-form motion between events, events found as roots of the motion
// polynomials, positions and queries in table units, physics in SI units on a right-handed frame
// whose y axis is the table unit frame's mirrored.
class Table {
public:
    static constexpr int kMaxBalls = 22;

    Table(int tableType, int ballCount, const PhysicsParams& params);

    int BallCount() const { return static_cast<int>(balls_.size()); }
    const TableGeometry& Geometry() const { return geometry_; }
    const PhysicsParams& Params() const { return params_; }

    // Entries past the ball count are ignored, missing ones are potted; positions are clamped
    // into the playing area. Ends any running simulation.
    void SetLayout(const std::vector<LayoutEntry>& entries);
    std::vector<LayoutEntry> Layout() const;
    void PlaceBall(int id, double x, double y);
    bool ReturnToTable(int id);

    static Shot Sanitise(const Shot& shot);
    void Strike(const Shot& shot);
    // Sets one ball moving with a velocity (m/s) and spin (rad/s) of the inner frame; for tests.
    void Launch(int id, V2 velocity, V3 spin);

    bool Pending() const { return pending_; }
    double Now() const { return now_; }
    // Advances to the absolute shot time t; true once every ball rests.
    bool Advance(double t);
    // Ends the simulation where the balls are.
    void Finish();
    const ShotRecord& Record() const { return record_; }

    double X(int id);
    double Y(int id);
    bool IsUnderTable(int id) const;
    bool IsInHoleArea(int id) const;
    bool IsInHoleAreaBottom(int id) const;
    int HitBallCount(int id) const { return balls_[id].hitBalls; }
    int HitBandCount(int id) const { return balls_[id].hitBands; }
    double CollisionImpulse(int id) const { return balls_[id].impulse; }
    void UpdateRotation(int id);
    double Orientation(int id, int i, int j) const { return balls_[id].orientation[3 * i + j]; }

    // Inner-frame state, for tests.
    Phase PhaseOf(int id) const { return balls_[id].phase; }
    V2 PositionSI(int id) const;
    V2 VelocitySI(int id) const;
    V3 SpinSI(int id) const;
    std::uint64_t EventCount() const { return eventCount_; }

private:
    enum class EventKind { None, Transition, Line, Point, Pocket };

    struct Ball {
        Phase phase = Phase::Potted;
        double t0 = 0.0;
        V2 p0;
        V2 v0;
        V2 a;
        V3 w0;
        V3 dw;
        double tEnd = 0.0;
        int endKind = 0;  // 1 sliding ends, 2 rolling ends, 3 spin ends, 4 fall ends
        V2 fallFrom;
        int pocket = -1;
        // Dropped during a shot: stays in the hole area once potted, so a frame that covers
        // the whole drop still shows the entry.
        bool dropped = false;
        // Table-unit position of a resting ball: the master copy, so layouts round-trip.
        double lx = 0.0;
        double ly = 0.0;
        Quat q;
        double tq = 0.0;
        double orientation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        int hitBalls = 0;
        int hitBands = 0;
        double impulse = 0.0;
        int lastPartner = -1;
        double nextTime = 0.0;
        EventKind nextKind = EventKind::None;
        int nextIndex = 0;
    };

    struct Line {
        V2 a;
        V2 b;
        V2 n;
    };

    bool OnTable(const Ball& b) const;
    bool Translating(const Ball& b) const;
    V2 PositionAt(const Ball& b, double t) const;
    V2 VelocityAt(const Ball& b, double t) const;
    V3 SpinAt(const Ball& b, double t) const;
    void FoldRotation(Ball& b, double t);
    void StartSegment(Ball& b, double t, V2 p, V2 v, V3 w, int forcedEnd);
    void RestAt(Ball& b, double t);
    V2 ToInner(double x, double y) const;
    double ClampX(double x) const;
    double ClampY(double y) const;
    void ResetMotion();
    void PredictAll();
    void PredictBall(int i);
    void PredictPair(int i, int j);
    void Repredict(int i, int j);
    void HandleTransition(int i);
    void HandleLine(int i, int index);
    void HandlePoint(int i, int index);
    void HandlePocket(int i, int pocket);
    void HandlePair(int i, int j);
    void CushionHit(int i, V3 normal, int partner);
    void CountContact(int i, int partner, double speed, double impulse);
    bool AllAtRest() const;
    void FindNextEvent();
    void Snap();

    TableGeometry geometry_;
    PhysicsParams params_;
    double metres_ = 1.0;
    std::vector<Ball> balls_;
    std::vector<Line> lines_;
    std::vector<V2> points_;
    std::vector<V2> pocketCentres_;
    std::vector<double> pocketRadii_;
    std::vector<double> pairTime_;
    double now_ = 0.0;
    bool pending_ = false;
    // The earliest predicted event, kept between steps until a prediction changes.
    bool nextKnown_ = false;
    double nextTime_ = 0.0;
    int nextBall_ = -1;
    int nextPartner_ = -1;
    bool restKnown_ = false;
    bool atRest_ = false;
    int striker_ = 0;
    std::uint64_t eventCount_ = 0;
    ShotRecord record_;
};

}  // namespace kestrum
