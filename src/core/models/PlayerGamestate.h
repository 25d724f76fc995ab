#pragma once

#include <memory>

#include "core/models/PlayerInfo.h"

namespace baize::inject {
class Injector;
}

namespace baize::core {

// The logged-in player's own state; creates all its parts and wires the inventory on injection.
class PlayerGamestate : public PlayerInfo {
public:
    PlayerGamestate();

    void Inject(inject::Injector& injector);
    // Injects the inventory, which thereby gets its count signals.
    void PostConstruct();

    std::weak_ptr<inject::Injector> Injector;
};

}  // namespace baize::core
