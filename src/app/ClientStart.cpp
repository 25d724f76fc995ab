#include "app/ClientStart.h"

#include "core/root/ClientBootstrap.h"
#include "core/root/RootContext.h"
#include "engine/app/Application.h"
#include "engine/device/DesktopDevice.h"
#include "engine/prefs/Preferences.h"
#include "inject/Injector.h"
#include "session/SessionRegistration.h"
#include "shell/localization/FontFallbackService.h"
#include "shell/localization/VocabularyService.h"

namespace baize::app {

struct ClientStart::Services {
    engine::DesktopDevice device;
    engine::Preferences preferences;
};

ClientStart::ClientStart() : services_(std::make_unique<Services>()) {}

ClientStart::~ClientStart() = default;

void ClientStart::operator()(engine::Application& app) {
    // Services of the folders above core bind through the root's extension steps.
    core::RootBindingExtensions extensions;
    extensions.Add(core::RootBindingStep::Services, [](core::RootContext& root) {
        auto& injector = root.GetInjector();
        injector.BindSingleton<inject::Keys<shell::IVocabularyService, core::IVocabularyLoader>,
                               shell::VocabularyService>(inject::Scope::CrossContext);
        injector.BindSingleton<shell::FontFallbackService>(inject::Scope::CrossContext);
    });
    session::RegisterSession(extensions);
    core::ClientBootstrap::CreateRoot(
        app.GetEngine(),
        core::RootPlatform{&services_->device, &services_->preferences, app.Http(), &app.Sounds()},
        std::move(extensions));
}

}  // namespace baize::app
