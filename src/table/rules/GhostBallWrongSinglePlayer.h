#pragma once

#include "table/rules/IGhostBallWrong.h"

namespace baize::table {

// The practice table: every ball is a valid first contact.
class GhostBallWrongSinglePlayer : public IGhostBallWrong {
public:
    bool IsMoveValid(int /*ballId*/) override { return true; }
};

}  // namespace baize::table
