/*
 * Turns a table into a practice table: it sets the drag policy, replaces the game's first-contact
 * rule and ties the practice commands to the simulation, table-start and power-up signals. It has
 * to follow the game's configurator, whose rule it removes.
 */
#include "table/context/SinglePlayerConfigurator.h"

#include "core/context/ConfigurableMVCSContext.h"
#include "inject/Injector.h"
#include "table/models/IDragPolicy.h"
#include "table/practice/SingleplayerCommands.h"
#include "table/rules/GhostBallWrongSinglePlayer.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void SinglePlayerConfigurator::MapBindings(core::ConfigurableMVCSContext& context) {
    auto& injector = context.GetInjector();
    injector.BindNew<IDragPolicy, SinglePlayerDragPolicy>(inject::Scope::Local);
    // On an 8-ball table GhostBallWrong is already bound here and must make way for the practice
    // rule. A game without a configurator has bound none, so the check skips the removal.
    if (injector.HasBinding<IGhostBallWrong>()) {
        injector.Unbind<IGhostBallWrong>();
    }
    injector.BindSingleton<IGhostBallWrong, GhostBallWrongSinglePlayer>(inject::Scope::Local);
    AddComandBinding<SimulationStopSignal, SingleplayerSimulationStopCommand>(context);
    AddComandBinding<TableStartSignal, SingleplayerTableStartCommand>(context);
    AddComandBinding<LaserSightSelected, Singleplayer::ActivateLaserSightCommand>(context);
    AddComandBinding<MegaSpinSelected, Singleplayer::ActivateMegaSpinCommand>(context);
    AddComandBinding<PowerShotSelected, Singleplayer::ActivatePowerShotCommand>(context);
}

}  // namespace baize::table
