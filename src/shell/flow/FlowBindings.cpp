/*
 * Fills the root context with the flow's shared objects and ties signals to the commands that
 * answer them. Services and Signals put cross-context singletons into the injector, while Commands
 * and LogicCommands only fill the command binder. Binding executes no command. Some of the
 * commands lead to others through these pairs: PlayerServiceConnectionIssueCommand dispatches
 * ShowLostConnectionWindowSignal, which is bound here to the command for that dialog.
 */
#include "shell/flow/FlowBindings.h"

#include "core/models/ConnectToInternetModel.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/signals/ShopSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/ChangeStateSignal.h"
#include "inject/ICommandBinder.h"
#include "inject/Injector.h"
#include "platform/share/DesktopShareDialog.h"
#include "shell/bonus/BonusService.h"
#include "shell/flow/BonusClaimCommands.h"
#include "shell/flow/DialogCommands.h"
#include "shell/flow/GetGameStateCommand.h"
#include "shell/flow/MultitouchCommands.h"
#include "shell/flow/OnConnectingToTableCommand.h"
#include "shell/flow/PlayerServiceConnectionIssueCommand.h"
#include "shell/flow/ShowChooseAimShootWindowCommand.h"
#include "shell/flow/ShowLoginScreenCommand.h"
#include "shell/flow/ShowMaintenanceCommand.h"
#include "shell/flow/ZentrigUpdateCurrencyCommand.h"
#include "shell/transitions/ChangeSceneSignal.h"

namespace baize::shell {

using inject::Scope;

void FlowBindings::Services(inject::Injector& injector) {
    // Found by the game-state connection among the reply handlers it sets up on each connect.
    injector.BindSingleton<BonusService>(Scope::CrossContext);
    // Bound under the interface, so code that asks for IShareDialog does not depend on the desktop
    // class and the implementation is chosen here alone.
    injector.BindSingleton<platform::IShareDialog, platform::DesktopShareDialog>(
        Scope::CrossContext);
}

void FlowBindings::Signals(inject::Injector& injector) {
    injector.BindSingleton<ChangeSceneSignal>(Scope::CrossContext);
    // A singleton because PlayerServiceConnectionIssueCommand writes its network flag; a reader
    // holding another instance would not see the change.
    injector.BindSingleton<core::ConnectToInternetModel>(Scope::CrossContext);
}

void FlowBindings::Commands(inject::ICommandBinder& commands) {
    // The login screen waits for the logged-out signal, not for LogoutRequestedSignal, which
    // PlayerServiceConnectionIssueCommand dispatches to ask for the logout.
    commands.Bind<core::LoggedOutFromVoskSignal>().To<ShowLoginScreenCommand>();
    commands.Bind<core::DisableMultitouchSignal>().To<DisableMultitouchCommand>();
    commands.Bind<core::EnableMultitouchSignal>().To<EnableMultitouchCommand>();
    // The checks after every change of state, in sequence. The other checks of the sequence
    // come with their folders: SetMatchTypeCommand and TrainingModeCommand before this one,
    // CheckWarmupBonusCommand, CheckShouldShowConvertGuestWindowCommand,
    // TryShowingCongratulationsWindowCommand, CheckPendingAchievementsCommand,
    // CheckFirstTimeLobbySeenCommand, CheckRateAppCommand and CheckShowSpecialOfferCommand after.
    commands.Bind<core::ChangeStateSignal>().To<OnConnectingToTableCommand>().InSequence();
    commands.Bind<core::ChooseAimShootSignal>().To<ShowChooseAimShootWindowCommand>();
    commands.Bind<core::ShowLostConnectionWindowSignal>().To<ShowLostConnectionWindowCommand>();
    commands.Bind<core::ShowWaitingWindowSignal>().To<ShowWaitingWindowCommand>();
    // ShowMaintenanceCommand takes two values as its payload, the reply and the end action, so the
    // signal has to supply both.
    commands.Bind<core::ShowMaintenanceSignal>().To<ShowMaintenanceCommand>();
    commands.Bind<core::CollectWarmupBonusSignal>().To<CollectWarmupBonusCommand>();
    commands.Bind<core::ZentrigUpdateCurrencySignal>().To<ZentrigUpdateCurrencyCommand>();
}

void FlowBindings::LogicCommands(inject::ICommandBinder& commands) {
    commands.Bind<core::OnGameEndedSignal>().To<GetGameStateCommand>();
    // The payload is an error type that the command stores; its choice of message rests on the
    // device's network instead.
    commands.Bind<core::PlayerServiceConnectionIssueSignal>()
        .To<PlayerServiceConnectionIssueCommand>();
    commands.Bind<core::ClaimBonusCoinsClickedSignal>().To<ClaimBonusCoinsCommand>();
    commands.Bind<core::CollectConversionAwardBonusSignal>()
        .To<CollectConversionAwardBonusCommand>();
}

}  // namespace baize::shell
