/*
 * Adds the match end to the root in two ways: the result screen's templates are registered
 * directly, while the signal and its command are left as callbacks for the root's Signals and
 * Commands steps.
 */
#include "table/match/end/MatchEndRegistration.h"

#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "inject/Injector.h"
#include "table/match/end/EndGameSummaryCommands.h"
#include "table/match/end/ResultScreenTemplates.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void MatchEndRegistration::Register(engine::TemplateRegistry& templates,
                                    core::RootBindingExtensions& extensions) {
    ResultScreenTemplates::Register(templates);
    extensions.Add(core::RootBindingStep::Signals, [](core::RootContext& root) {
        // The lobby binds the same signal for its pending-achievements check.
        if (!root.GetInjector().HasBinding<ShowPendingAchievementsScreenSignal>()) {
            root.GetInjector().BindSingleton<ShowPendingAchievementsScreenSignal>(
                inject::Scope::CrossContext);
        }
    });
    // The command is tied to the signal by its type, so it answers the same signal whether the
    // lobby bound it or the step above did.
    extensions.Add(core::RootBindingStep::Commands, [](core::RootContext& root) {
        root.GetCommandBinder()
            .Bind<ShowPendingAchievementsScreenSignal>()
            .To<ShowPendingAchievementsScreenCommand>();
    });
}

}  // namespace baize::table
