#pragma once

#include <memory>

#include "common/values/NotifiableValue.h"
#include "inject/Command.h"

namespace baize::core {
class IItemService;
}
namespace baize::inject {
class Injector;
}

namespace baize::table {

class PowerUpModel;

namespace Multiplayer {

// Online, a chosen power-up waits in the queue until the server accepts its use; a choice of one
// already on or already waiting asks nothing.
class ActivatePowerUpCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<table::PowerUpModel> PowerUpModel;
    std::shared_ptr<core::IItemService> ItemService;

protected:
    virtual common::NotifiableValue<bool>& Holder() const = 0;
};

class ActivateLaserSightCommand : public ActivatePowerUpCommand {
protected:
    common::NotifiableValue<bool>& Holder() const override;
};

class ActivateMegaSpinCommand : public ActivatePowerUpCommand {
protected:
    common::NotifiableValue<bool>& Holder() const override;
};

class ActivatePowerShotCommand : public ActivatePowerUpCommand {
protected:
    common::NotifiableValue<bool>& Holder() const override;
};

}  // namespace Multiplayer

}  // namespace baize::table
