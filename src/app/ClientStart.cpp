/*
 * Puts the client together on a running engine: it creates the desktop services, lets each feature
 * folder add its templates and binding steps to one set of extensions, and builds the scene's root
 * from them. Order matters throughout: later bindings may replace earlier ones, and CreateRoot
 * takes the extensions by move, so everything must be added before it. With the login road,
 * sign-in is registered before the root is made and its components are attached afterwards.
 */
#include "app/ClientStart.h"

#include <memory>

#include "app/ConfigurationParsers.h"
#include "app/StateCheckSequences.h"
#include "core/root/ClientBootstrap.h"
#include "core/root/RootContext.h"
#include "engine/app/Application.h"
#include "engine/device/DesktopDevice.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/TweenManager.h"
#include "lobby/LobbyConfigurationRegistration.h"
#include "lobby/LobbyRegistration.h"
#include "platform/hostpage/RecordingHostPageBridge.h"
#include "platform/login/DesktopFacebookSdk.h"
#include "platform/login/DesktopGoogleSignIn.h"
#include "platform/login/DeveloperIdentities.h"
#include "platform/login/IAppleSignIn.h"
#include "platform/messaging/SceneMessenger.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/random/OsRandomSource.h"
#include "rewards/DailyBonusRegistration.h"
#include "rewards/WarmupBonusRegistration.h"
#include "session/GamestateParsersRegistration.h"
#include "session/LoginRegistration.h"
#include "session/RequestServicesRegistration.h"
#include "session/SessionRegistration.h"
#include "shell/ShellRegistration.h"
#include "shell/localnotifications/LocalNotificationBindings.h"
#include "table/TableRegistration.h"
#include "table/match/MatchRegistration.h"

namespace baize::app {

// Holds what the running client borrows. The device and preferences are lent to the root as plain
// pointers, so this object has to live for as long as the root uses them.
struct ClientStart::Services {
    explicit Services(std::optional<std::string> launchNotification)
        : notifications(std::make_shared<platform::DesktopLocalNotifications>(
              engine::UserDataFolder(), std::move(launchNotification))) {}

    engine::DesktopDevice device;
    engine::Preferences preferences;
    std::shared_ptr<platform::DesktopLocalNotifications> notifications;
    // Empty until operator() runs, because it is built on the engine's scene.
    std::unique_ptr<platform::SceneMessenger> messenger;
};

ClientStart::ClientStart(std::optional<std::string> launchNotification, Road road)
    : services_(std::make_unique<Services>(std::move(launchNotification))), road_(road) {}

// Defined here, where Services is a complete type; the header only declares it, and unique_ptr
// could not delete it there.
ClientStart::~ClientStart() = default;

void ClientStart::operator()(engine::Application& app) {
    engine::Engine& engine = app.GetEngine();
    // The stand-ins answer on a later frame, as the phone SDKs do.
    platform::MainThreadPost post = [&engine](std::function<void()> callback) {
        engine.Tweens().DelayedCall(0.0f, std::move(callback), true);
    };
    // Must come before the Google sign-in below, which is given a reference to the messenger.
    services_->messenger = std::make_unique<platform::SceneMessenger>(engine.GetScene());
    const auto identities =
        platform::DeveloperIdentities::Load(platform::DeveloperIdentities::DefaultFile());
    session::LoginPlatform login;
    login.facebook =
        std::make_shared<platform::DesktopFacebookSdk>(identities.For("facebook"), post);
    login.google = std::make_shared<platform::DesktopGoogleSignIn>(identities.For("google"),
                                                                   *services_->messenger, post);
    login.apple = std::make_shared<platform::DesktopAppleSignIn>();
    login.hostPage = std::make_shared<platform::RecordingHostPageBridge>();
    login.random = std::make_shared<platform::OsRandomSource>();
    // Read once, at start.
    login.settings = session::LoginSettings::FromEnvironment();
    login.settings.Apply();

    // The folders above the core register their templates and bind through the root's steps.
    core::RootBindingExtensions extensions;
    shell::ShellRegistration::Register(engine.Templates(), extensions);
    shell::LocalNotificationBindings::UseFacility(extensions, services_->notifications);
    table::TableRegistration::Register(engine.Templates(), extensions);
    table::MatchRegistration::Register(engine.Templates(), extensions);
    session::RegisterSession(extensions);
    session::AddGamestateParsers(extensions);
    lobby::AddLobbyConfiguration(extensions);
    rewards::AddDailyBonus(extensions);
    extensions.Add(core::RootBindingStep::Commands, [](core::RootContext& root) {
        BindConfigurationParsers(root.GetCommandBinder());
    });
    // Without this registration the other folders are still bound, so the client runs but has no
    // way to sign in.
    if (road_ == Road::WithLogin) {
        session::LoginRegistration::Register(engine.Templates(), extensions, login);
    }
    // After the login's, so the conversion model is the last model bound.
    session::AddRequestServices(engine.Templates(), extensions);
    lobby::AddLobby(engine.Templates(), extensions);
    rewards::AddWarmupBonus(extensions);
    // Last: the check sequences replace the bindings the folders above made of their members.
    extensions.Add(core::RootBindingStep::LogicCommands, [](core::RootContext& root) {
        BindStateCheckSequences(root.GetCommandBinder());
    });
    // The extensions are moved away here, so nothing can be added to them after this call.
    engine::SceneObject& root = core::ClientBootstrap::CreateRoot(
        engine,
        core::RootPlatform{&services_->device, &services_->preferences, app.Http(), &app.Sounds()},
        std::move(extensions));
    if (road_ == Road::WithLogin) {
        // These components sit on the root object, so they can be added only once it exists. They
        // get the same login services that were registered above.
        session::LoginRegistration::AddRootComponents(root, login);
    }
}

}  // namespace baize::app
