#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::core {
class PlayButtonClickSoundSignal;
}
namespace baize::engine {
class SceneObject;
}
namespace baize::shell {
class SettingsModel;
}

namespace baize::table {

class ChatModel;

// Opens and closes the canned-message panel; shown only while chat is on in the settings.
class ChatButton : public engine::Cloneable<ChatButton, common::InjectedBehaviour> {
public:
    ChatButton() = default;
    ChatButton(const ChatButton& other) : Cloneable(other), button(other.button) {}

    // The visible button (a child, so the listener here stays while it is hidden).
    engine::Ref<engine::SceneObject> button;
    std::shared_ptr<shell::SettingsModel> SettingsModel;
    std::shared_ptr<table::ChatModel> ChatModel;
    std::shared_ptr<core::PlayButtonClickSoundSignal> PlayButtonClickSoundSignal;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void OpenChat();

protected:
    void OnStart() override;

private:
    void Apply();
};

}  // namespace baize::table
