/*
 * Binds the snooker first-contact rule and ball dressing in the table's own context. Snooker,
 * SnookerExpert and SnookerSix tables share this pair.
 */
#include "table/context/SnookerConfigurator.h"

#include "core/context/ConfigurableMVCSContext.h"
#include "inject/Injector.h"
#include "table/balls/BallDressing.h"
#include "table/rules/GhostBallWrongSnooker.h"

namespace baize::table {

void SnookerConfigurator::MapBindings(core::ConfigurableMVCSContext& context) {
    context.GetInjector().BindSingleton<IGhostBallWrong, GhostBallWrongSnooker>(
        inject::Scope::Local);
    context.GetInjector().BindSingleton<IPrepareBall, PrepareSnookerBall>(inject::Scope::Local);
}

}  // namespace baize::table
