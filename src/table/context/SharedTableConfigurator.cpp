/*
 * Fills a table context with what does not depend on the game or the mode. Models and signals
 * become singletons of that context, so components and commands that inject the same type share
 * one object. The command bindings then turn signals into actions: a dispatch of the signal runs
 * the command tied to it. First-contact rules and ball dressing are left to the game and mode
 * configurators, or to the context view's fallbacks.
 */
#include "table/context/SharedTableConfigurator.h"

#include "core/context/ConfigurableMVCSContext.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/WindowSignals.h"
#include "inject/Injector.h"
#include "shell/settings/CloseSettingsCommand.h"
#include "table/balls/BallsCollection.h"
#include "table/commands/AfterShootCommand.h"
#include "table/commands/ChangeMyCueCommand.h"
#include "table/commands/DisableInputCommand.h"
#include "table/commands/EnableInputCommand.h"
#include "table/commands/MakeShootCommand.h"
#include "table/commands/MapSharedTableSoundsCommand.h"
#include "table/hand/StartBallMoveCommand.h"
#include "table/hand/StopBallMoveCommand.h"
#include "table/leave/ConnectionIssueCommands.h"
#include "table/leave/ShowConcedeQuestionCommand.h"
#include "table/models/AimAssistModel.h"
#include "table/models/CueModel.h"
#include "table/models/DragModel.h"
#include "table/models/FirstNotificationModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/PreciseAimingModel.h"
#include "table/models/PreciseAimingScrollModel.h"
#include "table/models/RullerModel.h"
#include "table/models/SpinAimModel.h"
#include "table/models/StateInTable.h"
#include "table/models/StrengthMetterModel.h"
#include "table/models/TableModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

namespace {

// A fold over the comma operator: it expands to one BindSingleton call per listed type, from left
// to right. A type is bound under its own class, so a new model or signal needs only its name in
// the list.
template <class... T>
void BindSingles(inject::Injector& injector) {
    (injector.BindSingleton<T>(inject::Scope::Local), ...);
}

}  // namespace

// The context view puts this configurator first in its list. Those that follow may hang more
// commands on the same signals, as 9-ball does with AfterShootSignal.
void SharedTableConfigurator::MapBindings(core::ConfigurableMVCSContext& context) {
    auto& injector = context.GetInjector();
    BindSingles<TableModel, StateInTable, RullerModel, PowerUpModel, StrengthMetterModel,
                InputEnabledModel, PreciseAimingModel, SpinAimModel, DragModel,
                PreciseAimingScrollModel, PhysicsEngine, CueModel, AimAssistModel,
                FirstNotificationModel>(injector);
    // TableContextStartSignal, AfterShootSignal and the two ball-move signals get their local
    // binding here, before the command bindings below name them.
    BindTableSignals(context);
    // One collection under two keys: asking for the interface or for the class, with the name
    // kName, leads to the same singleton.
    injector.BindSingleton<inject::Keys<IBallsCollection, BallsCollection>, BallsCollection>(
        inject::Scope::Local, BallsCollection::kName);

    AddComandBinding<MakeShootSignal, MakeShootCommand>(context);
    AddComandBinding<AfterShootSignal, AfterShootCommand>(context);
    // The context view dispatches this signal as its last start step, after the nested templates
    // have been spawned.
    AddComandBinding<TableContextStartSignal, MapSharedTableSoundsCommand>(context);
    AddComandBinding<core::DisableTableInputSignal, DisableInputCommand>(context);
    AddComandBinding<core::EnableTableInputSignal, EnableInputCommand>(context);
    AddComandBinding<ChangeMyCueSignal, ChangeMyCueCommand>(context);
    AddComandBinding<core::CupConnectionIssueSignal, CupConnectionIssueCommand>(context);
    AddComandBinding<core::TableConnectionIssueSignal, TableConnectionIssueCommand>(context);
    // Two commands hang on this signal: the settings are closed as well as the concede question
    // being shown.
    AddComandBinding<core::ShowConcedeWindowSignal, shell::CloseSettingsCommand>(context);
    AddComandBinding<core::ShowConcedeWindowSignal, ShowConcedeQuestionCommand>(context);
    AddComandBinding<BallMoveStartSignal, StartBallMoveCommand>(context);
    AddComandBinding<BallMoveStopSignal, StopBallMoveCommand>(context);
}

void SharedTableConfigurator::BindTableSignals(core::ConfigurableMVCSContext& context) const {
    // Local scope keeps the signals of one table apart from those of another context. A sender and
    // its listeners must resolve them through the same table's injector to meet.
    BindSingles<
        TableContextStartSignal, TableInitializedSignal, TableStartSignal, SimulationStartSignal,
        SimulationStopSignal, ShootSignal, AfterShootSignal, MoveStartSignal, MoveEndSignal,
        ResetSignal, BallPocketedSignal, BallMovedToTableSignal, MoveBallToTableSignal,
        GhostBallCollidedSignal, GhostBandCollidedSignal, BallMoveStartSignal, BallMoveStopSignal,
        BallEliminatedSignal, BallsPositionImportedSignal, PlayerTurnSignal,
        PlayerBallUpdatedSignal, OpponentBallUpdateSignal, TimeoutSignal, PositionBallSignal,
        BallsPositionSignal, LogicStatusSignal, SnookerFaulSignal, MoveBallToRailSignal,
        ReturnBallToTableSignal, NotificationSignal, BlackBallPickColorSignal, AnsweredSignal,
        AfterBallNominationSignal, PushoutSignal, AfterPushoutSignal, LaserSightSelected,
        PowerShotSelected, MegaSpinSelected, BallColidedSignal, LowTimeSignal>(
        context.GetInjector());
}

}  // namespace baize::table
