/*
 * Carries out the requests to open a table. The three opening commands find their scene template,
 * check or set what the table depends on and pass the template to OpenTableScene, which
 * instantiates and starts it. When the template or another condition is missing they log it and
 * stop before an object is made. The online command also signals a connection that is not ready,
 * and LobbyGoBackCommand, bound to that signal, moves the application state back.
 */
#include "lobby/OpenTableCommands.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/models/LogicConnectionStatusModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/state/AppStateFlow.h"
#include "core/state/AppStateModel.h"
#include "core/types/GameTypesHelper.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "inject/Injector.h"
#include "shell/transitions/AnimationBetweenScene.h"
#include "table/context/TableContextView.h"

namespace baize::lobby {

namespace {

const engine::ObjectTemplate* FindTable(engine::Engine& engine, const char* path) {
    const engine::ObjectTemplate* found = engine.Templates().Find(path);
    if (!found) {
        engine::Log::Error("Table scene template not found: ", path);
    }
    return found;
}

}  // namespace

// The order matters: the view gets its injector before CreateContext, and the instances are bound
// once the context has been created. The view can be looked up only on an instantiated object, so
// a table without one is destroyed again and does not stay in the scene.
bool OpenTableScene(engine::Engine& engine, const engine::ObjectTemplate& objectTemplate,
                    inject::Injector& injector) {
    engine::SceneObject& table = engine.GetScene().Instantiate(objectTemplate);
    auto* view = table.GetComponent<table::TableContextView>();
    if (!view) {
        engine::Log::Error("A table scene without its table context: ", table.Name());
        engine.GetScene().Destroy(table);
        return false;
    }
    view->Inject(injector);
    table.SetLocalPosition({0.0f, 0.0f, 0.0f});
    view->CreateContext();
    common::SceneObjectHelper::BindInstances(table);
    // The transition is optional: a table without one still counts as opened.
    if (auto* transition = table.GetComponentInChildren<shell::AnimationBetweenScene>(true)) {
        transition->DisableCameras();
    }
    return true;
}

void CreateTableCommand::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
    AppStateModel = injector.Get<core::AppStateModel>();
    LogicConnectionStatusModel = injector.Get<core::LogicConnectionStatusModel>();
    CouldntCreateTableSignal = injector.Get<core::CouldntCreateTableSignal>();
    Engine = injector.Get<engine::Engine>();
}

void CreateTableCommand::Execute() {
    // Tested before the template is looked up, so an attempt without a ready connection creates
    // nothing and ends in the signal.
    if (LogicConnectionStatusModel->PlayerServiceConnectionStatus !=
        net::SimpleConnectionStatuses::CONNECTION_STATUS_READY) {
        engine::Log::Warning("The game-state connection is not ready: no online table");
        CouldntCreateTableSignal->Dispatch();
        return;
    }
    if (const auto* objectTemplate = FindTable(*Engine, kTemplate)) {
        OpenTableScene(*Engine, *objectTemplate, *Injector);
    }
}

void OpenPracticeCommand::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
    AppStateModel = injector.Get<core::AppStateModel>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    Engine = injector.Get<engine::Engine>();
}

void OpenPracticeCommand::Execute() {
    const auto* objectTemplate = FindTable(*Engine, kTemplate);
    if (!objectTemplate) {
        return;
    }
    const auto& game = AppStateModel->CurrentGame();
    // LobbyController clears the current game in LOGIN and GAME_SELECT, so it can be empty here.
    if (!game) {
        engine::Log::Error("Practice without a chosen game: no table");
        return;
    }
    // Written once the template and the game are both known, so a refused attempt leaves the model
    // untouched, and before the table opens, so the type is in place when the table's context
    // starts.
    TableConnectionModel->GameType = core::GameTypesHelper::ConvertToRealGameType(*game);
    OpenTableScene(*Engine, *objectTemplate, *Injector);
}

void OpenTutorialCommand::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
    Engine = injector.Get<engine::Engine>();
}

void OpenTutorialCommand::Execute() {
    const auto* objectTemplate = FindTable(*Engine, kTemplate);
    if (!objectTemplate) {
        return;
    }
    // The current game is not consulted, so the tutorial opens even when none is chosen.
    TableConnectionModel->GameType = core::RealGameTypes::Snooker;
    OpenTableScene(*Engine, *objectTemplate, *Injector);
}

void LobbyGoBackCommand::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
}

void LobbyGoBackCommand::Execute() {
    core::AppStateFlow::GoBackOrToLobby(AppStateModel->FSM());
}

}  // namespace baize::lobby
