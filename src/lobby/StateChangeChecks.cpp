/*
 * Five commands that act on the current application state: one writes the match type for the next
 * table, the other four decide whether to show a notice. Inject has to run before Execute, which
 * uses the fetched handles directly and tests only the optional preferences for null. The notices
 * go out from a delayed tween call; the warm-up check decides inside that call, the other three
 * before scheduling it. The callbacks hold signals and models weakly and give up if one has
 * expired. The first-visit check gives way to a waiting warm-up bonus, so it depends on the flag
 * that the warm-up check clears.
 */
#include "lobby/StateChangeChecks.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/models/DailyBonusModel.h"
#include "core/models/PendingAchievementsModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/signals/AppFlowSignals.h"
#include "core/signals/LobbySignals.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/IPreferences.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "lobby/bonus/BonusTemplates.h"
#include "shell/windows/WindowContentVO.h"

namespace baize::lobby {

using core::AppStates;

namespace {

// Shared by the warm-up and first-visit checks, so both accept the same three states. A new
// selection state must be added here to count for them; the congratulations check does not use
// this and accepts GAME_MODE_SELECT alone.
bool InGameChoice(AppStates state) {
    return state == AppStates::GAME_SELECT || state == AppStates::GAME_MODE_SELECT ||
           state == AppStates::TABLE_SELECT;
}

}  // namespace

void SetMatchTypeCommand::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
}

void SetMatchTypeCommand::Execute() {
    switch (AppStateModel->FSM().CurrentState()) {
    case AppStates::MATCHING_FRIENDS:
        TableConnectionModel->MatchType = core::MatchTypes::Challenge;
        break;
    case AppStates::MATCHING_CUP_PLAYERS:
        TableConnectionModel->MatchType = core::MatchTypes::Tournament;
        break;
    case AppStates::MATCHING_PLAYERS:
        TableConnectionModel->MatchType = core::MatchTypes::Regular;
        break;
    // Other states leave MatchType untouched, so a Tournament set in MATCHING_CUP_PLAYERS is still
    // there when this runs again in a later, non-matching state.
    default:
        break;
    }
}

void CheckWarmupBonusCommand::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    ShowWarmupBonusSignal = injector.Get<core::ShowWarmupBonusSignal>();
    Tweens = injector.Get<engine::TweenManager>();
}

void CheckWarmupBonusCommand::Execute() {
    std::weak_ptr<core::AppStateModel> model = AppStateModel;
    std::weak_ptr<core::PlayerGamestateModel> player = PlayerGamestateModel;
    std::weak_ptr<core::ShowWarmupBonusSignal> signal = ShowWarmupBonusSignal;
    // The state and the flag are read when the call fires, not here, so a state that changes after
    // Execute is judged by its new value.
    Tweens->DelayedCall(0.0f, [model, player, signal] {
        auto state = model.lock();
        auto gamestate = player.lock();
        auto show = signal.lock();
        if (!state || !gamestate || !show || !gamestate->playerGamestate) {
            return;
        }
        auto& extras = gamestate->ExtrasModel();
        if (extras.ShouldShowWarmupBonus && InGameChoice(state->FSM().CurrentState())) {
            // Cleared before the dispatch: if two runs were scheduled close together, the second
            // callback finds false and the bonus is announced once.
            extras.ShouldShowWarmupBonus = false;
            show->Dispatch();
        }
    });
}

void CheckPendingAchievementsCommand::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    PendingAchievementsModel = injector.Get<core::PendingAchievementsModel>();
    ShowPendingAchievementsScreenSignal = injector.Get<core::ShowPendingAchievementsScreenSignal>();
    Tweens = injector.Get<engine::TweenManager>();
}

void CheckPendingAchievementsCommand::Execute() {
    if (!AppStateModel->ShouldCheckForAchievementsPending() ||
        PendingAchievementsModel->AchievementsChecked) {
        return;
    }
    // With no current game or nothing pending, AchievementsChecked stays false, so a later run can
    // look again.
    const auto& game = AppStateModel->CurrentGame();
    if (!game || !PendingAchievementsModel->HasPendingAchievements(*game)) {
        return;
    }
    // Set when the notice is scheduled, not when it is shown, so a second run within the delay
    // stops at the first test.
    PendingAchievementsModel->AchievementsChecked = true;
    std::weak_ptr<core::ShowPendingAchievementsScreenSignal> signal =
        ShowPendingAchievementsScreenSignal;
    Tweens->DelayedCall(kDelay, [signal] {
        if (auto show = signal.lock()) {
            show->Dispatch([] {});
        }
    });
}

void CheckFirstTimeLobbySeenCommand::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    DailyBonusModel = injector.Get<core::DailyBonusModel>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    FirstTimeLobbySeenSignal = injector.Get<core::FirstTimeLobbySeenSignal>();
    // Preferences may be absent, hence TryGet; Execute then returns without doing anything.
    Preferences = injector.TryGet<engine::IPreferences>();
    Tweens = injector.Get<engine::TweenManager>();
}

void CheckFirstTimeLobbySeenCommand::Execute() {
    if (!Preferences || !InGameChoice(AppStateModel->FSM().CurrentState())) {
        return;
    }
    const bool warmup = PlayerGamestateModel->playerGamestate &&
                        PlayerGamestateModel->ExtrasModel().ShouldShowWarmupBonus;
    // A waiting daily or warm-up bonus postpones the tooltip without using it up: the property is
    // not written on this path, so a later run can still show it.
    if (Preferences->GetInt(FIRST_TIME_LOBBY_SEEN_PROPERTY, 0) == 1 ||
        DailyBonusModel->HasBonusToCollect || warmup) {
        return;
    }
    // Saved before the delay, so another run during the 0.3 s reads 1 and schedules nothing.
    Preferences->SetInt(FIRST_TIME_LOBBY_SEEN_PROPERTY, 1);
    Preferences->Save();
    std::weak_ptr<core::FirstTimeLobbySeenSignal> signal = FirstTimeLobbySeenSignal;
    Tweens->DelayedCall(kDelay, [signal] {
        if (auto seen = signal.lock()) {
            seen->Dispatch();
        }
    });
}

void TryShowingCongratulationsWindowCommand::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
    AppStateModel = injector.Get<core::AppStateModel>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    ShowWindowSignal = injector.Get<core::ShowWindowSignal>();
    Preferences = injector.TryGet<engine::IPreferences>();
    Engine = injector.Get<engine::Engine>();
}

// Counts wins from a stored baseline: a player with 40 wins at the first run gets baseline 40 and
// a count of 0, and meets the threshold of 5 at 45 wins. The baseline is kept up in whatever state
// this runs; the window itself needs GAME_MODE_SELECT.
void TryShowingCongratulationsWindowCommand::Execute() {
    if (!Preferences || !PlayerGamestateModel->playerGamestate) {
        return;
    }
    const auto& statistics = PlayerGamestateModel->GameStatisticsModel();
    const auto snooker = statistics.find(core::GameTypes::Snooker);
    int sinceCounting = 0;
    if (snooker != statistics.end()) {
        const int wins = snooker->second.GamesWon;
        bool changed = false;
        // Zero wins resets the baseline even if the key exists. Without that, statistics gone back
        // to zero under a baseline of 40 would count from -40.
        if (wins == 0 || !Preferences->HasKey(kInitialWinCount)) {
            Preferences->SetInt(kInitialWinCount, wins);
            changed = true;
        }
        if (wins == 0 || !Preferences->HasKey(kLastThreshold)) {
            Preferences->SetInt(kLastThreshold, 0);
            changed = true;
        }
        if (changed) {
            Preferences->Save();
        }
        sinceCounting = wins - Preferences->GetInt(kInitialWinCount, 0);
    }
    const int last = Preferences->GetInt(kLastThreshold, 0);
    // The first threshold above the last one stored, which relies on winThresholds being in
    // ascending order. It stays 0 when none is left, as with a stored 15.
    int upcoming = 0;
    for (int threshold : winThresholds) {
        if (threshold > last) {
            upcoming = threshold;
            break;
        }
    }
    if (AppStateModel->FSM().CurrentState() != AppStates::GAME_MODE_SELECT || upcoming == 0 ||
        sinceCounting < upcoming) {
        return;
    }
    // The highest threshold met, which can lie beyond upcoming: with 0 stored and 16 wins counted,
    // upcoming is 5 but reached is 15, so one window covers both.
    int reached = 0;
    for (int threshold : winThresholds) {
        if (threshold <= sinceCounting) {
            reached = threshold;
        }
    }
    // The callback works on local copies and reads no instance member, so it does not depend on
    // the command still existing after the delay.
    auto preferences = Preferences;
    // The injector is bound as a value: its own weak handle follows the context's end.
    std::weak_ptr<inject::Injector> weakInjector = Injector->weak_from_this();
    std::weak_ptr<core::ShowWindowSignal> weakShow = ShowWindowSignal;
    engine::Engine* engine = Engine.get();
    Engine->Tweens().DelayedCall(kDelay, [=] {
        auto injector = weakInjector.lock();
        auto show = weakShow.lock();
        if (!injector || !show) {
            return;
        }
        const auto* window = engine->Templates().Find(BonusTemplates::kCongratulationsWindow);
        if (!window) {
            engine::Log::Error("Congratulations window template not found: ",
                               BonusTemplates::kCongratulationsWindow);
            return;
        }
        engine::SceneObject& object =
            common::SceneObjectHelper::InstantiateWithSubTemplates(*window, *injector);
        show->Dispatch(
            std::make_shared<shell::WindowContentVO>(object, true, shell::Window::OTHER, true));
        // Stored only after the window is dispatched. The early returns above keep the old
        // threshold, so a later run tries again.
        preferences->SetInt(kLastThreshold, reached);
        preferences->Save();
    });
}

}  // namespace baize::lobby
