#pragma once

#include <memory>

#include "table/rules/IGhostBallWrong.h"

namespace baize::core {
class PlayerGamestateModel;
}
namespace baize::inject {
class Injector;
}

namespace baize::table {

class IBallsCollection;
class TableModel;

// 9-ball: the lowest-numbered object ball still in play, or any ball during a push-out.
class GhostBallWrong9Ball : public IGhostBallWrong {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    // The table's views, "AllBalls".
    std::shared_ptr<IBallsCollection> BallsOnTable;

    // With no object ball in play no ball is the one to hit.
    bool IsMoveValid(int ballId) override;
};

}  // namespace baize::table
