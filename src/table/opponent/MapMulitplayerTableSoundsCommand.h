#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::shell {
class SoundSystem;
}

namespace baize::table {

class LowTimeSignal;
class PlayLevelUpSoundSignal;
class PlayResultsSoundSignal;
class StartTurnSignal;
class TableLifetime;

// The online match's sounds: a new player to move, low time, the result and a level-up. The
// listeners live as long as the table.
class MapMulitplayerTableSoundsCommand : public inject::Command {
public:
    static constexpr const char* kPlayersTurn = "players_turn";
    static constexpr const char* kVictory = "victory";
    static constexpr const char* kDefeat = "defeat";
    static constexpr const char* kLevelUp = "player_level_up";

    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<shell::SoundSystem> SoundSystem;
    std::shared_ptr<table::LowTimeSignal> LowTimeSignal;
    std::shared_ptr<StartTurnSignal> ChangePlayerTurnSignal;
    std::shared_ptr<table::PlayResultsSoundSignal> PlayResultsSoundSignal;
    std::shared_ptr<table::PlayLevelUpSoundSignal> PlayLevelUpSoundSignal;
    std::shared_ptr<TableLifetime> Lifetime;
};

}  // namespace baize::table
