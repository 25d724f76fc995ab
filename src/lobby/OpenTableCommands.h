#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::engine {
class Engine;
class ObjectTemplate;
}  // namespace baize::engine
namespace baize::inject {
class Injector;
}
namespace baize::core {
class AppStateModel;
class LogicConnectionStatusModel;
class CouldntCreateTableSignal;
class TableConnectionModel;
}  // namespace baize::core

namespace baize::lobby {

// Opens a table scene beside the lobby: instantiates it, injects and starts its table context,
// binds its instances and switches off the cameras its scene transition will switch on.
// False (logged) when the template has no table context view.
bool OpenTableScene(engine::Engine& engine, const engine::ObjectTemplate& objectTemplate,
                    inject::Injector& injector);

// The online table, only while the game-state connection is ready.
class CreateTableCommand : public inject::Command {
public:
    static constexpr const char* kTemplate = "Prefabs/Table/Multiplayer/MultiplayerTableConnection";

    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::LogicConnectionStatusModel> LogicConnectionStatusModel;
    std::shared_ptr<core::CouldntCreateTableSignal> CouldntCreateTableSignal;
    std::shared_ptr<engine::Engine> Engine;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

// The practice table of the current game's family.
class OpenPracticeCommand : public inject::Command {
public:
    static constexpr const char* kTemplate = "Prefabs/Table/Singleplayer/SingleplayerTableScene";

    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<engine::Engine> Engine;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

// The tutorial, always at a snooker table.
class OpenTutorialCommand : public inject::Command {
public:
    static constexpr const char* kTemplate = "Prefabs/Table/Tutorial/TutorialTableScene";

    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<engine::Engine> Engine;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

// A table that could not be created: back where the state has a way back, else to the lobby.
class LobbyGoBackCommand : public inject::Command {
public:
    std::shared_ptr<core::AppStateModel> AppStateModel;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

}  // namespace baize::lobby
