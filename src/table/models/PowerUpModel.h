#pragma once

#include <vector>

#include "common/values/NotifiableValue.h"

namespace baize::table {

// The power-ups of the next shot; all are switched off after every shot.
class PowerUpModel {
public:
    PowerUpModel() = default;
    PowerUpModel(const PowerUpModel&) = delete;
    PowerUpModel& operator=(const PowerUpModel&) = delete;

    common::NotifiableValue<bool> IsVisible{false};
    common::NotifiableValue<bool> LaserSightActive{false};
    common::NotifiableValue<bool> PowerShotActive{false};
    common::NotifiableValue<bool> MegaspinActive{false};
    // Online table: the holders of the power-ups chosen but not yet confirmed by the server, in
    // choice order (each points at one of the three holders above).
    std::vector<common::NotifiableValue<bool>*> QueuedPowerUps;
};

}  // namespace baize::table
