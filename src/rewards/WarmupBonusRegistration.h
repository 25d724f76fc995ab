#pragma once

namespace baize::core {
class RootBindingExtensions;
}
namespace baize::inject {
class ICommandBinder;
}

namespace baize::rewards {

// The warm-up prize's award window on its signal. The collect answer's sequence is the
// application's, which joins it with the lobby's first-visit check.
void AddWarmupBonus(core::RootBindingExtensions& extensions);

void BindWarmupBonusCommands(inject::ICommandBinder& commands);

}  // namespace baize::rewards
