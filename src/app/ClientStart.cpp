#include "app/ClientStart.h"

#include "core/root/ClientBootstrap.h"
#include "engine/app/Application.h"
#include "engine/device/DesktopDevice.h"
#include "engine/prefs/Preferences.h"
#include "session/GamestateParsersRegistration.h"
#include "session/SessionRegistration.h"
#include "shell/ShellRegistration.h"
#include "table/TableRegistration.h"

namespace baize::app {

struct ClientStart::Services {
    engine::DesktopDevice device;
    engine::Preferences preferences;
};

ClientStart::ClientStart() : services_(std::make_unique<Services>()) {}

ClientStart::~ClientStart() = default;

void ClientStart::operator()(engine::Application& app) {
    // The folders above the core register their templates and bind through the root's steps.
    core::RootBindingExtensions extensions;
    shell::ShellRegistration::Register(app.GetEngine().Templates(), extensions);
    table::TableRegistration::Register(app.GetEngine().Templates(), extensions);
    session::RegisterSession(extensions);
    session::AddGamestateParsers(extensions);
    core::ClientBootstrap::CreateRoot(
        app.GetEngine(),
        core::RootPlatform{&services_->device, &services_->preferences, app.Http(), &app.Sounds()},
        std::move(extensions));
}

}  // namespace baize::app
