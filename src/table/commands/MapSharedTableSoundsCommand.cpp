/*
 * Registers listeners that turn table signals into sound calls; Execute itself plays nothing.
 * Inject has to run first, because Execute reads the signals, models and lifetime it fills in.
 * Collision and strike sounds take their values from the ball and the cue model at the moment the
 * signal fires, while the power-up and start sounds use fixed ones. Each Execute adds a further
 * set of listeners, so a second run on the same table would double the sounds.
 */
#include "table/commands/MapSharedTableSoundsCommand.h"

#include "engine/log/Log.h"
#include "engine/scene/Ref.h"
#include "inject/Injector.h"
#include "shell/sound/SoundSystem.h"
#include "table/context/TableLifetime.h"
#include "table/models/CueModel.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

namespace {

constexpr const char* kPowerUpSound = "power_activate";
constexpr const char* kGameStartSound = "game_start";

}  // namespace

void MapSharedTableSoundsCommand::Inject(inject::Injector& injector) {
    CueModel = injector.Get<table::CueModel>();
    PhysicsEngine = injector.Get<table::PhysicsEngine>();
    SoundSystem = injector.Get<shell::SoundSystem>();
    BallColidedSignal = injector.Get<table::BallColidedSignal>();
    AfterShootSignal = injector.Get<table::AfterShootSignal>();
    LaserSightSelected = injector.Get<table::LaserSightSelected>();
    PowerShotSelected = injector.Get<table::PowerShotSelected>();
    MegaSpinSelected = injector.Get<table::MegaSpinSelected>();
    TableStartSignal = injector.Get<table::TableStartSignal>();
    Lifetime = injector.Get<TableLifetime>();
}

void MapSharedTableSoundsCommand::Execute() {
    // The sound system is a scene component and the models belong to the table: the listeners
    // hold them weakly.
    engine::Ref<shell::SoundSystem> sounds(SoundSystem.get());
    std::weak_ptr<table::CueModel> cue = CueModel;
    std::weak_ptr<table::PhysicsEngine> physics = PhysicsEngine;
    auto& connections = Lifetime->Connections();

    // Both values passed on are read from the ball, so a hit that names no ball is dropped.
    connections += BallColidedSignal->AddListener([sounds](BallCollisionSignalData hit) {
        auto* system = sounds.Get();
        if (!system || !hit.Ball) {
            return;
        }
        const auto x = static_cast<float>(hit.Ball->X());
        const auto impulse = static_cast<float>(hit.Ball->CollisionImpulse());
        // A collision type other than these three plays nothing.
        switch (hit.CollisionType) {
        case CollisionTypes::Ball:
            system->PlayHitBallSound(x, impulse);
            break;
        case CollisionTypes::Band:
            system->PlayHitBandSound(x, impulse);
            break;
        case CollisionTypes::Pocket:
            system->PlayBallSunkSound(x, impulse);
            break;
        }
    });
    // Heard before the after-shot command zeroes the force: the strike sounds as strong as it was.
    connections += AfterShootSignal->AddListener([sounds, cue, physics] {
        auto* system = sounds.Get();
        if (!system) {
            return;
        }
        // lock() gives null once a model is gone; otherwise it keeps the model alive until this
        // call ends.
        auto engine = physics.lock();
        auto model = cue.lock();
        // The list has to be tested before front() is called, which is undefined on an empty
        // vector.
        if (engine && model && !engine->Balls.empty()) {
            system->PlayStrikeCueSound(static_cast<float>(engine->Balls.front()->X()),
                                       static_cast<float>(model->Force.Value()));
        } else {
            engine::Log::Warning("Strike sound skipped: the table has no cue ball yet");
        }
        // Reached whether or not the strike sound could be played, so a skipped strike still ends
        // the low-time sound.
        system->StopLowTimeSound();
    });
    // One lambda, copied into three connections: the laser sight, the power shot and the mega spin
    // sound alike.
    auto powerUp = [sounds] {
        if (auto* system = sounds.Get()) {
            system->PlaySound(kPowerUpSound, 1.0f, 0.0f, 0.0f);
        }
    };
    connections += LaserSightSelected->AddListener(powerUp);
    connections += PowerShotSelected->AddListener(powerUp);
    connections += MegaSpinSelected->AddListener(powerUp);
    connections += TableStartSignal->AddListener([sounds] {
        if (auto* system = sounds.Get()) {
            system->PlaySound(kGameStartSound, 1.0f, 0.0f, 0.0f);
        }
    });
}

}  // namespace baize::table
