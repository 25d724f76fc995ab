#pragma once

namespace baize::table {

class BallModel;

// Which balls the local player may take in hand; one stateless policy per mode of play.
class IDragPolicy {
public:
    virtual ~IDragPolicy() = default;

    virtual bool CanBallBeDragged(const BallModel& ballModel) const = 0;
};

// Online tables: only the cue ball.
class MultiplayerDragPolicy final : public IDragPolicy {
public:
    bool CanBallBeDragged(const BallModel& ballModel) const override;
};

// Practice table: every ball still in play.
class SinglePlayerDragPolicy final : public IDragPolicy {
public:
    bool CanBallBeDragged(const BallModel& ballModel) const override;
};

// Tutorial: none.
class ZeroDragPolicy final : public IDragPolicy {
public:
    bool CanBallBeDragged(const BallModel& /*ballModel*/) const override { return false; }
};

}  // namespace baize::table
