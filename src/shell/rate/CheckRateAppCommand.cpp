/*
 * Decides whether to raise the signal that opens the rate window. Execute tries SessionRule, then
 * GamesRule; the first that holds stores its own preference key, and Show sets the flag shared by
 * all instances and schedules the signal. The flag covers the current run, the stored keys cover
 * later ones.
 */
#include "shell/rate/CheckRateAppCommand.h"

#include "core/models/PlayerGameplayModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPreferences.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"

namespace baize::shell {

void CheckRateAppCommand::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    OpenRateAppWindowSignal = injector.Get<core::OpenRateAppWindowSignal>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    Preferences = injector.TryGet<engine::IPreferences>();
    Tweens = injector.Get<engine::TweenManager>();
}

void CheckRateAppCommand::Execute() {
    // Nothing is decided before the first game state has brought the statistics.
    if (alreadyShown || !Preferences || PlayerGamestateModel->GameStatisticsModel().empty()) {
        return;
    }
    // When the session rule holds, the games rule is not evaluated and its key stays unset, so it
    // can still hold in a later run.
    if (SessionRule() || GamesRule()) {
        Show();
    }
}

bool CheckRateAppCommand::SessionRule() {
    // The count must match exactly: at 6 the rule fails even if it never held at 5.
    if (Preferences->GetInt(kFiveSessionKey, 0) != 0 ||
        PlayerGamestateModel->PlayerGameplayModel().UseCount != ShowOnNthSession) {
        return false;
    }
    Store(kFiveSessionKey);
    return true;
}

bool CheckRateAppCommand::GamesRule() {
    if (Preferences->GetInt(kGamesKey, 0) != 0) {
        return false;
    }
    const core::AppStates state = AppStateModel->FSM().CurrentState();
    if (state != core::AppStates::GAME_SELECT && state != core::AppStates::GAME_MODE_SELECT) {
        return false;
    }
    // Statistics without a snooker entry count as no snooker games.
    const auto& statistics = PlayerGamestateModel->GameStatisticsModel();
    const auto snooker = statistics.find(core::GameTypes::Snooker);
    const int games = snooker == statistics.end() ? 0 : snooker->second.GamesPlayed;
    // Both ends are included: 15 and 20 games qualify, 14 and 21 do not.
    if (games < ShowAfterXGames || games > ShowAfterXGames + kGamesWindow) {
        return false;
    }
    Store(kGamesKey);
    return true;
}

void CheckRateAppCommand::Store(const char* key) {
    Preferences->SetInt(key, 1);
    // A failed save is only logged and the prompt goes ahead; alreadyShown still prevents a second
    // one in this run.
    if (!Preferences->Save()) {
        engine::Log::Error("CheckRateAppCommand: ", key, " could not be saved");
    }
}

void CheckRateAppCommand::Show() {
    alreadyShown = true;
    // Captures the signal rather than this, so the delayed call does not depend on the command
    // still existing.
    Tweens->DelayedCall(
        kDelay, [signal = OpenRateAppWindowSignal] { signal->Dispatch(); }, true);
}

}  // namespace baize::shell
