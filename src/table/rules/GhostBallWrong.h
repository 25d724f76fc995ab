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

class TableModel;

// 8-ball and UK 8-ball: the group of the side to move decides.
class GhostBallWrong : public IGhostBallWrong {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;

    bool IsMoveValid(int ballId) override;
};

}  // namespace baize::table
