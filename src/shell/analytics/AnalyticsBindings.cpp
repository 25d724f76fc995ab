/*
 * Binds the analytics part of the root context: shared models and services in the injector, and a
 * map from application signals to the commands that react to them. Code that sends a signal needs
 * no reference to analytics, because the command binder runs whatever is mapped to it. Each
 * function covers one kind of binding, so the caller can run it in the matching step.
 */
#include "shell/analytics/AnalyticsBindings.h"

#include "common/time/IClock.h"
#include "core/signals/AnalyticsSignals.h"
#include "core/signals/AppFlowSignals.h"
#include "core/signals/LoginSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/signals/SessionSignals.h"
#include "inject/ICommandBinder.h"
#include "inject/Injector.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/analytics/AnalyticsService.h"
#include "shell/analytics/FacebookAwardBonusCollectedCommand.h"
#include "shell/analytics/FirstApplicationEnterCommand.h"
#include "shell/analytics/HalfHourBonusCollectedCommand.h"
#include "shell/analytics/LoaderEndedCommand.h"
#include "shell/analytics/LoaderStartedCommand.h"
#include "shell/analytics/LoginCommand.h"
#include "shell/analytics/MatchingProgressCommand.h"
#include "shell/analytics/SendOpenedFromNotificationAnalyticsEventCommand.h"
#include "shell/analytics/SessionActiveButtonModel.h"
#include "shell/analytics/StartSessionCommand.h"
#include "shell/analytics/TournamentProgressCommand.h"

namespace baize::shell {

using inject::Scope;

void AnalyticsBindings::Models(inject::Injector& injector) {
    injector.BindSingleton<SessionActiveButtonModel>(Scope::CrossContext);
}

void AnalyticsBindings::Services(inject::Injector& injector) {
    // A test may have fixed the clock first.
    if (!injector.HasBinding<common::IClock>()) {
        injector.BindSingleton<common::IClock, common::SystemClock>(Scope::CrossContext);
    }
    // Both are shared across contexts, so commands run from different contexts work with the same
    // instances.
    injector.BindSingleton<AnalyticsEvents>(Scope::CrossContext);
    injector.BindSingleton<AnalyticsService>(Scope::CrossContext);
}

// Commands maps the matching and tournament signals bound here. Sender and command map must share
// one instance, or a send from another context would miss its command.
void AnalyticsBindings::Signals(inject::Injector& injector) {
    injector.BindSingleton<core::MatchingProgressSignal>(Scope::CrossContext);
    injector.BindSingleton<core::PlayerLevelUpSignal>(Scope::CrossContext);
    injector.BindSingleton<core::TournamentProgressSignal>(Scope::CrossContext);
}

void AnalyticsBindings::Commands(inject::ICommandBinder& commands) {
    commands.Bind<core::LoadingStartedSignal>().To<LoaderStartedCommand>();
    // Only the first finished loading is handled; LoadingStartedSignal has no such limit and runs
    // its command at every send. In parallel, neither command waits for the other, so
    // LoaderEndedCommand must not rely on FirstApplicationEnterCommand having finished.
    commands.Bind<core::LoadingFinishedSignal>()
        .To<FirstApplicationEnterCommand>()
        .To<LoaderEndedCommand>()
        .InParallel()
        .Once();
    commands.Bind<core::StartSessionSignal>().To<StartSessionCommand>();
    commands.Bind<core::LoginStatusSignal>().To<LoginCommand>();
    commands.Bind<core::MatchingProgressSignal>().To<MatchingProgressCommand>();
    commands.Bind<core::TournamentProgressSignal>().To<TournamentProgressCommand>();
}

// None of these is limited to one send, so each claimed bonus or opening from a notification runs
// its command again.
void AnalyticsBindings::LogicCommands(inject::ICommandBinder& commands) {
    commands.Bind<core::BonusCoinsClaimResponseSignal>().To<HalfHourBonusCollectedCommand>();
    commands.Bind<core::RewardMobileMigrationSignal>().To<FacebookAwardBonusCollectedCommand>();
    commands.Bind<core::AppOpenedFromNotificationSignal>()
        .To<SendOpenedFromNotificationAnalyticsEventCommand>();
}

}  // namespace baize::shell
