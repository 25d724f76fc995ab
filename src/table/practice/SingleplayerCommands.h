#pragma once

#include <memory>

#include "inject/Command.h"
#include "table/practice/SoloTableStart.h"

namespace baize::engine {
class SceneObject;
class TweenManager;
}  // namespace baize::engine
namespace baize::inject {
class Injector;
}

namespace baize::table {

class BallsCollection;
class DragModel;
class InputEnabledModel;
class MoveStartSignal;
class PowerUpModel;
class StateInTable;
class StrengthMetterModel;
class TableLifetime;

// Opens play on the practice table: the turn is the player's for good, the ball in hand has one
// area, the cue takes the player's active cue; the cue comes to the ball after 0.5 s and input
// opens after 1 s. The delays belong to the table and die with it.
class SingleplayerTableStartCommand : public inject::Command {
public:
    static constexpr float kShowCueDelay = 0.5f;
    static constexpr float kInputDelay = 1.0f;

    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<MoveStartSignal> MoveStart;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    SoloTableStart Start;
    std::shared_ptr<table::StrengthMetterModel> StrengthMetterModel;
    std::shared_ptr<engine::TweenManager> Tweens;
    std::shared_ptr<TableLifetime> Lifetime;
};

// Hands the practice table back to the player when the balls stop: a potted cue ball returns at
// once, the cue comes back after 0.2 s, aiming and the ball in hand after 0.7 s.
class SingleplayerSimulationStopCommand : public inject::Command {
public:
    static constexpr float kCueDelay = 0.2f;
    static constexpr float kMoveDelay = 0.7f;

    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<MoveStartSignal> MoveStart;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<table::StateInTable> StateInTable;
    std::shared_ptr<table::DragModel> DragModel;
    std::shared_ptr<engine::SceneObject> Cue;
    std::shared_ptr<table::BallsCollection> BallsCollection;
    std::shared_ptr<engine::TweenManager> Tweens;
    std::shared_ptr<TableLifetime> Lifetime;
};

namespace Singleplayer {

// In practice a chosen power-up is on at once and costs nothing.
class ActivateLaserSightCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;
    std::shared_ptr<table::PowerUpModel> PowerUpModel;
};

class ActivateMegaSpinCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;
    std::shared_ptr<table::PowerUpModel> PowerUpModel;
};

class ActivatePowerShotCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;
    std::shared_ptr<table::PowerUpModel> PowerUpModel;
};

}  // namespace Singleplayer

}  // namespace baize::table
