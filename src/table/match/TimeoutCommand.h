#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class TableService;

// The clock of the player to move ran out; the server decides what follows.
class TimeoutCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<table::TableService> TableService;
};

}  // namespace baize::table
