#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class ResetSignal;

// A layout was applied: every ball view re-reads its ball.
class AfterBallsPositionUpdateCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<ResetSignal> Reset;
};

}  // namespace baize::table
