/*
 * Prepares a practice table in one Apply call: it puts the physics library into training mode,
 * copies its ball layout into the table model, then schedules the start signal. The order matters,
 * as the layout is asked for after training mode is set and must be stored before the start is
 * dispatched.
 */
#include "table/practice/InitializerSingelPlayer.h"

#include <nlohmann/json.hpp>

#include "core/models/TableConnectionModel.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "table/context/TableLifetime.h"
#include "table/models/TableModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void InitializerSingelPlayer::Inject(inject::Injector& injector) {
    PhysicsEngine = injector.Get<table::PhysicsEngine>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    TableModel = injector.Get<table::TableModel>();
    TableStartSignal = injector.Get<table::TableStartSignal>();
    Tweens = injector.Get<engine::TweenManager>();
    Lifetime = injector.TryGet<TableLifetime>();
}

void InitializerSingelPlayer::Apply() {
    if (!PhysicsEngine || !TableConnectionModel || !TableModel) {
        return;
    }
    PhysicsEngine->InitTrainingMode(TableConnectionModel->GameType);
    // Cleared first, so a missing or bad layout leaves no balls from an earlier game.
    TableModel->StartingBalls.reset();
    if (const auto text = PhysicsEngine->GetBallPositions()) {
        // With exceptions off, bad text yields a discarded value, which fails is_object and ends
        // in the log line.
        const auto layout = nlohmann::json::parse(*text, nullptr, false);
        if (layout.is_object() && layout.contains("balls")) {
            TableModel->StartingBalls = std::make_shared<const nlohmann::json>(layout["balls"]);
        } else {
            engine::Log::Error("The practice layout has no balls: ", *text);
        }
    }
    // Held weakly, so the waiting call does not keep the signal alive.
    std::weak_ptr<table::TableStartSignal> start = TableStartSignal;
    auto call = Tweens->DelayedCall(0.0f, [start] {
        if (auto signal = start.lock()) {
            signal->Dispatch();
        }
    });
    if (Lifetime) {
        call.SetOwner(Lifetime->Watch());
    }
}

}  // namespace baize::table
