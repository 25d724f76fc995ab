/*
 * Connects the daily bonus to the root context by adding one callback to each of three binding
 * steps. The model step binds shared state in the injector, while the two command steps bind
 * signals to the commands that handle them. A new signal needs its binding in the function of the
 * matching step.
 */
#include "rewards/DailyBonusRegistration.h"

#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "inject/ICommandBinder.h"
#include "inject/Injector.h"
#include "rewards/DailyBonusAnimationModel.h"
#include "rewards/LoadDailyBonusCommand.h"
#include "rewards/OnGetProgressiveBonusCommand.h"
#include "rewards/ParseProgressiveBonusCollectedResponse.h"
#include "rewards/ScheduleDailyBonusCheckCommand.h"
#include "rewards/ShowDailyBonusScreenCommands.h"

namespace baize::rewards {

// Each callback takes its injector or command binder from the root it is given, so nothing is
// bound by this function's own body.
void AddDailyBonus(core::RootBindingExtensions& extensions) {
    extensions.Add(core::RootBindingStep::Models,
                   [](core::RootContext& root) { BindDailyBonusModels(root.GetInjector()); });
    extensions.Add(core::RootBindingStep::Commands, [](core::RootContext& root) {
        BindDailyBonusCommands(root.GetCommandBinder());
    });
    extensions.Add(core::RootBindingStep::LogicCommands, [](core::RootContext& root) {
        BindDailyBonusReplyCommands(root.GetCommandBinder());
    });
}

// A singleton, so that the ticket and suitcase screens see the same phase and scroller; the
// cross-context scope is what lets it outlive a logout.
void BindDailyBonusModels(inject::Injector& injector) {
    injector.BindSingleton<DailyBonusAnimationModel>(inject::Scope::CrossContext);
}

void BindDailyBonusCommands(inject::ICommandBinder& commands) {
    commands.Bind<core::ShowDailyBonusTicketScreenSignal>().To<ShowDailyBonusTicketScreenCommand>();
    commands.Bind<core::ShowDailyBonusSuitcaseScreenSignal>()
        .To<ShowDailyBonusSuitcaseScreenCommand>();
    commands.Bind<core::ScheduleDailyBonusCheckSignal>().To<ScheduleDailyBonusCheckCommand>();
    commands.Bind<core::CollectProgressiveBonusSignal>().To<CollectProgressiveBonusCommand>();
    commands.Bind<core::LoadDailyBonusSignal>().To<LoadDailyBonusCommand>();
}

// Kept apart from the request commands so that replies are bound in the LogicCommands step.
// Collecting spans both: CollectProgressiveBonusSignal is bound with the requests, its reply
// signal here.
void BindDailyBonusReplyCommands(inject::ICommandBinder& commands) {
    commands.Bind<core::OnGetProgressiveBonusSignal>().To<OnGetProgressiveBonusCommand>();
    commands.Bind<core::OnCollectProgressiveBonusSignal>()
        .To<ParseProgressiveBonusCollectedResponse>();
}

}  // namespace baize::rewards
