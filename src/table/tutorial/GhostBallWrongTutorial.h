#pragma once

#include <memory>

#include "table/rules/IGhostBallWrong.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class ITableTutorialModel;

// The tutorial: only the ball the lesson waits for is a valid first contact.
class GhostBallWrongTutorial : public IGhostBallWrong {
public:
    void Inject(inject::Injector& injector);
    std::shared_ptr<ITableTutorialModel> TableTutorialModel;

    bool IsMoveValid(int ballId) override;
};

}  // namespace baize::table
