#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class CueModel;
class PhysicsEngine;
class ShootSignal;
class StateInTable;
class TableModel;

// Strikes the cue ball with the cue model's shot, enters the cue animation and announces the
// shot with the library's strike text.
class MakeShootCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    // The strength along the cue: force x sqrt(1 - x^2 - y^2), the root rounded to single
    // precision, the product in double.
    static double StrikeForce(double force, double hitX, double hitY);

    std::shared_ptr<table::CueModel> CueModel;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<table::ShootSignal> ShootSignal;
    std::shared_ptr<table::PhysicsEngine> PhysicsEngine;
    std::shared_ptr<table::StateInTable> StateInTable;
};

}  // namespace baize::table
