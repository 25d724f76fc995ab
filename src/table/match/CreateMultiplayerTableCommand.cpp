/*
 * Builds the online table from the payload description and the connection model, then lets play
 * begin. Execute sets up physics, copies the table's settings into the table model, and
 * instantiates the scene under the object that owns this injector. Injection and sub-template
 * spawning come before the instances are bound and the animation cameras are disabled. The start
 * and first-turn signals follow in a zero-delay call, after Execute has returned.
 */
#include "table/match/CreateMultiplayerTableCommand.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/models/TableConnectionModel.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "inject/Injector.h"
#include "shell/transitions/AnimationBetweenScene.h"
#include "table/context/TableContextView.h"
#include "table/context/TableLifetime.h"
#include "table/models/TableModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

namespace {

// The scene object of the table context whose injector this is.
engine::SceneObject* ContextObject(engine::Scene& scene, const inject::Injector& injector) {
    engine::SceneObject* found = nullptr;
    scene.ForEachObject([&](engine::SceneObject& object) {
        if (found) {
            return;
        }
        // A context view is matched by the address of its injector, so another table's context is
        // passed over; with no match the result is null.
        auto* view = object.GetComponent<TableContextView>();
        if (view && view->GetContext() && &view->GetContext()->GetInjector() == &injector) {
            found = &object;
        }
    });
    return found;
}

}  // namespace

void CreateMultiplayerTableCommand::Inject(inject::Injector& injector) {
    PhysicsEngine = injector.Get<table::PhysicsEngine>();
    AppStateModel = injector.Get<core::AppStateModel>();
    Injector = injector.weak_from_this();
    TableStartSignal = injector.Get<table::TableStartSignal>();
    ChangePlayerTurnSignal = injector.Get<StartTurnSignal>();
    TableModel = injector.Get<table::TableModel>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    Engine = injector.Get<engine::Engine>();
    Lifetime = injector.TryGet<TableLifetime>();
}

void CreateMultiplayerTableCommand::Execute() {
    PhysicsEngine->InitGameMode(TableConnectionModel->GameType, tableDescription);
    const auto* scene = Engine->Templates().Find(kTemplate);
    if (!scene) {
        engine::Log::Error("Table: no template ", kTemplate);
        return;
    }
    const auto& config = TableConnectionModel->TableConfig;
    // Publishes a copy, so later changes to the connection model's settings do not reach this
    // table; without settings the value becomes null.
    TableModel->TableConfig.SetValue(config ? std::make_shared<const core::TableConfigData>(*config)
                                            : nullptr);
    TableModel->IsRankedGame = TableConnectionModel->IsRankedGame();
    auto injector = Injector.lock();
    if (!injector) {
        return;
    }
    auto* parent = ContextObject(Engine->GetScene(), *injector);
    auto& table = Engine->GetScene().Instantiate(*scene, parent);
    common::SceneObjectHelper::InjectAndSpawnSubTemplates(table, *injector);
    table.SetLocalPosition({0.0f, 0.0f, 0.0f});
    common::SceneObjectHelper::BindInstances(table);
    for (auto* animation : table.GetComponentsInChildren<shell::AnimationBetweenScene>(true)) {
        animation->DisableCameras();
    }
    auto start = TableStartSignal;
    auto turn = ChangePlayerTurnSignal;
    auto model = TableModel;
    // Captures the shared models and signals instead of the command, so the call does not depend
    // on the command still existing. The player id is read when the call runs, not when it is
    // scheduled.
    auto call = Engine->Tweens().DelayedCall(0.0f, [start, turn, model] {
        start->Dispatch();
        turn->Dispatch(model->PlayerTurnID.Value());
    });
    // Lifetime was fetched with TryGet and may be null; the call then has no owner.
    if (Lifetime) {
        call.SetOwner(Lifetime->Watch());
    }
}

}  // namespace baize::table
