#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class GamesInfoResultSignal;
}

namespace baize::session {

// The "get_current_games_info" reply, handed to the lobby as it arrived.
class OnLoadGamesInfoMessageCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { MessageParams = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::string MessageParams;
    std::shared_ptr<core::GamesInfoResultSignal> GamesInfoResultSignal;
};

}  // namespace baize::session
