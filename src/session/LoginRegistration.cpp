/*
 * Contributes the login to the root context as one callback per binding step, from platform
 * services through models, provider services and signals to the command rows. Register only hands
 * these callbacks over, so nothing is bound until the root runs its steps. Requests then travel by
 * signal: a provider's login request signal is bound as a shared singleton in BindSignals and
 * mapped to its command in MapCommands. AddRootComponents is not part of Register; the caller runs
 * it separately with the root object and the platform services.
 */
#include "session/LoginRegistration.h"

#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "core/signals/AppFlowSignals.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/LoginSignals.h"
#include "core/signals/ParsedResultSignals.h"
#include "engine/scene/SceneObject.h"
#include "inject/ICommandBinder.h"
#include "inject/Injector.h"
#include "platform/hostpage/IHostPageBridge.h"
#include "platform/login/IAppleSignIn.h"
#include "platform/login/IFacebookSdk.h"
#include "platform/login/IGoogleSignInBridge.h"
#include "platform/random/IRandomSource.h"
#include "session/browser/NativeWebGLFunction.h"
#include "session/login/AppleLoginService.h"
#include "session/login/AutoLoginModel.h"
#include "session/login/FacebookLoginService.h"
#include "session/login/GoogleLoginService.h"
#include "session/login/GoogleSignInAdapter.h"
#include "session/login/GuestModeModel.h"
#include "session/login/ImmediateLoginServices.h"
#include "session/login/LoginRootComponents.h"
#include "session/loginscreen/AddLoginControllersCommand.h"
#include "session/weblogin/ProviderLoginCommands.h"
#include "session/weblogin/SessionEndCommands.h"

namespace baize::session {

using core::RootBindingStep;
using core::RootContext;
using inject::Scope;

namespace {

// The comma fold makes one BindSingleton call per listed type, left to right, each in the
// cross-context scope. Adding a type to a caller's list is all it takes to share it; an empty list
// does nothing.
template <class... T>
void BindShared(inject::Injector& injector) {
    (injector.BindSingleton<T>(Scope::CrossContext), ...);
}

}  // namespace

void LoginRegistration::Register(engine::TemplateRegistry& /*templates*/,
                                 core::RootBindingExtensions& extensions, LoginPlatform platform) {
    // The parameter ends with this call while the Context callback may run later, so the callback
    // has to own the services. Holding them through a shared_ptr lets copies of the callback share
    // one LoginPlatform instead of duplicating it.
    auto shared = std::make_shared<LoginPlatform>(std::move(platform));
    extensions.Add(RootBindingStep::Context,
                   [shared](RootContext& root) { BindPlatform(root.GetInjector(), *shared); });
    extensions.Add(RootBindingStep::Models,
                   [](RootContext& root) { BindModels(root.GetInjector()); });
    extensions.Add(RootBindingStep::Services,
                   [](RootContext& root) { BindServices(root.GetInjector()); });
    extensions.Add(RootBindingStep::Signals,
                   [](RootContext& root) { BindSignals(root.GetInjector()); });
    extensions.Add(RootBindingStep::Commands,
                   [](RootContext& root) { MapCommands(root.GetCommandBinder()); });
    extensions.Add(RootBindingStep::LogicCommands,
                   [](RootContext& root) { BindLogicCommands(root.GetCommandBinder()); });
}

// Settings are bound unconditionally, as a copy, so later changes to the caller's LoginPlatform do
// not reach the injected object. A null service gets no binding at all, so code that depends on it
// has to cope with an absent binding rather than a null value. The Google bridge is not bound
// here; AddRootComponents passes it straight to its adapter.
void LoginRegistration::BindPlatform(inject::Injector& injector, const LoginPlatform& platform) {
    injector.BindValue<LoginSettings>(std::make_shared<LoginSettings>(platform.settings),
                                      Scope::CrossContext);
    if (platform.facebook) {
        injector.BindValue<platform::IFacebookSdk>(platform.facebook, Scope::CrossContext);
    }
    if (platform.apple) {
        injector.BindValue<platform::IAppleSignIn>(platform.apple, Scope::CrossContext);
    }
    if (platform.hostPage) {
        injector.BindValue<platform::IHostPageBridge>(platform.hostPage, Scope::CrossContext);
    }
    // Set outside the null check, so a platform without a host page passes null on here. The
    // bridge goes through a static function, not through the injector.
    NativeWebGLFunction::SetBridge(platform.hostPage);
    if (platform.random) {
        injector.BindValue<platform::IRandomSource>(platform.random, Scope::CrossContext);
    }
}

void LoginRegistration::BindModels(inject::Injector& injector) {
    BindShared<AutoLoginModel, GuestModeModel>(injector);
}

void LoginRegistration::BindServices(inject::Injector& injector) {
    // These are bound by their concrete types, unlike the platform services, which are bound by
    // interface so that each platform can supply its own.
    BindShared<FacebookLoginService, AppleLoginService, GoogleLoginService, GuestLoginService,
               WebGLLoginService, SidLoginService>(injector);
}

void LoginRegistration::BindSignals(inject::Injector& injector) {
    // The request signals that MapCommands uses from this list need one shared instance: a sender
    // in another context must dispatch the same object the root's command is bound to.
    // LoadingFinishedSignal, LogoutRequestedSignal, DeleteAccountRequestedSignal and
    // GameStateResultSignal also have command rows below but are not bound here.
    BindShared<core::FakeVoskLoginRequestedSignal, core::WebGLLoginRequestedSignal,
               core::StartLogingSignal, core::VoskLoginViaGuestRequestedSignal,
               core::VoskLoginViaFacebookRequestedSignal, core::FacebookLoginSuccededSignal,
               core::FacebookLoginCanceledSignal, core::FacebookLoginFailedSignal,
               core::VoskLoginViaSidRequestedSignal, core::VoskLoginViaAppleRequestedSignal,
               core::AppleLoginSuccededSignal, core::AppleLoginCanceledSignal,
               core::AppleLoginFailedSignal, core::VoskLoginViaGoogleRequestedSignal,
               core::GoogleLoginSuccededSignal, core::GoogleLoginCanceledSignal,
               core::GoogleLoginFailedSignal, core::LoginStatusSignal,
               core::LoginFlowFinishedSignal>(injector);
}

void LoginRegistration::MapCommands(inject::ICommandBinder& commands) {
    commands.Bind<core::VoskLoginViaFacebookRequestedSignal>().To<VoskLoginViaFacebookCommand>();
    commands.Bind<core::VoskLoginViaGoogleRequestedSignal>().To<VoskLoginViaGoogleCommand>();
    commands.Bind<core::VoskLoginViaSidRequestedSignal>().To<VoskLoginViaSidCommand>();
    commands.Bind<core::VoskLoginViaAppleRequestedSignal>().To<VoskLoginViaAppleCommand>();
    commands.Bind<core::VoskLoginViaGuestRequestedSignal>().To<VoskLoginViaGuestCommand>();
    commands.Bind<core::WebGLLoginRequestedSignal>().To<WebGLLoginCommand>();
    // Until the lobby scene carries them. The analytics' one-time commands of the loader's end
    // may own the signal's binding already (a signal has one binding): join it.
    if (auto* loaded = commands.GetBinding<core::LoadingFinishedSignal>()) {
        loaded->To<AddLoginControllersCommand>();
    } else {
        commands.Bind<core::LoadingFinishedSignal>().To<AddLoginControllersCommand>();
    }
}

void LoginRegistration::BindLogicCommands(inject::ICommandBinder& commands) {
    // Both commands hang on the one logout signal, chained on a single binding because a signal
    // has only one.
    commands.Bind<core::LogoutRequestedSignal>()
        .To<VoskLogoutAndCleanupCommand>()
        .To<CleanupModelsCommand>();
    commands.Bind<core::DeleteAccountRequestedSignal>().To<VoskDeleteAccountCommand>();
    // OnLoadGamestateMessageCommand dispatches this signal as its last stage, after the features,
    // settings and player info have been handled, and it does so even when the game state was not
    // a readable object.
    commands.Bind<core::GameStateResultSignal>().To<FirstGamestateLoadedCommand>();
}

// Register takes its LoginPlatform by value, so a caller that moves its only copy in there would
// arrive here with empty pointers. Keep a copy for this call. The Google client id comes from the
// same settings that BindPlatform shares.
void LoginRegistration::AddRootComponents(engine::SceneObject& root,
                                          const LoginPlatform& platform) {
    root.AddComponent<GoogleSignInAdapter>(platform.google, platform.settings.GoogleClientId);
    root.AddComponent<FbSdkInit>(platform.facebook);
    root.AddComponent<AppleLoginUpdater>();
}

}  // namespace baize::session
