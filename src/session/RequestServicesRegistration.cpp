/*
 * Binds the request services, the guest-conversion model, their signals and the commands that
 * answer server replies into the root context. AddRequestServices registers the window template at
 * once and queues one callback per binding group on the extensions, each tied to a binding step;
 * the Bind functions do their work when such a callback hands them the root's injector or command
 * binder. Several groups build on bindings that may already be there: they look first, then add
 * to, keep or rebuild what they find. The online table's row is not queued and needs a separate
 * call with the binder that should hold it.
 */
#include "session/RequestServicesRegistration.h"

#include "core/models/ConvertGuestWindowModel.h"
#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "core/services/IFriendChallengeService.h"
#include "core/services/IItemService.h"
#include "core/services/IRematchService.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/signals/ShopSignals.h"
#include "core/state/ChangeStateSignal.h"
#include "inject/ICommandBinder.h"
#include "inject/Injector.h"
#include "session/conversion/ConvertGuestCommands.h"
#include "session/conversion/ConvertGuestWindowTemplate.h"
#include "session/handlers/OnAcceptInviteMessageCommand.h"
#include "session/handlers/OnAchievementsGrantedMessageCommand.h"
#include "session/handlers/OnBonusCoinsClaimedCommand.h"
#include "session/handlers/OnBuyCueMessageCommand.h"
#include "session/handlers/OnBuyItemMessageCommand.h"
#include "session/handlers/OnBuyTableItemMessageCommand.h"
#include "session/handlers/OnChallengeMessageCommand.h"
#include "session/handlers/OnChangeLanguageMessageCommand.h"
#include "session/handlers/OnFindGameMessageCommand.h"
#include "session/handlers/OnInviteOponentMessageCommand.h"
#include "session/handlers/OnSelectCueMessageCommand.h"
#include "session/handlers/OnTrickUsedCommand.h"
#include "session/handlers/OnWarmupBonusGrantedCommand.h"
#include "session/handlers/PurchaseConfirmationCommands.h"
#include "session/services/FriendChallengeService.h"
#include "session/services/ItemService.h"
#include "session/services/RematchService.h"
#include "shell/analytics/HalfHourBonusCollectedCommand.h"
#include "shell/guest/CheckShouldShowConvertGuestWindowCommand.h"
#include "shell/guest/ShowConvertGuestWindowCommand.h"

namespace baize::session {

using core::RootBindingStep;
using core::RootContext;
using inject::Scope;

void BindRequestModels(inject::Injector& injector) {
    injector.BindSingleton<core::ConvertGuestWindowModel>(Scope::CrossContext);
}

void BindRequestServices(inject::Injector& injector) {
    // The item and friend-challenge services are also found by the game-state connection among
    // the reply handlers it sets up on every connect.
    injector.BindSingleton<core::IRematchService, RematchService>(Scope::CrossContext);
    injector.BindSingleton<core::IItemService, ItemService>(Scope::CrossContext);
    injector.BindSingleton<core::IFriendChallengeService, FriendChallengeService>(
        Scope::CrossContext);
}

void BindRequestSignals(inject::Injector& injector) {
    // Bound without a check, while the two purchase signals below may already have a binding by
    // the time this step runs.
    injector.BindSingleton<core::LobbyCloseSignal>(Scope::CrossContext);
    // Root-only, as the shop's command map makes them; the confirmations raise the root's.
    if (!injector.HasBinding<core::GamechipsPurchasedSignal>()) {
        // The check before this keeps an existing binding as it is. A second, separate instance
        // would split the signal: the confirmations would raise one while listeners waited on the
        // other.
        injector.BindSingleton<core::GamechipsPurchasedSignal>(Scope::Local);
    }
    // Same rule as for the chips signal: bind only when nothing has done so yet.
    if (!injector.HasBinding<core::GoldPurchasedSignal>()) {
        injector.BindSingleton<core::GoldPurchasedSignal>(Scope::Local);
    }
}

void BindRequestFlowCommands(inject::ICommandBinder& commands) {
    // Fifth of the checks that follow every change of state, after those already bound.
    if (auto* checks = commands.GetBinding<core::ChangeStateSignal>()) {
        // GetBinding gives null when nothing is bound to the signal. Here a binding exists, so the
        // check is appended to it; the commands already in it stay and keep their places, and the
        // binding's own sequence setting is left alone.
        checks->To<shell::CheckShouldShowConvertGuestWindowCommand>();
    } else {
        // With no binding to extend, the check starts one, and it has to ask for sequence itself,
        // since there is no earlier row to take that setting from.
        commands.Bind<core::ChangeStateSignal>()
            .To<shell::CheckShouldShowConvertGuestWindowCommand>()
            .InSequence();
    }
}

void BindConversionCommands(inject::ICommandBinder& commands) {
    // Success and failure of the link arrive as two separate signals, so each command handles one
    // outcome and needs no flag to tell them apart.
    commands.Bind<core::SucceedConvertGuestSignal>().To<SucceedConvertGuestToFbCommand>();
    commands.Bind<core::FailConvertGuestSignal>().To<FailConvertGuestToFbCommand>();
}

void BindRequestReplyCommands(inject::ICommandBinder& commands) {
    // Rows without InSequence have a single command here, so no order is asked for. A row that
    // gains a second command depending on the first needs InSequence, as the purchase rows below
    // have.
    commands.Bind<core::OnFindGameMessageSignal>().To<OnFindGameMessageCommand>();
    commands.Bind<core::OnBuyItemMessageSignal>().To<OnBuyItemMessageCommand>();
    commands.Bind<core::OnBuyTableItemMessageSignal>().To<OnBuyTableItemMessageCommand>();
    // The purchase rows run in sequence: the later commands of each (the cue-bought window, the
    // purchase analytics) wait for the refreshed models.
    commands.Bind<core::OnScratchCardsPurchasedMessageSignal>()
        .To<OnScratchCardsPurchasedMessageCommand>()
        .InSequence();
    commands.Bind<core::OnTricksPurchasedMessageSignal>()
        .To<OnTricksPurchasedMessageCommand>()
        .InSequence();
    commands.Bind<core::OnBuyCueMessageSignal>().To<OnBuyCueMessageCommand>().InSequence();
    commands.Bind<core::OnChangeLanguageMessageSignal>().To<OnChangeLanguageMessageCommand>();
    commands.Bind<core::OnSelectCueMessageSignal>().To<OnSelectCueMessageCommand>();
    commands.Bind<core::OnGoldPurchasedMessageSignal>()
        .To<OnGoldPurchasedMessageCommand>()
        .InSequence();
    commands.Bind<core::OnGamechipsPurchasedMessageSignal>()
        .To<OnGamechipsPurchasedMessageCommand>()
        .InSequence();
    commands.Bind<core::OnInviteOponentMessageSignal>().To<OnInviteOponentMessageCommand>();
    commands.Bind<core::OnAcceptInviteMessageSignal>().To<OnAcceptInviteMessageCommand>();
    commands.Bind<core::OnChallengeMessageSignal>().To<OnChallengeMessageCommand>();
    commands.Bind<core::OnAchievementsGrantedMessageSignal>()
        .To<OnAchievementsGrantedMessageCommand>();
    // The free-coins reply is applied before the shell's analytics record of it, which the shell
    // binds on its own when no session is registered.
    const bool recorded = commands.Unbind<core::BonusCoinsClaimResponseSignal>();
    // The old binding was removed just above and Unbind reported whether there was one, so the
    // coins command can take first place in a fresh binding. With the shell's record bound
    // beforehand, recorded is true and the row becomes OnBonusCoinsClaimedCommand, then
    // HalfHourBonusCollectedCommand; with nothing bound, it holds the coins command alone.
    auto& coins =
        commands.Bind<core::BonusCoinsClaimResponseSignal>().To<OnBonusCoinsClaimedCommand>();
    if (recorded) {
        // Only this one command is put back after the Unbind. Another command added to the shell's
        // row for this signal has to be added here as well.
        coins.To<shell::HalfHourBonusCollectedCommand>();
    }
    commands.Bind<core::OnWarmupBonusGrantedSignal>().To<OnWarmupBonusGrantedCommand>();
    commands.Bind<core::ShowConvertGuestWindowSignal>().To<shell::ShowConvertGuestWindowCommand>();
}

void BindOnlineTableReplyCommands(inject::ICommandBinder& commands) {
    // AddRequestServices does not queue this function, so the caller picks the context by the
    // binder it passes.
    commands.Bind<core::OnTrickUsed>().To<OnTrickUsedCommand>();
}

void AddRequestServices(engine::TemplateRegistry& templates,
                        core::RootBindingExtensions& extensions) {
    // Runs during this call, while the lambdas below are only handed over to the extensions.
    ConvertGuestWindowTemplate::Register(templates);
    // The callbacks capture nothing and reach the injector or binder through the root they are
    // given, so they hold no reference to this call's arguments.
    extensions.Add(RootBindingStep::Models,
                   [](RootContext& root) { BindRequestModels(root.GetInjector()); });
    extensions.Add(RootBindingStep::Services,
                   [](RootContext& root) { BindRequestServices(root.GetInjector()); });
    extensions.Add(RootBindingStep::Signals,
                   [](RootContext& root) { BindRequestSignals(root.GetInjector()); });
    extensions.Add(RootBindingStep::Commands,
                   [](RootContext& root) { BindRequestFlowCommands(root.GetCommandBinder()); });
    // Shares the Commands step with the flow commands above. The two touch different signals, so
    // their order between themselves does not matter.
    extensions.Add(RootBindingStep::Commands,
                   [](RootContext& root) { BindConversionCommands(root.GetCommandBinder()); });
    // The reply rows go to the LogicCommands step. The shell's coins record must be bound before
    // this runs, or Unbind finds nothing and the record is not placed after the coins command.
    extensions.Add(RootBindingStep::LogicCommands,
                   [](RootContext& root) { BindRequestReplyCommands(root.GetCommandBinder()); });
}

}  // namespace baize::session
