#pragma once

#include <memory>

#include "inject/Command.h"
#include "net/json/JSON.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class DailyBonusModel;
class PlayerGamestateModel;
class PlayerInfoUpdatedSignal;
class ServerTimeModel;
class ShopModel;
}  // namespace baize::core

namespace baize::session {

struct PlayerInfoDocument;

// Writes a player-info document into the player's models, then announces it. A document that
// fails its checks is logged and changes nothing.
class ParsePlayerInfoCommand : public inject::Command {
public:
    void SetPayload(const std::shared_ptr<const net::JSON>& json) { gamestateJSON = json; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<const net::JSON> gamestateJSON;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::PlayerInfoUpdatedSignal> PlayerInfoUpdated;
    std::shared_ptr<core::ServerTimeModel> ServerTimeModel;
    std::shared_ptr<core::DailyBonusModel> DailyBonusModel;
    std::shared_ptr<core::ShopModel> ShopModel;

private:
    void WriteInventory(const PlayerInfoDocument& info);
};

}  // namespace baize::session
