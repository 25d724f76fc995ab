/*
 * Filters the chat signal down to one player's messages and passes them to that avatar's bubble.
 * The signal reaches every listening controller, so each compares the sender with its own model's
 * user ID.
 */
#include "table/chat/ChatBubbleController.h"

#include "core/models/PlayerGamestateModel.h"
#include "core/signals/MatchmakingSignals.h"
#include "engine/template/ReferenceMap.h"
#include "inject/Injector.h"
#include "shell/settings/SettingsModel.h"
#include "table/chat/ChatBubbleView.h"
#include "table/match/PlayerInformationModel.h"

namespace baize::table {

void ChatBubbleController::Inject(inject::Injector& injector) {
    DisplayChatMessage = injector.Get<core::DisplayChatMessage>();
    SettingsModel = injector.Get<shell::SettingsModel>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
}

void ChatBubbleController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(bubble);
}

void ChatBubbleController::SetModel(std::shared_ptr<PlayerInformationModel> model) {
    model_ = std::move(model);
    Mirror();
}

// Runs from both SetModel and OnStart, so the bubble gets its side whichever order the model and
// the start come in; it does nothing until both bubble and model exist.
void ChatBubbleController::Mirror() {
    if (auto* b = bubble.Get(); b && model_) {
        b->SetRight(!model_->IsPlayer);
    }
}

void ChatBubbleController::OnStart() {
    Mirror();
    Connections() += DisplayChatMessage->AddListener(
        [this](std::int32_t sender, const std::string& key) { DisplayMessage(sender, key); });
}

void ChatBubbleController::DisplayMessage(int senderId, const std::string& key) {
    auto* b = bubble.Get();
    // The setting is read for each message, so switching chat off takes effect from the next one.
    if (!b || !model_ || senderId != model_->UserID.Value() ||
        !SettingsModel->ChatEnabled.Value()) {
        return;
    }
    // The player's own messages appear without the pop sound. The flag must be set before
    // DisplayText, which may show the text at once.
    b->popSound = senderId != PlayerGamestateModel->PlayerSocialModel().ID;
    b->DisplayText(key);
}

}  // namespace baize::table
