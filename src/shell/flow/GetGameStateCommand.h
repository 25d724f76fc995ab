#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::core {
class IPlayerService;
}
namespace baize::inject {
class Injector;
}

namespace baize::shell {

// After a game has ended, the player's game state is asked for again.
class GetGameStateCommand : public inject::Command {
public:
    std::shared_ptr<core::IPlayerService> PlayerService;

    void Inject(inject::Injector& injector);
    void SetPayload(const std::string& /*message*/) {}
    void Execute() override;
};

}  // namespace baize::shell
