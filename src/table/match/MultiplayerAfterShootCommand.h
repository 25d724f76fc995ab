#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class PlayerInformationModel;

// Once a shot is made both turn clocks stop.
class MultiplayerAfterShootCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<PlayerInformationModel> PlayerAvatarModel;
    std::shared_ptr<PlayerInformationModel> OpponentAvatarModel;
};

}  // namespace baize::table
