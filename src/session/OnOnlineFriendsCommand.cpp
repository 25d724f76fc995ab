/*
 * Treats the pushed id list as the full set of friends online and copies it onto the models in
 * PlayingFriends, which are keyed by game id. With no such friends the message is not even parsed.
 */
#include "session/OnOnlineFriendsCommand.h"

#include "core/models/JsonNumber.h"
#include "core/models/PlayerFriendsModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "net/json/JSON.h"

namespace baize::session {

void OnOnlineFriendsCommand::Inject(inject::Injector& injector) {
    PlayerFriendsModel = injector.Get<core::PlayerFriendsModel>();
}

void OnOnlineFriendsCommand::Execute() {
    engine::Log::Info("Friends online: ", Message);
    auto& friends = PlayerFriendsModel->PlayingFriends;
    if (friends.empty()) {
        return;
    }
    const net::JSON json(Message);
    const net::JSON* online = json.GetField("online_friends_id");
    if (online == nullptr || !online->IsArray()) {
        engine::Log::Error("OnOnlineFriendsCommand: no \"online_friends_id\" array");
        return;
    }
    // Everyone is reset first, since the message names only those online. This comes after the
    // array check, so a malformed message leaves the old marks standing.
    for (auto& [id, model] : friends) {
        model->IsLoggedIn.SetValue(false);
    }
    for (const auto& entry : online->list) {
        if (!entry.IsNumber()) {
            continue;
        }
        auto it = friends.find(core::TruncateNumber<int>(entry.n));
        if (it != friends.end()) {
            it->second->IsLoggedIn.SetValue(true);
        }
    }
}

}  // namespace baize::session
