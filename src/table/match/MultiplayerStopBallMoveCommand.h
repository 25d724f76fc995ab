#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class PhysicsEngine;
class TableService;

// The local simulation came to rest (the own shot or the opponent's replayed one): the physics
// library's account of it goes to the server, which judges by it.
class MultiplayerStopBallMoveCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<table::PhysicsEngine> PhysicsEngine;
    std::shared_ptr<table::TableService> TableService;
};

}  // namespace baize::table
