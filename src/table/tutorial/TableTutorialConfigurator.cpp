/*
 * Lays the tutorial's rules over a table context that is already configured. It wraps or replaces
 * bindings it finds there, adds the tutorial's own model and signals in local scope, and ties
 * signals to the commands that start the table, end a step, react to repeated failures and end the
 * tutorial.
 */
#include "table/tutorial/TableTutorialConfigurator.h"

#include "core/context/ConfigurableMVCSContext.h"
#include "inject/Injector.h"
#include "table/balls/IPrepareBall.h"
#include "table/balls/PrepareBallDecorator.h"
#include "table/context/ConfiguratorHelper.h"
#include "table/models/IDragPolicy.h"
#include "table/practice/SingleplayerCommands.h"
#include "table/signals/TableSignals.h"
#include "table/tutorial/GhostBallWrongTutorial.h"
#include "table/tutorial/TableTutorialModel.h"
#include "table/tutorial/TutorialCommands.h"
#include "table/tutorial/TutorialSignals.h"

namespace baize::table {

void TableTutorialConfigurator::MapBindings(core::ConfigurableMVCSContext& context) {
    auto& injector = context.GetInjector();
    using inject::Scope;
    // Decorating needs an existing ball preparer to wrap; without one the tutorial adds none.
    if (injector.HasBinding<IPrepareBall>()) {
        ConfiguratorHelper::DecorateAndBind<IPrepareBall, PrepareTutorialBallDecorator>(context);
    }
    injector.BindNew<IDragPolicy, ZeroDragPolicy>(Scope::Local);
    // An earlier binding is removed first, so that GhostBallWrongTutorial, bound below, is the one
    // that answers for the interface.
    if (injector.HasBinding<IGhostBallWrong>()) {
        injector.Unbind<IGhostBallWrong>();
    }
    injector.BindSingleton<TutorialStepEndedSignal>(Scope::Local);
    injector.BindSingleton<IGhostBallWrong, GhostBallWrongTutorial>(Scope::Local);
    injector.BindSingleton<ITableTutorialModel, TableTutorialModel>(Scope::Local);
    AddComandBinding<SimulationStopSignal, SingleplayerSimulationStopCommand>(context);
    AddComandBinding<TableStartSignal, TableTutorialStartCommand>(context);
    // The tutorial's signals are bound before the commands that attach to them;
    // TutorialStartedSignal gets no command here.
    injector.BindSingleton<TutorialEndedSignal>(Scope::Local);
    injector.BindSingleton<TutorialStartedSignal>(Scope::Local);
    injector.BindSingleton<TutorialFailingSignal>(Scope::Local);
    AddComandBinding<TutorialEndedSignal, TableTutorialEndedCommand>(context);
    AddComandBinding<TutorialStepEndedSignal, TableTutorialStepEndedCommand>(context);
    AddComandBinding<TutorialFailingSignal, TutorialFailingCommand>(context);
}

}  // namespace baize::table
