#pragma once

#include <memory>

#include <cstdint>
#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class InputEnabledModel;
class PlayerInformationModel;
class PowerUpModel;
class TableModel;

// A new turn: power-ups off, the clock of the player to move set from the server's times (forced,
// so the avatars hear it even unchanged), the other clock zeroed, input only for the mover.
class CheckIsMyTurnCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    // The turn length less what the server says has passed since the move started; saturates.
    static std::int64_t TurnTimeLeft(std::int64_t turnMiliseconds, std::int64_t lastMoveStart,
                                     std::int64_t serverCurrent);

    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<table::PowerUpModel> PowerUpModel;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<PlayerInformationModel> PlayerAvatarModel;
    std::shared_ptr<PlayerInformationModel> OpponentAvatarModel;
};

}  // namespace baize::table
