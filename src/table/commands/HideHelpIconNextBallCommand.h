#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class TableModel;

// 9-ball: once the shot runs no ball is named, which hides the next-ball marker until the
// server names the next one.
class HideHelpIconNextBallCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<table::TableModel> TableModel;
};

}  // namespace baize::table
