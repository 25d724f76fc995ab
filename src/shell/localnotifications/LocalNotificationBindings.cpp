/*
 * Wires the reminder feature into the root: a device facility, a random source, the service over
 * both the facility and the vocabulary, and commands triggered by focus signals. UseFacility
 * registers a step that runs before Services, and Services fills in whatever has not been bound by
 * then.
 */
#include "shell/localnotifications/LocalNotificationBindings.h"

#include <utility>

#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "core/signals/AppFlowSignals.h"
#include "engine/prefs/DataFolder.h"
#include "inject/ICommandBinder.h"
#include "inject/Injector.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "shell/localnotifications/LocalNotificationService.h"
#include "shell/localnotifications/NotificationRandom.h"
#include "shell/localnotifications/ResetLocalNotificationsCommand.h"
#include "shell/localnotifications/SetupLocalNotificationsCommand.h"

namespace baize::shell {

using inject::Scope;

void LocalNotificationBindings::UseFacility(
    core::RootBindingExtensions& extensions,
    std::shared_ptr<platform::ILocalNotifications> facility) {
    // The lambda owns a share of the facility, since it runs later, after this call has returned.
    extensions.Add(core::RootBindingStep::Context, [facility = std::move(facility)](
                                                       core::RootContext& root) {
        root.GetInjector().BindValue<platform::ILocalNotifications>(facility, Scope::CrossContext);
    });
}

void LocalNotificationBindings::Services(inject::Injector& injector) {
    // The check lets a facility from UseFacility win over the desktop default.
    if (!injector.HasBinding<platform::ILocalNotifications>()) {
        injector.BindValue<platform::ILocalNotifications>(
            std::make_shared<platform::DesktopLocalNotifications>(engine::UserDataFolder()),
            Scope::CrossContext);
    }
    // A source bound beforehand, such as a seeded one, is kept, which makes the plan repeatable.
    if (!injector.HasBinding<INotificationRandom>()) {
        injector.BindSingleton<INotificationRandom, NotificationRandom>(Scope::CrossContext);
    }
    injector.BindSingleton<ILocalNotificationService, LocalNotificationService>(
        Scope::CrossContext);
}

void LocalNotificationBindings::Commands(inject::ICommandBinder& commands) {
    // Gaining focus clears the reminders and losing it plans them anew, so they are pending while
    // the player is away.
    commands.Bind<core::AppInFocusSignal>().To<ResetLocalNotificationsCommand>();
    commands.Bind<core::AppOutOfFocusSignal>().To<SetupLocalNotificationsCommand>();
}

}  // namespace baize::shell
