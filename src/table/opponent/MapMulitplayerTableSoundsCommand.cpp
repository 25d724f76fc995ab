/*
 * Connects the sound system to the signals of an online match. Execute runs once per table and
 * only adds listeners; the sounds play later, when the signals fire. The connections are kept by
 * the table's lifetime object, not by the command.
 */
#include "table/opponent/MapMulitplayerTableSoundsCommand.h"

#include "inject/Injector.h"
#include "shell/sound/SoundSystem.h"
#include "table/context/TableLifetime.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void MapMulitplayerTableSoundsCommand::Inject(inject::Injector& injector) {
    SoundSystem = injector.Get<shell::SoundSystem>();
    LowTimeSignal = injector.Get<table::LowTimeSignal>();
    ChangePlayerTurnSignal = injector.Get<StartTurnSignal>();
    PlayResultsSoundSignal = injector.Get<table::PlayResultsSoundSignal>();
    PlayLevelUpSoundSignal = injector.Get<table::PlayLevelUpSoundSignal>();
    Lifetime = injector.Get<TableLifetime>();
}

void MapMulitplayerTableSoundsCommand::Execute() {
    // The listeners capture this copy instead of the command, so they do not depend on the command
    // staying alive.
    auto sounds = SoundSystem;
    auto& connections = Lifetime->Connections();
    // Shared so that the id survives between calls of the listener. It starts at 0, so a first
    // turn with any other id plays the sound.
    auto lastPlayerTurn = std::make_shared<int>(0);
    connections += ChangePlayerTurnSignal->AddListener([sounds, lastPlayerTurn](int userId) {
        if (userId != *lastPlayerTurn) {
            sounds->PlaySound(kPlayersTurn, 1.0f, 0.0f);
            *lastPlayerTurn = userId;
        }
        // Stops for a repeated turn of the same player too, since each turn start ends the old
        // low-time warning.
        sounds->StopLowTimeSound();
    });
    connections += LowTimeSignal->AddListener([sounds] { sounds->PlayLowTimeSound(); });
    connections += PlayResultsSoundSignal->AddListener(
        [sounds](bool winner) { sounds->PlaySound(winner ? kVictory : kDefeat, 1.0f, 0.0f); });
    connections +=
        PlayLevelUpSoundSignal->AddListener([sounds] { sounds->PlaySound(kLevelUp, 1.0f, 0.0f); });
}

}  // namespace baize::table
