#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::core {
class AppStateModel;
class TableConnectionModel;
}  // namespace baize::core
namespace baize::engine {
class Engine;
}
namespace baize::inject {
class Injector;
}

namespace baize::table {

class PhysicsEngine;
class StartTurnSignal;
class TableLifetime;
class TableModel;
class TableStartSignal;

// The table's first layout from the server: the physics library is set up with it, the online
// table scene is built under the table's context, and on the next frame the table starts and its
// first turn runs.
class CreateMultiplayerTableCommand : public inject::Command {
public:
    static constexpr const char* kTemplate = "Prefabs/Table/Multiplayer/MultiplayerTableScene";

    void Inject(inject::Injector& injector);
    void SetPayload(const std::string& description) { tableDescription = description; }
    void Execute() override;

    std::shared_ptr<table::PhysicsEngine> PhysicsEngine;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::weak_ptr<inject::Injector> Injector;
    std::shared_ptr<table::TableStartSignal> TableStartSignal;
    std::shared_ptr<StartTurnSignal> ChangePlayerTurnSignal;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<engine::Engine> Engine;
    std::shared_ptr<TableLifetime> Lifetime;
    std::string tableDescription;
};

}  // namespace baize::table
