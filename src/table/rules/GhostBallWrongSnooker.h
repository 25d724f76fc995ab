#pragma once

#include <memory>

#include "table/rules/IGhostBallWrong.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class TableModel;

// Snooker: the reds, any colour, or the one ball the server names (not the snookered ball of a
// free ball).
class GhostBallWrongSnooker : public IGhostBallWrong {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<table::TableModel> TableModel;

    bool IsMoveValid(int ballId) override;
};

}  // namespace baize::table
