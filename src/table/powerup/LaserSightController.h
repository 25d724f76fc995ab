#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"

namespace baize::table {

class PowerUpModel;

// One of a plain and a laser-sight variant of a graphic: its sprites show only in its state.
class LaserSightController
    : public engine::Cloneable<LaserSightController, common::InjectedBehaviour> {
public:
    bool needsPowerUp = false;
    std::shared_ptr<PowerUpModel> PowersModel;

    void Inject(inject::Injector& injector) override;

protected:
    void OnStart() override;

private:
    void Apply();
};

}  // namespace baize::table
