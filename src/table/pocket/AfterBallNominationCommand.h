#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class AnsweredSignal;
class TableModel;

// The nominated ball is kept for the next verdict and sent as the answer.
class AfterBallNominationCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(int index) { index_ = index; }
    void Execute() override;

    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<table::AnsweredSignal> AnsweredSignal;

private:
    int index_ = 0;
};

}  // namespace baize::table
