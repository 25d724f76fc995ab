#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::shell {
class SoundSystem;
}

namespace baize::table {

class AfterShootSignal;
class BallColidedSignal;
class CueModel;
class LaserSightSelected;
class MegaSpinSelected;
class PhysicsEngine;
class PowerShotSelected;
class TableLifetime;
class TableStartSignal;

// The sounds every table shares, attached once when the table starts: each of six table signals
// is mapped to a call of the sound system. The listeners belong to the table's lifetime and end
// with the table.
class MapSharedTableSoundsCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<table::CueModel> CueModel;
    std::shared_ptr<table::PhysicsEngine> PhysicsEngine;
    std::shared_ptr<shell::SoundSystem> SoundSystem;
    std::shared_ptr<table::BallColidedSignal> BallColidedSignal;
    std::shared_ptr<table::AfterShootSignal> AfterShootSignal;
    std::shared_ptr<table::LaserSightSelected> LaserSightSelected;
    std::shared_ptr<table::PowerShotSelected> PowerShotSelected;
    std::shared_ptr<table::MegaSpinSelected> MegaSpinSelected;
    std::shared_ptr<table::TableStartSignal> TableStartSignal;
    std::shared_ptr<TableLifetime> Lifetime;
};

}  // namespace baize::table
