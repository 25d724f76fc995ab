/*
 * Joins a player's avatar to its speech bubble. The player arrives through SetModel, messages
 * arrive through the injected DisplayChatMessage signal once the component has started, and the
 * two meet in DisplayMessage, which drives the bubble.
 */
#pragma once

#include <memory>
#include <string>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "table/match/end/ISetPlayerModel.h"

namespace baize::core {
class DisplayChatMessage;
class PlayerGamestateModel;
}  // namespace baize::core
namespace baize::shell {
class SettingsModel;
}

namespace baize::table {

class ChatBubbleView;
class PlayerInformationModel;

// Shows the chat messages of its avatar's player in the avatar's bubble.
class ChatBubbleController
    : public engine::Cloneable<ChatBubbleController, common::InjectedBehaviour>,
      public ISetPlayerModel {
public:
    ChatBubbleController() = default;
    // Copies the bubble reference but not the services or the player, so a clone needs its own
    // Inject and SetModel before it can show messages.
    ChatBubbleController(const ChatBubbleController& other)
        : Cloneable(other), bubble(other.bubble) {}

    engine::Ref<ChatBubbleView> bubble;
    std::shared_ptr<core::DisplayChatMessage> DisplayChatMessage;
    std::shared_ptr<shell::SettingsModel> SettingsModel;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void SetModel(std::shared_ptr<PlayerInformationModel> model) override;

    void DisplayMessage(int senderId, const std::string& key);

protected:
    void OnStart() override;

private:
    void Mirror();
    // Null until SetModel is called; until then messages are dropped and the bubble's side is left
    // as built.
    std::shared_ptr<PlayerInformationModel> model_;
};

}  // namespace baize::table
