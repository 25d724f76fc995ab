/*
 * Fills the table with pooled ball objects and gives them back at the end. Inject gathers the
 * services, OnStart runs Spawn, and Spawn walks the physics engine's balls: it takes an object
 * from the pool of the matching template, attaches it to the container, sizes it, hands its view
 * the model and lists the view in AllBalls. OnEnd works from that same list, so a ball whose view
 * was never listed is not returned by it.
 */
#include "table/balls/BallsSpawner.h"

#include "common/pool/Pool.h"
#include "common/pool/PoolGlobal.h"
#include "common/spawn/SceneObjectHelper.h"
#include "core/models/TableConnectionModel.h"
#include "core/types/GameTypesHelper.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"
#include "table/balls/BallController.h"
#include "table/balls/BallsCollection.h"
#include "table/balls/IPrepareBall.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"

namespace baize::table {

void BallsSpawner::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
    PhysicsEngine = injector.Get<table::PhysicsEngine>();
    AllBalls = injector.Get<BallsCollection>(BallsCollection::kName);
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    PrepareBall = injector.TryGet<IPrepareBall>();
    if (auto pools = injector.TryGet<common::PoolGlobal>()) {
        GlobalPool = engine::Ref<common::PoolGlobal>(*pools);
    }
}

float BallsSpawner::ContainerScale(core::RealGameTypes game, double worldScale) {
    const bool snooker = core::GameTypesHelper::ConvertToGameType(game) == core::GameTypes::Snooker;
    // With a world scale of 2, snooker gives 6.958 / 2 = 3.479 and other games 6.7 / 2 = 3.35;
    // worldScale must not be zero.
    return static_cast<float>((snooker ? kSnookerScale : kPoolScale) / worldScale);
}

void BallsSpawner::OnStart() {
    Spawn();
}

void BallsSpawner::Spawn() {
    common::PoolGlobal* pools = GlobalPool.Get();
    if (!pools) {
        // There is no return here: the container is still scaled below, only without balls.
        engine::Log::Error("No object pools: the balls of ", Object().Name(), " are not shown");
    }
    engine::SceneObject& container = Object();
    if (pools && PhysicsEngine) {
        // The callback below is handed to the pool, so it holds the injector weakly and does not
        // keep it alive.
        std::weak_ptr<inject::Injector> weakInjector = Injector;
        for (const auto& model : PhysicsEngine->Balls) {
            engine::SceneObject* ball = nullptr;
            // Id 0 marks the cue ball, which has its own template and skips PrepareBall.
            if (model->Id == 0) {
                if (!cueBallTemplate) {
                    engine::Log::Error("The ball container has no cue-ball template");
                    continue;
                }
                ball = &pools->GetPool(cueBallTemplate).GetPooledObject();
                ball->SetParent(&container, false);
                common::SceneObjectHelper::Reinject(*ball, *Injector);
                ball->SetName(kCueBallName);
            } else {
                if (!ballTemplate) {
                    engine::Log::Error("The ball container has no ball template");
                    continue;
                }
                ball = &pools->GetPool(ballTemplate)
                            .GetPooledObject([weakInjector](engine::SceneObject& taken) {
                                if (auto injector = weakInjector.lock()) {
                                    common::SceneObjectHelper::Reinject(taken, *injector);
                                }
                            });
                ball->SetParent(&container, false);
                if (PrepareBall) {
                    PrepareBall->PrepareBall(*ball, model);
                }
            }
            // A pooled object may still carry the placement and size of an earlier use, so both
            // are set again on each spawn.
            ball->SetLocalPosition({0.0f, 0.0f, 0.0f});
            const auto size = static_cast<float>(model->Size());
            ball->SetLocalScale({size, size, size});
            if (auto* view = ball->GetComponentInChildren<BallController>(true)) {
                view->SetModel(model);
                AllBalls->AddBall(*view);
            }
        }
    }
    // Falls back to 1 when either the physics engine or the connection model is absent.
    const float scale =
        PhysicsEngine && TableConnectionModel
            ? ContainerScale(TableConnectionModel->GameType, PhysicsEngine->GetWorldScale())
            : 1.0f;
    container.SetLocalScale({scale, scale, scale});
}

void BallsSpawner::OnEnd() {
    common::PoolGlobal* pools = GlobalPool.Get();
    if (!pools || !AllBalls) {
        return;
    }
    engine::SceneObject* container = &Object();
    for (BallController* view : AllBalls->Balls()) {
        engine::SceneObject* ball = &view->Object();
        // The view may sit on a descendant of the pooled object, so this climbs to the ancestor
        // directly under the container, which is the object the pool handed out.
        while (ball->Parent() && ball->Parent() != container) {
            ball = ball->Parent();
        }
        // The climb ended at a root without meeting the container, so this ball is not one of its
        // children and is left alone.
        if (ball->Parent() != container) {
            continue;
        }
        // The choice must match the one in Spawn, so that each object goes back to the pool it
        // came from; a view without a model counts as an object ball.
        const bool cueBall = view->Model() && view->Model()->Id == 0;
        const engine::ObjectTemplate* from = cueBall ? cueBallTemplate : ballTemplate;
        if (from) {
            pools->GetPool(from).ReturnPooledObject(ball);
        }
    }
}

}  // namespace baize::table
