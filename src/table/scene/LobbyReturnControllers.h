#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"

namespace baize::core {
class AppStateModel;
class TableConnectionModel;
}  // namespace baize::core
namespace baize::shell {
class VocabularyTextSetter;
}

namespace baize::table {

// Brings the lobby back when the application leaves the table for a lobby state; once per
// table scene.
class SharedTableController
    : public engine::Cloneable<SharedTableController, common::InjectedBehaviour> {
public:
    static constexpr const char* kLobbyScene = "Prefabs/Lobby/LobbyScene";

    std::shared_ptr<core::AppStateModel> AppStateModel;

    void Inject(inject::Injector& injector) override;
    void CreateNewLobbyScene();

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    engine::NotCloned<engine::Connection> stateChanged_;
};

// "Round n/3" on a cup table.
class CupRoundController : public engine::Cloneable<CupRoundController, common::InjectedBehaviour> {
public:
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    engine::Ref<shell::VocabularyTextSetter> text;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void UpdateRound();

protected:
    void OnStart() override { UpdateRound(); }
};

}  // namespace baize::table
