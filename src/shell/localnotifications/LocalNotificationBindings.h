#pragma once

#include <memory>

namespace baize::core {
class RootBindingExtensions;
}
namespace baize::inject {
class ICommandBinder;
class Injector;
}  // namespace baize::inject
namespace baize::platform {
class ILocalNotifications;
}

namespace baize::shell {

// The reminder part of the shell's root bindings: the notification service over the device's
// facility, the plan's random source, and the two focus commands.
class LocalNotificationBindings {
public:
    // The device's facility the client runs with (bound before the services step); without one
    // the services step binds the desktop facility of the user data folder.
    static void UseFacility(core::RootBindingExtensions& extensions,
                            std::shared_ptr<platform::ILocalNotifications> facility);

    static void Services(inject::Injector& injector);
    static void Commands(inject::ICommandBinder& commands);
};

}  // namespace baize::shell
