/*
 * Simulates a shot event by event: between events each ball follows a closed-form motion segment,
 * so its state is evaluated at a given time rather than stepped. Strike or Launch resets the
 * clock, starts the first segment and predicts event times. Advance repeatedly takes the earliest
 * event and passes it to a handler, which starts new motion and repredicts just the balls
 * involved. Finish writes the final positions back to the layout coordinates lx and ly, which the
 * getters read while no shot is pending. Layout y runs opposite to the inner y, which is in
 * metres.
 */
#include "Table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Impacts.h"
#include "Polynomial.h"

namespace kestrum {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kSpeedEpsilon = 1e-9;
constexpr double kSpinEpsilon = 1e-7;
// Past this many events Advance ends the shot, which bounds the work when contacts pile up.
constexpr std::uint64_t kMaxEventsPerShot = 20000;
constexpr int kEndSliding = 1;
constexpr int kEndRolling = 2;
constexpr int kEndSpin = 3;
// Balls, lines and points share the single lastPartner number: balls lie below 100, lines start at
// 100 and points at 200. The ranges stay distinct while there are no more than 100 balls and 100
// lines.
constexpr int kFirstLinePartner = 100;
constexpr int kFirstPointPartner = 200;
// A repeat contact with the same partner slower than this is the same contact settling.
constexpr double kRepeatContactSpeed = 0.01;

double SegmentDistance(V2 p, V2 a, V2 b) {
    const V2 ab = b - a;
    const double len2 = Dot(ab, ab);
    // A segment of zero length is treated as the point a, which avoids dividing by zero.
    double s = len2 > 0.0 ? Dot(p - a, ab) / len2 : 0.0;
    s = std::clamp(s, 0.0, 1.0);
    return Length(p - (a + s * ab));
}

}  // namespace

Table::Table(int tableType, int ballCount, const PhysicsParams& params)
    : geometry_(GeometryForTableType(tableType)), params_(params) {
    metres_ = geometry_.metresPerUnit;
    balls_.resize(static_cast<std::size_t>(std::clamp(ballCount, 1, kMaxBalls)));
    // Normals get the same y flip as the end points but no scaling, so their length is unchanged.
    for (const Cushion& c : geometry_.cushions) {
        lines_.push_back({ToInner(c.a.x, c.a.y), ToInner(c.b.x, c.b.y), {c.normal.x, -c.normal.y}});
    }
    for (const Cushion& c : geometry_.jaws) {
        lines_.push_back({ToInner(c.a.x, c.a.y), ToInner(c.b.x, c.b.y), {c.normal.x, -c.normal.y}});
        // Jaw ends are also kept as points, because a ball can strike a tip where the line test
        // finds no contact.
        points_.push_back(ToInner(c.a.x, c.a.y));
        points_.push_back(ToInner(c.b.x, c.b.y));
    }
    for (const Pocket& p : geometry_.pockets) {
        pocketCentres_.push_back(ToInner(p.centre.x, p.centre.y));
        pocketRadii_.push_back(p.radius * metres_);
    }
    // An n by n grid of absolute contact times, of which only the entries with i < j are used.
    pairTime_.assign(balls_.size() * balls_.size(), kInf);
    for (Ball& b : balls_) {
        // Every ball starts off the table until SetLayout, PlaceBall or ReturnToTable puts it
        // there.
        b.phase = Phase::Potted;
        b.tEnd = kInf;
    }
}

V2 Table::ToInner(double x, double y) const {
    return {x * metres_, -y * metres_};
}

// Resting balls may hang in a pocket's mouth, a little past the cushion lines.
double Table::ClampX(double x) const {
    const double limit = geometry_.halfLength + geometry_.ballRadius;
    return std::clamp(x, -limit, limit);
}

double Table::ClampY(double y) const {
    const double limit = geometry_.halfWidth + geometry_.ballRadius;
    return std::clamp(y, -limit, limit);
}

bool Table::OnTable(const Ball& b) const {
    return b.phase != Phase::Potted && b.phase != Phase::Falling && b.phase != Phase::Bottom;
}

bool Table::Translating(const Ball& b) const {
    return b.phase == Phase::Sliding || b.phase == Phase::Rolling;
}

V2 Table::PositionAt(const Ball& b, double t) const {
    switch (b.phase) {
    case Phase::Sliding:
    case Phase::Rolling: {
        // Time stops at the segment's end: past it the constant deceleration would push a ball
        // that had rolled to a stop backwards.
        const double tau = std::min(t, b.tEnd) - b.t0;
        return b.p0 + tau * b.v0 + (0.5 * tau * tau) * b.a;
    }
    case Phase::Falling: {
        // The ball slides evenly from where it crossed the rim to the pocket's centre during
        // fallTime.
        const double s = std::clamp((t - b.t0) / params_.fallTime, 0.0, 1.0);
        return b.fallFrom + s * (pocketCentres_[static_cast<std::size_t>(b.pocket)] - b.fallFrom);
    }
    default:
        return b.p0;
    }
}

V2 Table::VelocityAt(const Ball& b, double t) const {
    if (!Translating(b)) {
        return {};
    }
    const double tau = std::min(t, b.tEnd) - b.t0;
    return b.v0 + tau * b.a;
}

V3 Table::SpinAt(const Ball& b, double t) const {
    if (b.phase == Phase::Potted || b.phase == Phase::Stationary) {
        return {};
    }
    if (b.phase == Phase::Falling || b.phase == Phase::Bottom) {
        return b.w0;
    }
    const double tau = std::min(t, b.tEnd) - b.t0;
    return b.w0 + tau * b.dw;
}

// Adds the turn made since tq to the orientation. It reads the current segment, so it must run
// before t0, w0 or dw are overwritten. Calling it again for the same time does nothing.
void Table::FoldRotation(Ball& b, double t) {
    if (!(t > b.tq)) {
        return;
    }
    if (b.phase != Phase::Potted && b.phase != Phase::Stationary) {
        const double ta = std::max(b.tq, b.t0) - b.t0;
        const double tb = std::min(t, b.tEnd) - b.t0;
        if (tb > ta) {
            // Integrates the spin w0 + s * dw from ta to tb. With w0 = 10 and dw = -2 about one
            // axis, the first second gives 10 - 1 = 9 radians.
            const V3 turn = (tb - ta) * b.w0 + (0.5 * (tb * tb - ta * ta)) * b.dw;
            b.q = Normalised(FromRotationVector(turn) * b.q);
        }
    }
    b.tq = t;
}

// Chooses the ball's next motion from its velocity and spin, and works out when that motion ends.
// A forcedEnd other than 0 names what has just run out, and that quantity is set exactly, since a
// rounding residue could otherwise start another tiny segment of the same kind.
void Table::StartSegment(Ball& b, double t, V2 p, V2 v, V3 w, int forcedEnd) {
    FoldRotation(b, t);
    const double r = params_.ballRadius;
    const double g = params_.gravity;
    if (forcedEnd == kEndSliding) {
        w.x = -v.y / r;
        w.y = v.x / r;
    } else if (forcedEnd == kEndRolling) {
        v = {};
        w.x = 0.0;
        w.y = 0.0;
    } else if (forcedEnd == kEndSpin) {
        w.z = 0.0;
    }
    b.t0 = t;
    b.tq = t;
    b.p0 = p;
    b.a = {};
    b.dw = {};
    b.tEnd = kInf;
    b.endKind = 0;
    // Velocity of the ball's lowest point against the cloth. It is zero in pure rolling, where w.x
    // = -v.y / r and w.y = v.x / r.
    const V2 slip{v.x - r * w.y, v.y + r * w.x};
    const double slipSpeed = Length(slip);
    const double speed = Length(v);
    if (slipSpeed > kSpeedEpsilon) {
        const V2 dir = (1.0 / slipSpeed) * slip;
        const double mu = params_.slidingFriction;
        b.phase = Phase::Sliding;
        b.a = (-mu * g) * dir;
        // Friction torque on a solid sphere, whose moment of inertia is 2/5 m r^2; the mass
        // cancels out.
        const double k = 2.5 * mu * g / r;
        b.dw.x = -k * dir.y;
        b.dw.y = k * dir.x;
        // Slip shrinks by mu * g from the slowing ball and 2.5 * mu * g from its changing spin.
        // With the default friction and gravity that is 6.867 m/s^2, so a slip of 2 m/s lasts
        // about 0.29 s.
        b.tEnd = t + slipSpeed / (3.5 * mu * g);
        b.endKind = kEndSliding;
    } else if (speed > kSpeedEpsilon) {
        // Removes the slip left below the threshold, so the spin matches the speed exactly for the
        // whole segment.
        w.x = -v.y / r;
        w.y = v.x / r;
        const double mu = params_.rollingFriction;
        b.phase = Phase::Rolling;
        b.a = (-mu * g / speed) * v;
        b.dw.x = -b.a.y / r;
        b.dw.y = b.a.x / r;
        // Rolling lasts until the speed reaches zero: 1 m/s at the default friction takes 1 /
        // 0.0981, about 10.2 s.
        b.tEnd = t + speed / (mu * g);
        b.endKind = kEndRolling;
    } else {
        v = {};
        w.x = 0.0;
        w.y = 0.0;
        b.phase = Phase::Stationary;
    }
    if (std::fabs(w.z) > kSpinEpsilon) {
        const double decel = params_.spinDeceleration;
        b.dw.z = w.z > 0.0 ? -decel : decel;
        // Spin about the vertical fades independently of sliding and rolling, and the segment ends
        // at whichever stops first. A spin of 20 rad/s at the default rate lasts 2 s, so a 0.29 s
        // slide ends first and the next segment carries on with the remaining spin.
        const double tSpin = t + std::fabs(w.z) / decel;
        if (tSpin < b.tEnd) {
            b.tEnd = tSpin;
            b.endKind = kEndSpin;
        }
        if (b.phase == Phase::Stationary) {
            // A ball turning on the spot needs its own phase, so that its spin is still evaluated
            // and its end scheduled.
            b.phase = Phase::Spinning;
        }
    } else {
        w.z = 0.0;
    }
    b.v0 = v;
    b.w0 = w;
}

// Takes the position from lx and ly, not from the motion, so callers must store the resting place
// there first. It also clears the mark of having dropped into a pocket.
void Table::RestAt(Ball& b, double t) {
    FoldRotation(b, t);
    b.phase = Phase::Stationary;
    b.dropped = false;
    b.t0 = t;
    b.tq = t;
    b.p0 = ToInner(b.lx, b.ly);
    b.v0 = {};
    b.a = {};
    b.w0 = {};
    b.dw = {};
    b.tEnd = kInf;
    b.endKind = 0;
}

// Abandons a running shot without saving its positions. Balls without an entry, or whose entry is
// off the table, become potted.
void Table::SetLayout(const std::vector<LayoutEntry>& entries) {
    pending_ = false;
    for (std::size_t i = 0; i < balls_.size(); ++i) {
        Ball& b = balls_[i];
        // Marks the rotation as up to date, so that RestAt does not add a turn from the discarded
        // motion.
        b.tq = now_;
        if (i < entries.size() && entries[i].onTable) {
            b.lx = ClampX(entries[i].x);
            b.ly = ClampY(entries[i].y);
            RestAt(b, now_);
        } else {
            b.lx = 0.0;
            b.ly = 0.0;
            b.phase = Phase::Potted;
            b.dropped = false;
            b.p0 = {};
            b.tEnd = kInf;
        }
    }
}

std::vector<LayoutEntry> Table::Layout() const {
    std::vector<LayoutEntry> out(balls_.size());
    for (std::size_t i = 0; i < balls_.size(); ++i) {
        const Ball& b = balls_[i];
        if (b.phase == Phase::Potted) {
            continue;
        }
        // A ball still falling or at a pocket's bottom counts as on the table here until it is
        // potted.
        out[i].onTable = true;
        if (!pending_) {
            // Stored coordinates are returned as they are, since a trip through metres could
            // change their last digits.
            out[i].x = b.lx;
            out[i].y = b.ly;
        } else {
            const V2 p = PositionAt(b, now_);
            out[i].x = p.x / metres_;
            out[i].y = -p.y / metres_;
        }
    }
    return out;
}

// The id must be a valid index, as it is not checked. Any motion of the ball is dropped.
void Table::PlaceBall(int id, double x, double y) {
    Ball& b = balls_[static_cast<std::size_t>(id)];
    b.lx = ClampX(x);
    b.ly = ClampY(y);
    b.tq = std::max(b.tq, now_);
    RestAt(b, now_);
    if (pending_) {
        // The moved ball may now stand in another ball's path, so predictions made before the move
        // no longer hold.
        PredictAll();
    }
}

// Puts a potted ball on its spot or the nearest free place tried along the line. Returns false,
// leaving the ball as it was, when it is not potted or no place is free.
bool Table::ReturnToTable(int id) {
    Ball& b = balls_[static_cast<std::size_t>(id)];
    if (b.phase != Phase::Potted) {
        return false;
    }
    const bool snooker = geometry_.dRadius > 0.0;
    Vec2 spot = id == 0 ? geometry_.headSpot : geometry_.footSpot;
    if (snooker && id >= 1 && id <= 6) {
        spot = geometry_.colourSpots[id - 1];
    }
    const double step = 2.0 * geometry_.ballRadius + 1e-6;
    const double limit = geometry_.halfLength - geometry_.ballRadius;
    for (int k = 0; k < 200; ++k) {
        // Try the spot, then places further along the centre line, alternating sides.
        const int n = (k + 1) / 2;
        // For k = 0, 1, 2, 3, 4 the offsets are 0, +1, -1, +2 and -2 steps.
        const double x = spot.x + (k % 2 == 1 ? n : -n) * step;
        // Skips instead of stopping, because the place on the other side may still fit.
        if (std::fabs(x) > limit) {
            continue;
        }
        bool free = true;
        for (std::size_t j = 0; j < balls_.size() && free; ++j) {
            if (static_cast<int>(j) == id || !OnTable(balls_[j])) {
                continue;
            }
            const double dx = X(static_cast<int>(j)) - x;
            const double dy = Y(static_cast<int>(j)) - spot.y;
            // A step is one ball diameter plus a small gap, so a place is free when the two
            // centres are at least that far apart.
            free = dx * dx + dy * dy >= step * step;
        }
        if (free) {
            PlaceBall(id, x, spot.y);
            return true;
        }
    }
    return false;
}

// Limits a shot to usable ranges. The ball id passes unchanged, and Strike checks it.
Shot Table::Sanitise(const Shot& in) {
    Shot s = in;
    // Runs before each fmod or clamp, because a NaN would pass through both.
    auto finite = [](double v) { return std::isfinite(v) ? v : 0.0; };
    // Whole turns off the aim; fmod is exact, so wrapping twice changes nothing.
    s.alpha = std::fmod(finite(s.alpha), 6.283185307179586);
    s.angle = std::clamp(finite(s.angle), 0.0, 0.78539816339744828);
    s.x = finite(s.x);
    s.y = finite(s.y);
    const double r2 = s.x * s.x + s.y * s.y;
    // Keeps the cue's offset within the unit circle without changing its direction: (3, 4) becomes
    // almost exactly (0.6, 0.8).
    if (r2 > 1.0) {
        // Slightly inside the rim so that sanitising again changes nothing.
        const double k = (1.0 - 1e-12) / std::sqrt(r2);
        s.x *= k;
        s.y *= k;
    }
    s.force = std::clamp(finite(s.force), 0.0, 0.5);
    s.spinForce = std::clamp(finite(s.spinForce), 0.0, 1.0);
    return s;
}

// Restarts the clock at zero with the balls still on the table at rest at lx and ly. A running
// shot must be finished first, or its positions are lost.
void Table::ResetMotion() {
    now_ = 0.0;
    eventCount_ = 0;
    for (Ball& b : balls_) {
        b.lastPartner = -1;
        // A time left from the previous shot would be ahead of the new clock and make FoldRotation
        // skip turns.
        b.tq = 0.0;
        if (b.phase != Phase::Potted) {
            RestAt(b, 0.0);
        }
    }
    record_ = ShotRecord{};
}

void Table::Strike(const Shot& shot) {
    Finish();
    const Shot s = Sanitise(shot);
    ResetMotion();
    record_.shot = s;
    record_.hasShot = true;
    striker_ = s.ballId;
    pending_ = true;
    // An id out of range or a ball off the table still opens and records a shot, but no ball is
    // struck.
    if (s.ballId >= 0 && s.ballId < BallCount() &&
        OnTable(balls_[static_cast<std::size_t>(s.ballId)])) {
        Ball& b = balls_[static_cast<std::size_t>(s.ballId)];
        const BallMotion hit = CueImpact(params_, s);
        StartSegment(b, 0.0, b.p0, hit.v, hit.w, 0);
    }
    PredictAll();
}

// Like Strike, but takes the starting motion directly instead of from a cue impact and stores no
// shot in the record. The id must be a valid index.
void Table::Launch(int id, V2 velocity, V3 spin) {
    Finish();
    ResetMotion();
    striker_ = id;
    pending_ = true;
    Ball& b = balls_[static_cast<std::size_t>(id)];
    if (OnTable(b)) {
        StartSegment(b, 0.0, b.p0, velocity, spin, 0);
    }
    PredictAll();
}

void Table::PredictAll() {
    const int n = BallCount();
    for (int i = 0; i < n; ++i) {
        PredictBall(i);
    }
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            PredictPair(i, j);
        }
    }
}

// Refreshes the predictions that involve ball i and, unless j is negative, ball j. The rest stay
// valid because those balls keep their segments and the stored times are absolute.
void Table::Repredict(int i, int j) {
    const int n = BallCount();
    PredictBall(i);
    if (j >= 0) {
        PredictBall(j);
    }
    for (int k = 0; k < n; ++k) {
        if (k != i) {
            PredictPair(std::min(i, k), std::max(i, k));
        }
        // Leaves out k == i, since the pair of i and j has already been predicted from i's side.
        if (j >= 0 && k != j && k != i) {
            PredictPair(std::min(j, k), std::max(j, k));
        }
    }
}

// Finds the ball's next event that does not involve another ball. It clears the cached next event
// and rest state, which may depend on the old prediction.
void Table::PredictBall(int i) {
    nextKnown_ = false;
    restKnown_ = false;
    Ball& b = balls_[static_cast<std::size_t>(i)];
    b.nextTime = kInf;
    b.nextKind = EventKind::None;
    if (b.phase == Phase::Potted) {
        return;
    }
    if (b.phase == Phase::Falling || b.phase == Phase::Bottom) {
        b.nextTime = b.tEnd;
        b.nextKind = EventKind::Transition;
        return;
    }
    const V2 p = PositionAt(b, now_);
    if (std::isfinite(b.tEnd)) {
        b.nextTime = b.tEnd;
        b.nextKind = EventKind::Transition;
    }
    // Comes before the test for movement, so a resting ball placed over a hole drops as well.
    for (std::size_t k = 0; k < pocketCentres_.size(); ++k) {
        const V2 c = p - pocketCentres_[k];
        if (Dot(c, c) <= pocketRadii_[k] * pocketRadii_[k]) {
            // A ball over the hole drops whatever its motion.
            b.nextTime = now_;
            b.nextKind = EventKind::Pocket;
            b.nextIndex = static_cast<int>(k);
            return;
        }
    }
    if (!Translating(b)) {
        return;
    }
    // The motion formula holds only up to the segment's end. Later contacts are found when that
    // transition starts a new segment and predicts again.
    const double window = std::min(b.tEnd, params_.maxShotTime) - now_;
    if (!(window >= 0.0)) {
        return;
    }
    const V2 v = VelocityAt(b, now_);
    const V2 a = b.a;
    const double r = params_.ballRadius;
    // An upper bound on how far the ball can travel in the window, used to skip obstacles it
    // cannot reach before solving for their roots.
    const double reach = Length(v) * window + 0.5 * Length(a) * window * window + 1e-9;
    auto consider = [&](double tau, EventKind kind, int index) {
        // A negative tau means no contact. On a tie the event found first stays, so the end of the
        // segment wins over a contact at the same instant.
        if (tau >= 0.0 && now_ + tau < b.nextTime) {
            b.nextTime = now_ + tau;
            b.nextKind = kind;
            b.nextIndex = index;
        }
    };
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        const Line& line = lines_[k];
        if (SegmentDistance(p, line.a, line.b) > reach + r) {
            continue;
        }
        // The gap between the ball's surface and the line, with the normal pointing from the play
        // area into the cushion. A centre 0.5 m short of the line with a radius of 0.028575 starts
        // at 0.471425 and makes contact at zero.
        const double c[5] = {-(Dot(line.n, p - line.a) + r), -Dot(line.n, v), -0.5 * Dot(line.n, a),
                             0.0, 0.0};
        const double tau = FirstEntry(c, window);
        if (tau < 0.0) {
            continue;
        }
        const V2 q = p + tau * v + (0.5 * tau * tau) * a;
        const V2 ab = line.b - line.a;
        // The root is for an endless line, so a hit counts only if the contact lies between the
        // segment's ends.
        const double s = Dot(q - line.a, ab) / Dot(ab, ab);
        if (s >= 0.0 && s <= 1.0) {
            consider(tau, EventKind::Line, static_cast<int>(k));
        }
    }
    // Squared distance from the centre to the moving ball, less radius squared. With the offset
    // written as cc + bb t + aa t^2, squaring it gives the five coefficients.
    auto circle = [&](V2 centre, double radius, double out[5]) {
        const V2 cc = p - centre;
        const V2 bb = v;
        const V2 aa = 0.5 * a;
        out[0] = Dot(cc, cc) - radius * radius;
        out[1] = 2.0 * Dot(bb, cc);
        out[2] = Dot(bb, bb) + 2.0 * Dot(aa, cc);
        out[3] = 2.0 * Dot(aa, bb);
        out[4] = Dot(aa, aa);
    };
    for (std::size_t k = 0; k < points_.size(); ++k) {
        if (Length(p - points_[k]) - r > reach) {
            continue;
        }
        double c[5];
        circle(points_[k], r, c);
        consider(FirstEntry(c, window), EventKind::Point, static_cast<int>(k));
    }
    for (std::size_t k = 0; k < pocketCentres_.size(); ++k) {
        if (Length(p - pocketCentres_[k]) - pocketRadii_[k] > reach) {
            continue;
        }
        double c[5];
        // Uses the pocket's radius alone: a ball drops when its centre crosses the rim, not when
        // its edge does.
        circle(pocketCentres_[k], pocketRadii_[k], c);
        consider(FirstEntry(c, window), EventKind::Pocket, static_cast<int>(k));
    }
}

// Stores when balls i and j will touch, or infinity if no contact is found. Callers must pass i <
// j, as FindNextEvent reads only that half of the grid.
void Table::PredictPair(int i, int j) {
    nextKnown_ = false;
    const std::size_t n = balls_.size();
    double& slot = pairTime_[static_cast<std::size_t>(i) * n + static_cast<std::size_t>(j)];
    slot = kInf;
    const Ball& bi = balls_[static_cast<std::size_t>(i)];
    const Ball& bj = balls_[static_cast<std::size_t>(j)];
    if (!OnTable(bi) || !OnTable(bj)) {
        return;
    }
    const bool mi = Translating(bi);
    const bool mj = Translating(bj);
    if (!mi && !mj) {
        return;
    }
    // Ends at the earlier of the two segment ends, because the relative acceleration changes
    // there.
    double end = params_.maxShotTime;
    if (mi) {
        end = std::min(end, bi.tEnd);
    }
    if (mj) {
        end = std::min(end, bj.tEnd);
    }
    const double window = end - now_;
    if (!(window >= 0.0)) {
        return;
    }
    // Treats ball i as fixed and j as moving relative to it, which reduces the problem to a point
    // entering a circle of two ball radii.
    const V2 cc = PositionAt(bj, now_) - PositionAt(bi, now_);
    const V2 bb = VelocityAt(bj, now_) - VelocityAt(bi, now_);
    const V2 aa = 0.5 * ((mj ? bj.a : V2{}) - (mi ? bi.a : V2{}));
    const double d = 2.0 * params_.ballRadius;
    // The acceleration term has no further factor of one half, because aa is already halved.
    const double reach = Length(bb) * window + Length(aa) * window * window + 1e-9;
    if (Length(cc) - d > reach) {
        return;
    }
    const double c[5] = {Dot(cc, cc) - d * d, 2.0 * Dot(bb, cc), Dot(bb, bb) + 2.0 * Dot(aa, cc),
                         2.0 * Dot(aa, bb), Dot(aa, aa)};
    const double tau = FirstEntry(c, window);
    if (tau >= 0.0) {
        slot = now_ + tau;
    }
}

// Runs the shot up to time t and returns true once it is over, or when none is pending. Handlers
// change the predictions, so the earliest event is looked up again after each one.
bool Table::Advance(double t) {
    if (!pending_) {
        return true;
    }
    const double target = std::min(t, params_.maxShotTime);
    for (;;) {
        // The next event stays cached between calls, so small time steps that reach no event need
        // no new search.
        if (!nextKnown_) {
            FindNextEvent();
        }
        const int bi = nextBall_;
        const int bj = nextPartner_;
        const double best = nextTime_;
        if (bi < 0 || best > target) {
            break;
        }
        nextKnown_ = false;
        restKnown_ = false;
        if (++eventCount_ > kMaxEventsPerShot) {
            Finish();
            return true;
        }
        // Keeps the clock from moving backwards when a predicted time falls just before it.
        now_ = std::max(now_, best);
        if (bj >= 0) {
            HandlePair(bi, bj);
            continue;
        }
        Ball& b = balls_[static_cast<std::size_t>(bi)];
        switch (b.nextKind) {
        case EventKind::Transition:
            HandleTransition(bi);
            break;
        case EventKind::Line:
            HandleLine(bi, b.nextIndex);
            break;
        case EventKind::Point:
            HandlePoint(bi, b.nextIndex);
            break;
        case EventKind::Pocket:
            HandlePocket(bi, b.nextIndex);
            break;
        case EventKind::None:
            b.nextTime = kInf;
            break;
        }
    }
    // No event remains up to the target, so the clock can move straight there.
    now_ = std::max(now_, target);
    if (!restKnown_) {
        atRest_ = AllAtRest();
        restKnown_ = true;
    }
    if (atRest_ || now_ >= params_.maxShotTime) {
        Finish();
        return true;
    }
    return false;
}

// Strict comparisons settle ties for the lower index, and for a single ball's event over a pair's.
// With nothing scheduled, nextBall_ stays -1, which makes Advance stop.
void Table::FindNextEvent() {
    const int n = BallCount();
    const std::size_t nn = balls_.size();
    double best = kInf;
    int bi = -1;
    int bj = -1;
    for (int i = 0; i < n; ++i) {
        if (balls_[static_cast<std::size_t>(i)].nextTime < best) {
            best = balls_[static_cast<std::size_t>(i)].nextTime;
            bi = i;
        }
    }
    for (int i = 0; i < n; ++i) {
        const double* row = &pairTime_[static_cast<std::size_t>(i) * nn];
        for (int j = i + 1; j < n; ++j) {
            if (row[j] < best) {
                best = row[j];
                bi = i;
                bj = j;
            }
        }
    }
    nextTime_ = best;
    nextBall_ = bi;
    nextPartner_ = bj;
    nextKnown_ = true;
}

void Table::HandleTransition(int i) {
    Ball& b = balls_[static_cast<std::size_t>(i)];
    const double t = b.tEnd;
    if (b.phase == Phase::Falling) {
        FoldRotation(b, t);
        b.phase = Phase::Bottom;
        b.p0 = pocketCentres_[static_cast<std::size_t>(b.pocket)];
        b.t0 = t;
        // The ball waits at the bottom before it is potted. With the default times, potting comes
        // 0.08 + 0.2 = 0.28 s after it crosses the rim.
        b.tEnd = t + params_.bottomTime;
    } else if (b.phase == Phase::Bottom) {
        FoldRotation(b, t);
        b.phase = Phase::Potted;
        b.p0 = {};
        b.lx = 0.0;
        b.ly = 0.0;
        b.tEnd = kInf;
    } else {
        // Passing endKind tells StartSegment which quantity has just run out.
        StartSegment(b, t, PositionAt(b, t), VelocityAt(b, t), SpinAt(b, t), b.endKind);
    }
    Repredict(i, -1);
}

void Table::CountContact(int i, int partner, double speed, double impulse) {
    Ball& b = balls_[static_cast<std::size_t>(i)];
    // Ignores a slow repeat, so a ball settling against a cushion at 0.005 m/s adds no hits, while
    // a return at 0.02 m/s counts again.
    if (partner == b.lastPartner && speed < kRepeatContactSpeed) {
        return;
    }
    b.lastPartner = partner;
    if (partner < kFirstLinePartner) {
        ++b.hitBalls;
    } else {
        ++b.hitBands;
        // Counts cushion contacts of every ball, not just the striker's, once the striker has
        // touched another ball.
        if (record_.firstHit >= 0) {
            ++record_.cushionsAfterFirstHit;
        }
    }
    // Scales the impulse to at most 1: with a scale of 1.36, an impulse of 0.68 gives 0.5.
    b.impulse = std::min(1.0, impulse / params_.impulseScale);
}

void Table::HandlePair(int i, int j) {
    Ball& bi = balls_[static_cast<std::size_t>(i)];
    Ball& bj = balls_[static_cast<std::size_t>(j)];
    const double t = now_;
    const V2 pi = PositionAt(bi, t);
    const V2 pj = PositionAt(bj, t);
    // Both balls' states are read before either segment is replaced, since the impact needs the
    // motion from just before contact.
    BallMotion a{VelocityAt(bi, t), SpinAt(bi, t)};
    BallMotion b{VelocityAt(bj, t), SpinAt(bj, t)};
    const V2 d = pj - pi;
    const double dist = Length(d);
    // Coinciding centres have no direction between them, so a fixed normal is used instead of
    // dividing by zero.
    const ImpactResult impact =
        BallBallImpact(params_, dist > 0.0 ? (1.0 / dist) * d : V2{1.0, 0.0}, a, b);
    StartSegment(bi, t, pi, a.v, a.w, 0);
    StartSegment(bj, t, pj, b.v, b.w, 0);
    CountContact(i, j, impact.approachSpeed, impact.normalImpulse);
    CountContact(j, i, impact.approachSpeed, impact.normalImpulse);
    if (record_.firstHit < 0 && (i == striker_ || j == striker_)) {
        // The first ball contact involving the striker sets this, and later ones leave it alone.
        record_.firstHit = i == striker_ ? j : i;
    }
    Repredict(i, j);
}

// Shared by lines and points. The normal must point from the ball towards the cushion, and partner
// must already carry its range offset.
void Table::CushionHit(int i, V3 normal, int partner) {
    Ball& b = balls_[static_cast<std::size_t>(i)];
    const double t = now_;
    const V2 p = PositionAt(b, t);
    BallMotion motion{VelocityAt(b, t), SpinAt(b, t)};
    const ImpactResult impact = CushionImpact(params_, Flat(normal), motion);
    StartSegment(b, t, p, motion.v, motion.w, 0);
    CountContact(i, partner, impact.approachSpeed, impact.normalImpulse);
    Repredict(i, -1);
}

void Table::HandleLine(int i, int index) {
    const Line& line = lines_[static_cast<std::size_t>(index)];
    CushionHit(i, Lift(line.n), kFirstLinePartner + index);
}

void Table::HandlePoint(int i, int index) {
    const Ball& b = balls_[static_cast<std::size_t>(i)];
    // Points from the ball to the tip, the same sense as the line normals.
    const V2 d = points_[static_cast<std::size_t>(index)] - PositionAt(b, now_);
    const double len = Length(d);
    const V2 n = len > 0.0 ? (1.0 / len) * d : V2{1.0, 0.0};
    CushionHit(i, Lift(n), kFirstPointPartner + index);
}

void Table::HandlePocket(int i, int pocket) {
    Ball& b = balls_[static_cast<std::size_t>(i)];
    const double t = now_;
    const V2 p = PositionAt(b, t);
    const V3 w = SpinAt(b, t);
    // Adds the turn up to the rim while the old segment is still in place, before the fields below
    // replace it.
    FoldRotation(b, t);
    b.phase = Phase::Falling;
    b.dropped = true;
    b.fallFrom = p;
    b.p0 = p;
    b.pocket = pocket;
    b.t0 = t;
    b.tq = t;
    b.v0 = {};
    b.a = {};
    // The spin is kept without decay, so the ball goes on turning as it falls although its
    // velocity is cleared.
    b.w0 = w;
    b.dw = {};
    b.tEnd = t + params_.fallTime;
    // Recorded on crossing the rim, so the order is that of entry, even if the shot ends before
    // the ball reaches the bottom.
    record_.potted.push_back({i, pocket});
    Repredict(i, -1);
}

// A ball spinning on the spot counts as at rest, so the shot can end while it still turns; Snap
// then stops the spin.
bool Table::AllAtRest() const {
    for (const Ball& b : balls_) {
        if (b.phase != Phase::Stationary && b.phase != Phase::Spinning &&
            b.phase != Phase::Potted) {
            return false;
        }
    }
    return true;
}

// Brings every ball to its final state at the current time. Balls still falling are potted at
// once.
void Table::Snap() {
    for (Ball& b : balls_) {
        if (b.phase == Phase::Falling || b.phase == Phase::Bottom) {
            FoldRotation(b, now_);
            b.phase = Phase::Potted;
            b.p0 = {};
            b.lx = 0.0;
            b.ly = 0.0;
            b.tEnd = kInf;
            continue;
        }
        if (b.phase == Phase::Potted) {
            continue;
        }
        const V2 p = PositionAt(b, now_);
        FoldRotation(b, now_);
        const V2 master = ToInner(b.lx, b.ly);
        // Only balls that have moved get new coordinates; the others keep their layout values to
        // the last digit.
        if (p.x != master.x || p.y != master.y) {
            // Clamped like a layout, so that reading and setting the layout changes nothing.
            b.lx = ClampX(p.x / metres_);
            b.ly = ClampY(-p.y / metres_);
        }
        b.tq = now_;
        RestAt(b, now_);
    }
}

// Does nothing when no shot is running, so it can be called freely before a new one. Snap works
// from the motion, and clearing pending_ afterwards switches the getters to lx and ly.
void Table::Finish() {
    if (!pending_) {
        return;
    }
    Snap();
    pending_ = false;
}

// A potted ball reads as 0. During a shot the position comes from the motion at the current time,
// converted back to layout units.
double Table::X(int id) {
    const Ball& b = balls_[static_cast<std::size_t>(id)];
    if (b.phase == Phase::Potted) {
        return 0.0;
    }
    if (!pending_) {
        return b.lx;
    }
    return PositionAt(b, now_).x / metres_;
}

double Table::Y(int id) {
    const Ball& b = balls_[static_cast<std::size_t>(id)];
    if (b.phase == Phase::Potted) {
        return 0.0;
    }
    if (!pending_) {
        return b.ly;
    }
    // Undoes the sign change made by ToInner.
    return -PositionAt(b, now_).y / metres_;
}

bool Table::IsUnderTable(int id) const {
    return balls_[static_cast<std::size_t>(id)].phase == Phase::Potted;
}

// The dropped mark tells a ball that fell into a pocket from one the layout left off the table. It
// stays set after potting until the ball is placed again or a new layout is set.
bool Table::IsInHoleArea(int id) const {
    const Ball& b = balls_[static_cast<std::size_t>(id)];
    return b.phase == Phase::Falling || b.phase == Phase::Bottom ||
           (b.phase == Phase::Potted && b.dropped);
}

bool Table::IsInHoleAreaBottom(int id) const {
    return balls_[static_cast<std::size_t>(id)].phase == Phase::Bottom;
}

// Brings the rotation up to the current time and refreshes the drawn matrix, which changes only
// here.
void Table::UpdateRotation(int id) {
    Ball& b = balls_[static_cast<std::size_t>(id)];
    FoldRotation(b, now_);
    double m[9];
    ToMatrix(b.q, m);
    // The view draws the ball mirrored through its own axes; this form makes the drawn ball
    // turn the way the physical one does.
    const double s[3] = {-1.0, 1.0, -1.0};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Takes the transpose, then flips the entries whose row and column signs differ: entry
            // (0, 1) becomes -m[3], while (0, 2) becomes m[6].
            b.orientation[3 * i + j] = s[i] * s[j] * m[3 * j + i];
        }
    }
}

// These three getters use inner coordinates, so y has the opposite sign to Y().
V2 Table::PositionSI(int id) const {
    return PositionAt(balls_[static_cast<std::size_t>(id)], now_);
}
V2 Table::VelocitySI(int id) const {
    return VelocityAt(balls_[static_cast<std::size_t>(id)], now_);
}
V3 Table::SpinSI(int id) const {
    return SpinAt(balls_[static_cast<std::size_t>(id)], now_);
}

}  // namespace kestrum
