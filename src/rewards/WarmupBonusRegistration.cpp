/*
 * Connects the warm-up bonus signal to the command that opens its award window. AddWarmupBonus
 * only registers a callback under the Commands step; the binding is made when that callback runs.
 */
#include "rewards/WarmupBonusRegistration.h"

#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "core/signals/RewardSignals.h"
#include "inject/ICommandBinder.h"
#include "rewards/WarmupBonusCommands.h"

namespace baize::rewards {

void BindWarmupBonusCommands(inject::ICommandBinder& commands) {
    commands.Bind<core::ShowWarmupBonusSignal>().To<ShowWarmupBonusCommand>();
}

void AddWarmupBonus(core::RootBindingExtensions& extensions) {
    extensions.Add(core::RootBindingStep::Commands, [](core::RootContext& root) {
        BindWarmupBonusCommands(root.GetCommandBinder());
    });
}

}  // namespace baize::rewards
