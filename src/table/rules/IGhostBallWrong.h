#pragma once

namespace baize::table {

// Whether the ball the ghost ball predicts as the first contact may legally be hit first. Advice
// to the player only: the server judges fouls.
class IGhostBallWrong {
public:
    virtual ~IGhostBallWrong() = default;

    virtual bool IsMoveValid(int ballId) = 0;
};

}  // namespace baize::table
