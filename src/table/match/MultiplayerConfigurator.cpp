/*
 * Assembles the online table's context from local bindings and signal-to-command rows. MapBindings
 * replaces the drag policy, then binds the service, models and signals before the command rows
 * that use them. In play, the first ball layout creates the table, which raises the start and turn
 * signals; shots, status messages and results then arrive as further signals, each with its own
 * row. Commands do not call one another here, but share state through the models bound in this
 * context.
 */
#include "table/match/MultiplayerConfigurator.h"

#include "core/context/ConfigurableMVCSContext.h"
#include "core/signals/AnalyticsSignals.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/signals/SessionSignals.h"
#include "core/signals/WindowSignals.h"
#include "inject/Injector.h"
#include "session/RequestServicesRegistration.h"
#include "shell/analytics/PlayerLevelUpCommand.h"
#include "shell/flow/GetGameStateCommand.h"
#include "shell/windows/CloseAllWindowsCommand.h"
#include "table/chat/ChatModel.h"
#include "table/match/AfterBallsPositionUpdateCommand.h"
#include "table/match/CheckActuallCueCommand.h"
#include "table/match/CheckIsMyTurnCommand.h"
#include "table/match/CloseAllWindowsOnMyTurnCommand.h"
#include "table/match/CreateMultiplayerTableCommand.h"
#include "table/match/EndTurnCommand.h"
#include "table/match/HandleLogicStatusCommand.h"
#include "table/match/MultiplayerAfterShootCommand.h"
#include "table/match/MultiplayerPowerUpCommands.h"
#include "table/match/MultiplayerSimulationStopCommand.h"
#include "table/match/MultiplayerStopBallMoveCommand.h"
#include "table/match/MultiplayerTableStartCommand.h"
#include "table/match/PlayerInformationModel.h"
#include "table/match/SendShootCommand.h"
#include "table/match/TableService.h"
#include "table/match/TimeoutCommand.h"
#include "table/match/end/ConcedeCommand.h"
#include "table/match/end/EndGameSummaryCommands.h"
#include "table/match/end/GameStatusCommand.h"
#include "table/match/end/RematchCommands.h"
#include "table/match/end/ResultsCommands.h"
#include "table/models/GameResultsModel.h"
#include "table/models/IDragPolicy.h"
#include "table/models/PlayerGameResultsModel.h"
#include "table/models/PocketDeclarationModel.h"
#include "table/notices/OnAnswerCommand.h"
#include "table/opponent/MapMulitplayerTableSoundsCommand.h"
#include "table/opponent/OpponentCueCommands.h"
#include "table/pocket/AfterBallNominationCommand.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

namespace {

// Shared by the bindings below, so that models, services and signals are bound in the local scope
// of this table's context.
constexpr auto kLocal = inject::Scope::Local;

// The fold expands to one BindSingleton call per type, from left to right: BindSingles<A, B> binds
// A and then B. It covers unnamed bindings; a binding that needs a name is written out separately.
template <class... T>
void BindSingles(inject::Injector& injector) {
    (injector.BindSingleton<T>(kLocal), ...);
}

// The game state asked for again when the table starts; the shell's command takes the game-end
// text as its payload, this signal has none.
class TableStartGameStateCommand : public inject::Command {
public:
    // The wrapped command is an ordinary member, so its injection has to be forwarded by hand;
    // without this it would run with none of its dependencies set.
    void Inject(inject::Injector& injector) { command_.Inject(injector); }
    void Execute() override { command_.Execute(); }

private:
    shell::GetGameStateCommand command_;
};

}  // namespace

void MultiplayerConfigurator::MapBindings(core::ConfigurableMVCSContext& context) {
    auto& injector = context.GetInjector();
    // An earlier policy may already be bound to this interface, so it is removed first and the
    // multiplayer one takes its place.
    if (injector.HasBinding<IDragPolicy>()) {
        injector.Unbind<IDragPolicy>();
    }
    injector.BindNew<IDragPolicy, MultiplayerDragPolicy>(kLocal);
    BindServices(injector);
    BindModels(injector);
    BindSignals(injector);
    // Comes last, once the signals bound above exist for the rows to refer to.
    BindCommands(context);
}

void MultiplayerConfigurator::BindServices(inject::Injector& injector) {
    injector.BindSingleton<TableService>(kLocal);
}

void MultiplayerConfigurator::BindModels(inject::Injector& injector) {
    // Both players use the same type, so the name is what separates the two instances. Readers
    // such as MultiplayerAfterShootCommand must ask with the same constants to reach the same
    // objects.
    injector.BindSingleton<PlayerInformationModel>(kLocal,
                                                   PlayerInformationModel::kPlayerAvatarModel);
    injector.BindSingleton<PlayerInformationModel>(kLocal,
                                                   PlayerInformationModel::kOpponentAvatarModel);
    BindSingles<PocketDeclarationModel, GameResultsModel>(injector);
    BindSingles<ChatModel>(injector);
    // These two names are plain strings, so code that fetches the results models has to spell them
    // exactly as here.
    injector.BindSingleton<PlayerGameResultsModel>(kLocal, "PlayerResultsModel");
    injector.BindSingleton<PlayerGameResultsModel>(kLocal, "OpponentResultsModel");
}

void MultiplayerConfigurator::BindSignals(inject::Injector& injector) {
    // One shared instance per signal matters: a sender and a listener that fetch the signal from
    // this injector must meet on the same object.
    BindSingles<core::DisplayChatMessage, RematchResponseSignal, OpponentLeftTableSignal,
                OpponentRequestedRematchSignal, RematchSuccededSignal, RematchRequestedSignal,
                ParseGameResultsSignal, PrepareEndGameSummarySignal, ShowResultsScreenSignal,
                PlayResultsSoundSignal, PlayLevelUpSoundSignal, PlayerConcedeSignal, EndTurnSignal>(
        injector);
    // The table link raises it; its command row binds it too once that command exists.
    if (!injector.HasBinding<PlayerProfileUpdatedSignal>()) {
        injector.BindSingleton<PlayerProfileUpdatedSignal>(kLocal);
    }
    // The avatars of this table drop their concede marks on it.
    injector.BindSingleton<HideConcedeSignal>(kLocal);
}

void MultiplayerConfigurator::BindCommands(core::ConfigurableMVCSContext& context) const {
    auto& binder = context.GetCommandBinder();
    // Bound for one use, because this command instantiates a whole table scene; a later layout
    // must not build a second one on top of it.
    binder.Bind<BallsPositionSignal>().To<CreateMultiplayerTableCommand>().Once();
    // Raised by the delayed call in CreateMultiplayerTableCommand, immediately before
    // StartTurnSignal, so these commands are triggered ahead of the first turn's row.
    binder.Bind<TableStartSignal>()
        .To<MultiplayerTableStartCommand>()
        .To<TableStartGameStateCommand>()
        .To<GameStatusCommand>();
    binder.Bind<ShootSignal>().To<SendShootCommand>();
    binder.Bind<SimulationStopSignal>().To<MultiplayerStopBallMoveCommand>();
    binder.Bind<EndTurnSignal>().To<EndTurnCommand>();
    // Runs for the first turn as well as later ones. The window closer stands last and reads the
    // turn from the table model when it executes, not from the signal.
    binder.Bind<StartTurnSignal>()
        .To<CheckIsMyTurnCommand>()
        .To<CheckActuallCueCommand>()
        .To<MultiplayerSimulationStopCommand>()
        .To<CloseAllWindowsOnMyTurnCommand>();
    binder.Bind<RematchResponseSignal>().To<CheckRematchStatusCommand>();
    binder.Bind<BallsPositionImportedSignal>().To<AfterBallsPositionUpdateCommand>();
    AddComandBinding<AfterShootSignal, MultiplayerAfterShootCommand>(context);
    binder.Bind<TimeoutSignal>().To<TimeoutCommand>();
    // The status travels as the signal's payload, and the command applies it to the models in one
    // pass; during simulation it drops the status without storing it for later.
    binder.Bind<LogicStatusSignal>().To<HandleLogicStatusCommand>();
    // The three power-up rows lead to one shared Execute, and each command differs just in the
    // flag it names. Choosing a power-up here asks the server; it does not switch the flag on.
    binder.Bind<LaserSightSelected>().To<Multiplayer::ActivateLaserSightCommand>();
    binder.Bind<MegaSpinSelected>().To<Multiplayer::ActivateMegaSpinCommand>();
    binder.Bind<PowerShotSelected>().To<Multiplayer::ActivatePowerShotCommand>();
    // The server reply rows are added by the session module to this same binder, so look there for
    // replies that have no row here.
    session::BindOnlineTableReplyCommands(binder);
    binder.Bind<RematchRequestedSignal>().To<TryRematchCommand>();
    // Marked as a sequence because the order counts: the results are parsed before the game-ended
    // and status commands follow. Keep the parser first when adding a command.
    binder.Bind<ParseGameResultsSignal>()
        .To<ParseGameResultsCommand>()
        .To<OnMultiplayerGameEndedCommand>()
        .To<GameStatusCommand>()
        .InSequence();
    // A separate signal from the one above, with its own parser; this row has no sequence mark.
    binder.Bind<core::ParseGamestateGameResultsSignal>()
        .To<ParseGamestateGameResultsCommand>()
        .To<UpdatePlayerInformationModelCommand>();
    binder.Bind<PrepareEndGameSummarySignal>().To<PrepareEndGameSummaryCommand>();
    binder.Bind<ShowResultsScreenSignal>().To<ShowResultsScreenCommand>();
    binder.Bind<core::OnSelectCueMessageSignal>().To<SelectCueCommand>();
    binder.Bind<core::OnBuyCueMessageSignal>().To<BuyCueCommand>();
    // A successful rematch also closes the open windows, through the shell's unconditional command
    // and not the turn-dependent one used at the start of a turn.
    binder.Bind<RematchSuccededSignal>()
        .To<OnRematchSuccessCommand>()
        .To<RematchGamestateCommand>()
        .To<shell::CloseAllWindowsCommand>();
    binder.Bind<core::PlayerLevelUpSignal>().To<shell::PlayerLevelUpCommand>();
    // Only the online table has a server to concede to (the concede question is offered only
    // while playing online).
    AddComandBinding<core::ConcedeConfirmedSignal, ConcedeCommand>(context);
    // Rules at the table: answers, nominations, the opponent's cue and the match sounds.
    AddComandBinding<AnsweredSignal, OnAnswerCommand>(context);
    // AfterBallNominationSignal is raised elsewhere; this row just connects it to the online
    // table's handling of a nomination.
    AddComandBinding<AfterBallNominationSignal, AfterBallNominationCommand>(context);
    AddComandBinding<ChangeOpponentCueSignal, ChangeOpponentCueCommand>(context);
    AddComandBinding<PlayerProfileUpdatedSignal, GetOpponentPlayerProfileCommand>(context);
    AddComandBinding<core::ParsePlayerProfileSignal, ParseOpponentActuallCueCommand>(context);
    AddComandBinding<core::ParsePlayerInfoSignal, ParseMyActuallCueCommand>(context);
    // Tied to the context's own start signal, not to TableStartSignal, which waits for the first
    // layout from the server.
    AddComandBinding<TableContextStartSignal, MapMulitplayerTableSoundsCommand>(context);
}

}  // namespace baize::table
