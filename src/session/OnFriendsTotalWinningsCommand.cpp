/*
 * Applies the totals of a friends ranking reply to the player's own social model and to the
 * playing friends, then announces that parsing is finished. Execute works in two passes: the whole
 * reply is first read into a local list, and the models are touched only once every entry has
 * passed its checks. This is what keeps a reply with one bad entry from being half applied.
 */
#include "session/OnFriendsTotalWinningsCommand.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "core/models/PlayerFriendsModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/signals/ParsedResultSignals.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "net/json/JSON.h"
#include "session/GameDocument.h"

namespace baize::session {

void OnFriendsTotalWinningsCommand::Inject(inject::Injector& injector) {
    PlayerFriendsModel = injector.Get<core::PlayerFriendsModel>();
    GamestateModel = injector.Get<core::PlayerGamestateModel>();
    FinishedParsingTotalWinningsSignal = injector.Get<core::FinishedParsingTotalWinningsSignal>();
}

void OnFriendsTotalWinningsCommand::Execute() {
    // (user id, total) in reply order.
    std::vector<std::pair<int, std::int64_t>> totals;
    try {
        const net::JSON json(Message);
        const auto& entries = doc::ArrayField(json, "highscores", "").list;
        totals.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string at = "highscores[" + std::to_string(i) + "]";
            const net::JSON& entry = doc::Object(entries[i], at);
            const auto total = doc::IntegerField<std::int64_t>(entry, "total_winnings", at);
            totals.emplace_back(doc::IntegerField<int>(entry, "user_id", at), total);
        }
    } catch (const GameDocumentError& e) {
        engine::Log::Error("OnFriendsTotalWinningsCommand: ", e.what());
        return;
    }
    // Taken by reference, so the writes below land in the shared models.
    auto& own = GamestateModel->PlayerSocialModel();
    auto& friends = PlayerFriendsModel->PlayingFriends;
    for (const auto& [id, total] : totals) {
        // With own winnings of 500, a total of 400 is ignored and 700 is stored. The friend lookup
        // is a separate test, not an else, and it overwrites even with a lower total. Ids that
        // match neither are skipped; for a friend listed twice the later total stays.
        if (id == own.ID && total > own.Winnings) {
            own.Winnings = total;
        }
        if (auto it = friends.find(id); it != friends.end()) {
            it->second->Winnings = total;
        }
    }
    FinishedParsingTotalWinningsSignal->Dispatch();
}

}  // namespace baize::session
