#pragma once

#include <memory>

#include "inject/Command.h"
#include "net/json/JSON.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class PlayerFriendsModel;
}

namespace baize::session {

// Adds the friends of the login provider's feed to the friends model: every friend by provider
// id, and those with a game account (an id above 0) also by game id. A feed failing its checks
// is logged and adds nobody.
class ParseFriendsCommand : public inject::Command {
public:
    void SetPayload(const std::shared_ptr<const net::JSON>& json) { FriendsDataJson = json; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<const net::JSON> FriendsDataJson;
    std::shared_ptr<core::PlayerFriendsModel> PlayerFriendsModel;
};

}  // namespace baize::session
