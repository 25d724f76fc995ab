#pragma once

#include <memory>

#include "session/login/LoginSettings.h"

namespace baize::core {
class RootBindingExtensions;
}
namespace baize::engine {
class SceneObject;
class TemplateRegistry;
}  // namespace baize::engine
namespace baize::inject {
class ICommandBinder;
class Injector;
}  // namespace baize::inject
namespace baize::platform {
class IAppleSignIn;
class IFacebookSdk;
class IGoogleSignInBridge;
class IHostPageBridge;
class IRandomSource;
}  // namespace baize::platform

namespace baize::session {

// The platform services the login runs on, owned by the caller for the whole run.
struct LoginPlatform {
    std::shared_ptr<platform::IFacebookSdk> facebook;
    std::shared_ptr<platform::IGoogleSignInBridge> google;
    std::shared_ptr<platform::IAppleSignIn> apple;
    std::shared_ptr<platform::IHostPageBridge> hostPage;
    std::shared_ptr<platform::IRandomSource> random;
    LoginSettings settings = LoginSettings::FromBuild();
};

// The login's part of the composition root: its platform services, models, provider services,
// signals and command rows at the root context's steps, and the components of the root object.
class LoginRegistration {
public:
    static void Register(engine::TemplateRegistry& templates,
                         core::RootBindingExtensions& extensions, LoginPlatform platform);

    // The steps on their own, each shared across contexts.
    static void BindPlatform(inject::Injector& injector, const LoginPlatform& platform);
    static void BindModels(inject::Injector& injector);
    static void BindServices(inject::Injector& injector);
    static void BindSignals(inject::Injector& injector);
    static void MapCommands(inject::ICommandBinder& commands);
    static void BindLogicCommands(inject::ICommandBinder& commands);

    // On the root object, once it exists: the Google sign-in adapter (the bridge answers it by
    // name), the Facebook SDK's start and the Sign in with Apple frame step.
    static void AddRootComponents(engine::SceneObject& root, const LoginPlatform& platform);
};

}  // namespace baize::session
