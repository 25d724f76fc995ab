#pragma once

namespace baize::core {
class RootBindingExtensions;
}
namespace baize::inject {
class ICommandBinder;
class Injector;
}  // namespace baize::inject

namespace baize::rewards {

// The daily bonus's part of the root context: its animation model, which outlives logouts, the
// screen, schedule and request commands with the application flows, and the two reply parsers
// with the server replies. Its configuration parser joins the other folders' in the
// application's one binding of the configuration signal.
void AddDailyBonus(core::RootBindingExtensions& extensions);

void BindDailyBonusModels(inject::Injector& injector);
void BindDailyBonusCommands(inject::ICommandBinder& commands);
void BindDailyBonusReplyCommands(inject::ICommandBinder& commands);

}  // namespace baize::rewards
