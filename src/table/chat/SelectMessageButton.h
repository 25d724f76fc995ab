/*
 * Declares the button that carries one text key from the panel to the table chat. The spawner sets
 * the key on each copy it makes, and the label shows it once the button starts. Services arrive
 * through Inject, which must run before a tap can be handled.
 */
#pragma once

#include <memory>
#include <string>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::core {
class DisplayChatMessage;
class PlayButtonClickSoundSignal;
class PlayerGamestateModel;
}  // namespace baize::core
namespace baize::shell {
class VocabularyTextSetter;
}

namespace baize::table {

class ChatModel;
class TableService;

// One canned message of the panel: a tap sends it (within the burst's limit) and closes the
// panel.
class SelectMessageButton
    : public engine::Cloneable<SelectMessageButton, common::InjectedBehaviour> {
public:
    SelectMessageButton() = default;
    // Copies only the key and the label reference. The injected pointers stay null in a copy until
    // its own Inject fills them, and the copied label still needs RemapReferences to point into
    // the new object.
    SelectMessageButton(const SelectMessageButton& other)
        : Cloneable(other), MessageToSend(other.MessageToSend), label(other.label) {}

    std::string MessageToSend;
    engine::Ref<shell::VocabularyTextSetter> label;

    std::shared_ptr<table::TableService> TableService;
    std::shared_ptr<table::ChatModel> ChatModel;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::DisplayChatMessage> DisplayChatMessage;
    std::shared_ptr<core::PlayButtonClickSoundSignal> PlayButtonClickSoundSignal;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void OnClick();

protected:
    void OnStart() override;
};

}  // namespace baize::table
