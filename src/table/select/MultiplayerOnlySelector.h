/*
 * Declares a component that sits beside a spawner and can withdraw its template before it spawns.
 */
#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"

namespace baize::core {
class AppStateModel;
}

namespace baize::table {

// Keeps its spawner's object off the practice table.
class MultiplayerOnlySelector
    : public engine::Cloneable<MultiplayerOnlySelector, common::InjectedBehaviour>,
      public common::IBeforSpawner {
public:
    std::shared_ptr<core::AppStateModel> AppStateModel;

    void Inject(inject::Injector& injector) override;
    // Needs Inject first; without the model or an ISpawn it changes nothing.
    void Apply() override;
};

}  // namespace baize::table
