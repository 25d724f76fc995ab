/*
 * Binds the 8-ball first-contact rule and the UK ball dressing in the table's own context, which
 * keeps the context view's fallbacks for both from applying.
 */
#include "table/context/BlackBallConfigurator.h"

#include "core/context/ConfigurableMVCSContext.h"
#include "inject/Injector.h"
#include "table/balls/BallDressing.h"
#include "table/rules/GhostBallWrong.h"

namespace baize::table {

void BlackBallConfigurator::MapBindings(core::ConfigurableMVCSContext& context) {
    context.GetInjector().BindSingleton<IGhostBallWrong, GhostBallWrong>(inject::Scope::Local);
    context.GetInjector().BindSingleton<IPrepareBall, Prepare8UKBall>(inject::Scope::Local);
}

}  // namespace baize::table
