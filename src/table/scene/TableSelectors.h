#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"

namespace baize::core {
class AppStateModel;
class TableConnectionModel;
}  // namespace baize::core
namespace baize::engine {
class ObjectTemplate;
}

namespace baize::table {

// Each rewrites the template of the placeholder on its own object before the table's pieces
// spawn. An empty template spawns nothing.

// The table piece by game: the snooker family's two tables, else the pool table.
class GameModeTemplateSelector
    : public engine::Cloneable<GameModeTemplateSelector, common::InjectedBehaviour>,
      public common::IBeforSpawner {
public:
    const engine::ObjectTemplate* pool8Template = nullptr;
    const engine::ObjectTemplate* snookerTemplate = nullptr;
    const engine::ObjectTemplate* snookerExpertTemplate = nullptr;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;

    void Inject(inject::Injector& injector) override;
    void Apply() override;
};

// A cup match's own piece.
class CupTableSelector : public engine::Cloneable<CupTableSelector, common::InjectedBehaviour>,
                         public common::IBeforSpawner {
public:
    const engine::ObjectTemplate* TournamentOverride = nullptr;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;

    void Inject(inject::Injector& injector) override;
    void Apply() override;
};

// A piece that belongs to the practice table, the online table or both.
class MultiplayerSelector
    : public engine::Cloneable<MultiplayerSelector, common::InjectedBehaviour>,
      public common::IBeforSpawner {
public:
    bool SinglePlayer = true;
    bool MultiPlayer = true;
    const engine::ObjectTemplate* SinglePlayerOverride = nullptr;
    const engine::ObjectTemplate* MultiPlayerOverride = nullptr;
    std::shared_ptr<core::AppStateModel> AppStateModel;

    void Inject(inject::Injector& injector) override;
    void Apply() override;
};

}  // namespace baize::table
