#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::shell {
class SettingsModel;
}

namespace baize::table {

class ChatModel;
class SelectMessageDialogView;
class ShowResultsScreenSignal;
class StartTurnSignal;
class TableModel;

// Opens and closes the canned-message panel with the chat model, and closes it when chat goes
// off, the results show, the local turn starts, or the player clicks outside it.
class SelectMessageDialogController
    : public engine::Cloneable<SelectMessageDialogController, common::InjectedBehaviour> {
public:
    static constexpr float kSlideTime = 0.3f;

    SelectMessageDialogController() = default;
    SelectMessageDialogController(const SelectMessageDialogController& other)
        : Cloneable(other), view(other.view) {}

    engine::Ref<SelectMessageDialogView> view;
    std::shared_ptr<table::ChatModel> ChatModel;
    std::shared_ptr<shell::SettingsModel> SettingsModel;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<StartTurnSignal> StartTurn;
    std::shared_ptr<ShowResultsScreenSignal> ShowResultsScreen;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void OnStart() override;
    void Update() override;

private:
    bool InsidePanel() const;
    bool dragStarted_ = false;
    bool pressed_ = false;
};

}  // namespace baize::table
