/*
 * Binds 9-ball's own first-contact rule and ball dressing in the table's context, and hangs one
 * extra command on the after-shot signal.
 */
#include "table/context/Pool9BallConfigurator.h"

#include "core/context/ConfigurableMVCSContext.h"
#include "inject/Injector.h"
#include "table/balls/BallDressing.h"
#include "table/commands/HideHelpIconNextBallCommand.h"
#include "table/rules/GhostBallWrong9Ball.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void Pool9BallConfigurator::MapBindings(core::ConfigurableMVCSContext& context) {
    context.GetInjector().BindSingleton<IGhostBallWrong, GhostBallWrong9Ball>(inject::Scope::Local);
    context.GetInjector().BindSingleton<IPrepareBall, Prepare9Ball>(inject::Scope::Local);
    // SharedTableConfigurator ties AfterShootCommand to the same signal; this command is added
    // beside it.
    AddComandBinding<AfterShootSignal, HideHelpIconNextBallCommand>(context);
}

}  // namespace baize::table
