/*
 * Reads a push of granted achievements and queues them under the game they belong to. Execute
 * works in two phases: it parses the game id and the entries into locals, then changes the shared
 * pending model. A failure in the first phase is logged and leaves the model as it was.
 */
#include "session/handlers/OnAchievementsGrantedMessageCommand.h"

#include <stdexcept>
#include <vector>

#include "core/models/AchievementModel.h"
#include "core/models/PendingAchievementsModel.h"
#include "core/types/GameTypesHelper.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "session/GameDocument.h"
#include "session/handlers/ReplyDocument.h"

namespace baize::session {

void OnAchievementsGrantedMessageCommand::Inject(inject::Injector& injector) {
    PendingAchievementsModel = injector.Get<core::PendingAchievementsModel>();
}

void OnAchievementsGrantedMessageCommand::Execute() {
    core::GameTypes gameType = core::GameTypes::Undefined;
    std::vector<core::AchievementModel> granted;
    try {
        const net::JSON push = ReadReplyObject(MessageParams);
        const std::string& gameId = doc::TextField(push, "game_id", "");
        gameType = core::GameTypesHelper::GetTypeEnum(gameId);
        // An unknown game has no queue to go to, so the whole push is dropped.
        if (gameType == core::GameTypes::Undefined) {
            engine::Log::Warning("OnAchievementsGrantedMessageCommand: unknown \"game_id\" \"",
                                 gameId, "\"; ignored");
            return;
        }
        // Every entry is read before any is added, so a bad one adds none.
        const net::JSON& entries = doc::ArrayField(push, "user_achievements", "");
        for (const net::JSON& entry : entries.list) {
            granted.emplace_back(entry);
        }
    } catch (const std::exception& e) {
        engine::Log::Warning("OnAchievementsGrantedMessageCommand: ", e.what());
        return;
    }
    for (const auto& achievement : granted) {
        PendingAchievementsModel->Add(gameType, achievement);
    }
    // Lowered after the additions, so whoever sees the flag down finds the new entries already
    // queued.
    PendingAchievementsModel->AchievementsChecked = false;
}

}  // namespace baize::session
