/*
 * Binds the first-contact rule and the 8-ball dressing in the table's own context. The rule class
 * is the one UK 8-ball binds too, so changing it affects both games.
 */
#include "table/context/Pool8BallConfigurator.h"

#include "core/context/ConfigurableMVCSContext.h"
#include "inject/Injector.h"
#include "table/balls/BallDressing.h"
#include "table/rules/GhostBallWrong.h"

namespace baize::table {

void Pool8BallConfigurator::MapBindings(core::ConfigurableMVCSContext& context) {
    context.GetInjector().BindSingleton<IGhostBallWrong, GhostBallWrong>(inject::Scope::Local);
    context.GetInjector().BindSingleton<IPrepareBall, Prepare8Ball>(inject::Scope::Local);
}

}  // namespace baize::table
