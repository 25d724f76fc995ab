#include "table/context/SinglePlayerConfigurator.h"

#include "core/context/ConfigurableMVCSContext.h"
#include "inject/Injector.h"
#include "table/models/IDragPolicy.h"
#include "table/rules/GhostBallWrongSinglePlayer.h"

namespace baize::table {

void SinglePlayerConfigurator::MapBindings(core::ConfigurableMVCSContext& context) {
    auto& injector = context.GetInjector();
    injector.BindNew<IDragPolicy, SinglePlayerDragPolicy>(inject::Scope::Local);
    if (injector.HasBinding<IGhostBallWrong>()) {
        injector.Unbind<IGhostBallWrong>();
    }
    injector.BindSingleton<IGhostBallWrong, GhostBallWrongSinglePlayer>(inject::Scope::Local);
}

}  // namespace baize::table
