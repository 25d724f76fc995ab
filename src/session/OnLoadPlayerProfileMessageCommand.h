#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class ParsePlayerInfoSignal;
class ParsePlayerProfileSignal;
}  // namespace baize::core

namespace baize::session {

// The "get_player_profile" reply: another player's profile when it names a "user_id", else the
// player's own info.
class OnLoadPlayerProfileMessageCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { MessageParams = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::string MessageParams;
    std::shared_ptr<core::ParsePlayerInfoSignal> ParsePlayerInfoSignal;
    std::shared_ptr<core::ParsePlayerProfileSignal> ParsePlayerProfileSignal;
};

}  // namespace baize::session
