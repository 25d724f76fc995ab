/*
 * Reacts to the table's and the tutorial's signals. Starting applies the shared table start, marks
 * the tutorial ready, then announces the move and enables input after separate delays. Ending
 * sends an analytics event, then either leaves the table at once or first lets the player collect
 * a daily bonus. Work that runs later holds weak pointers to models and signals and is tied to the
 * table's lifetime, so it does not keep them alive.
 */
#include "table/tutorial/TutorialCommands.h"

#include <utility>

#include "core/models/AppTutorialModel.h"
#include "core/models/DailyBonusModel.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "shell/analytics/AnalyticsEventHelper.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/analytics/AnalyticsService.h"
#include "table/context/TableLifetime.h"
#include "table/models/InputEnabledModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void TableTutorialStartCommand::Inject(inject::Injector& injector) {
    auto cue = injector.TryGet<engine::SceneObject>(kPlayerCue);
    if (!cue) {
        // The shared table pieces bind the cue as "Cue".
        cue = injector.TryGet<engine::SceneObject>(kSharedCue);
    }
    Start.Inject(injector, std::move(cue));
    AppTutorialModel = injector.Get<core::AppTutorialModel>();
    MoveStart = injector.Get<MoveStartSignal>();
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
    Tweens = injector.Get<engine::TweenManager>();
    Lifetime = injector.Get<TableLifetime>();
}

void TableTutorialStartCommand::Execute() {
    Start.Apply();
    AppTutorialModel->SetTutorialReady(true);
    std::weak_ptr<MoveStartSignal> moveStart = MoveStart;
    // This delay and the input delay below count from the same moment and do not wait for each
    // other; their order depends on the two constants alone.
    Tweens
        ->DelayedCall(kShowCueDelay,
                      [moveStart] {
                          if (auto signal = moveStart.lock()) {
                              signal->Dispatch();
                          }
                      })
        .SetOwner(Lifetime->Watch());
    std::weak_ptr<table::InputEnabledModel> input = InputEnabledModel;
    Tweens
        ->DelayedCall(kInputDelay,
                      [input] {
                          if (auto model = input.lock()) {
                              model->SetIsEnabled(true);
                          }
                      })
        .SetOwner(Lifetime->Watch());
    // Leaving the table before the tutorial's end clears the flag with it.
    std::weak_ptr<core::AppTutorialModel> tutorial = AppTutorialModel;
    // The lifetime keeps the connection and the handler captures only a weak pointer, so neither
    // depends on this command object staying alive.
    Lifetime->Connections() += Lifetime->Ended.Subscribe([tutorial] {
        if (auto model = tutorial.lock()) {
            model->SetTutorialReady(false);
        }
    });
}

void TableTutorialStepEndedCommand::Inject(inject::Injector& injector) {
    AppTutorialModel = injector.Get<core::AppTutorialModel>();
}

// Step has to be filled in before this runs; neither Inject nor Execute sets it.
void TableTutorialStepEndedCommand::Execute() {
    AppTutorialModel->FinishStep(Step);
}

void TutorialFailingCommand::Inject(inject::Injector& injector) {
    IndicateBackButtonSignal = injector.Get<core::IndicateBackButtonSignal>();
}

// Runs when a step's failures reach the maximum. The lesson itself goes on, as the step has
// already restarted its actions before it dispatches the failing signal.
void TutorialFailingCommand::Execute() {
    IndicateBackButtonSignal->Dispatch();
}

void TableTutorialEndedCommand::Inject(inject::Injector& injector) {
    AppTutorialModel = injector.Get<core::AppTutorialModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
    ShowDailyBonusTicketScreenSignal = injector.Get<core::ShowDailyBonusTicketScreenSignal>();
    ProgressiveBonusCollectedSignal = injector.Get<core::ProgressiveBonusCollectedSignal>();
    // Optional, like the two analytics objects: without the bonus model no bonus can be waiting
    // and Execute ends the tutorial at once, and unless both analytics objects are there no event
    // is sent.
    DailyBonusModel = injector.TryGet<core::DailyBonusModel>();
    AnalyticsEvents = injector.TryGet<shell::AnalyticsEvents>();
    AnalyticsService = injector.TryGet<shell::AnalyticsService>();
    Lifetime = injector.Get<TableLifetime>();
}

// Takes all it needs as arguments, so that the collection callback in Execute can call it without
// capturing the command.
void TableTutorialEndedCommand::End(core::AppTutorialModel& tutorial, core::AppStateModel& state) {
    tutorial.SetTutorialReady(false);
    state.FSM().ChangeState(core::AppTransitions::GO_BACK);
    tutorial.FinishTutorial();
}

void TableTutorialEndedCommand::Execute() {
    if (AnalyticsEvents && AnalyticsService) {
        // A standard exception while preparing or sending the event is only logged, because the
        // player must still get away from the table below.
        try {
            AnalyticsService->SendEvent(AnalyticsEvents->PrepareTutorialStatusEvent(
                shell::TutorialStatus::Ended, 0, shell::TutorialStartType::First_Session));
        } catch (const std::exception& e) {
            engine::Log::Warning("No tutorial end event: ", e.what());
        }
    }
    const bool bonusWaits = DailyBonusModel && DailyBonusModel->HasBonusToCollect;
    // A tutorial that was already finished leaves at once, even if a bonus is waiting.
    if (AppTutorialModel->TutorialFinished() || !bonusWaits) {
        End(*AppTutorialModel, *AppStateModel);
        return;
    }
    // Wait only for a ticket screen this opened: with none open (already shown, no data, the
    // feature off) no collection would come and the player would be left at the table.
    const bool shownBefore = DailyBonusModel->WindowAlreadyShown;
    ShowDailyBonusTicketScreenSignal->Dispatch();
    // The flag is read before and after the dispatch, which may set it. True before, or still
    // false after, means that no new screen opened, so the tutorial ends now; only a change from
    // false to true leads to the wait below.
    if (shownBefore || !DailyBonusModel->WindowAlreadyShown) {
        End(*AppTutorialModel, *AppStateModel);
        return;
    }
    // Weak, because the subscription stays with the table's lifetime and should not keep the
    // models alive.
    std::weak_ptr<core::AppTutorialModel> tutorial = AppTutorialModel;
    std::weak_ptr<core::AppStateModel> state = AppStateModel;
    // Held by the table: a collection after the table is gone ends nothing.
    Lifetime->Connections() += ProgressiveBonusCollectedSignal->AddOnce(
        [tutorial, state](const std::vector<std::shared_ptr<rewards::IDailyBonusReward>>&) {
            auto t = tutorial.lock();
            auto s = state.lock();
            // The state is checked again at collection time, since the app may have left the
            // tutorial by then and GO_BACK would act on some other state.
            if (t && s && s->FSM().CurrentState() == core::AppStates::TUTORIAL) {
                End(*t, *s);
            }
        });
}

}  // namespace baize::table
