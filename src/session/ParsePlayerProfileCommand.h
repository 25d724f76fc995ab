#pragma once

#include <memory>

#include "inject/Command.h"
#include "net/json/JSON.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class LoadedPlayerProfileSignal;
class PlayerProfileModel;
}  // namespace baize::core

namespace baize::session {

// Builds another player's profile, a new model each time, and hands it on. A document failing
// its checks is logged and nothing is announced.
class ParsePlayerProfileCommand : public inject::Command {
public:
    void SetPayload(const std::shared_ptr<const net::JSON>& json) { gamestateJSON = json; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    // GameDocumentError naming the first value that is missing or of the wrong kind.
    static std::shared_ptr<core::PlayerProfileModel> Read(const net::JSON& document);

    std::shared_ptr<const net::JSON> gamestateJSON;
    std::shared_ptr<core::LoadedPlayerProfileSignal> LoadedPlayerProfileSignal;
};

}  // namespace baize::session
