#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"

namespace baize::core {
class AppStateModel;
}

namespace baize::table {

class TableModel;

// The debug drag tool of the online table is never spawned.
class DebugDragEnablerSelector
    : public engine::Cloneable<DebugDragEnablerSelector, common::InjectedBehaviour>,
      public common::IBeforSpawner {
public:
    void Inject(inject::Injector& injector) override;
    void Apply() override;

    std::shared_ptr<core::AppStateModel> AppStateModel;
};

// A friend match has no stake to show.
class FriendMatchStakeSelector
    : public engine::Cloneable<FriendMatchStakeSelector, common::InjectedBehaviour>,
      public common::IBeforSpawner {
public:
    void Inject(inject::Injector& injector) override;
    void Apply() override;

    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<table::TableModel> TableModel;
};

// Shows its object (the power-up panel) while playing exactly when the table allows power-ups;
// once hidden it gets no more frames, so the panel stays hidden for that table.
class DisablePowerUpSelector
    : public engine::Cloneable<DisablePowerUpSelector, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<table::TableModel> TableModel;

protected:
    void Update() override;
};

}  // namespace baize::table
