#include "app/ClientStart.h"

#include "core/root/ClientBootstrap.h"
#include "engine/app/Application.h"
#include "engine/device/DesktopDevice.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/Preferences.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "session/GamestateParsersRegistration.h"
#include "session/SessionRegistration.h"
#include "shell/ShellRegistration.h"
#include "shell/localnotifications/LocalNotificationBindings.h"
#include "table/TableRegistration.h"

namespace baize::app {

struct ClientStart::Services {
    explicit Services(std::optional<std::string> launchNotification)
        : notifications(std::make_shared<platform::DesktopLocalNotifications>(
              engine::UserDataFolder(), std::move(launchNotification))) {}

    engine::DesktopDevice device;
    engine::Preferences preferences;
    std::shared_ptr<platform::DesktopLocalNotifications> notifications;
};

ClientStart::ClientStart(std::optional<std::string> launchNotification)
    : services_(std::make_unique<Services>(std::move(launchNotification))) {}

ClientStart::~ClientStart() = default;

void ClientStart::operator()(engine::Application& app) {
    // The folders above the core register their templates and bind through the root's steps.
    core::RootBindingExtensions extensions;
    shell::ShellRegistration::Register(app.GetEngine().Templates(), extensions);
    shell::LocalNotificationBindings::UseFacility(extensions, services_->notifications);
    table::TableRegistration::Register(app.GetEngine().Templates(), extensions);
    session::RegisterSession(extensions);
    session::AddGamestateParsers(extensions);
    core::ClientBootstrap::CreateRoot(
        app.GetEngine(),
        core::RootPlatform{&services_->device, &services_->preferences, app.Http(), &app.Sounds()},
        std::move(extensions));
}

}  // namespace baize::app
