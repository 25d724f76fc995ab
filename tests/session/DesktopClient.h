/*
 * Builds one headless run of the client for tests and takes it down again. The constructor sets up
 * the device and the login platform, lets `compose` fill the templates and extensions, creates the
 * root from them and finally adds the login's components to it. Tests then advance frames with
 * PumpUntil and reach models and signals through Get. Get uses the first context and the
 * destructor resets a static URL override, so runs should follow one another and not overlap.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "common/format/WebAddress.h"
#include "core/root/ClientBootstrap.h"
#include "core/root/RootBindingExtensions.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/device/DesktopDevice.h"
#include "engine/http/HttpClient.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/template/TemplateRegistry.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "platform/hostpage/RecordingHostPageBridge.h"
#include "platform/login/DesktopFacebookSdk.h"
#include "platform/login/DesktopGoogleSignIn.h"
#include "platform/login/IAppleSignIn.h"
#include "platform/messaging/SceneMessenger.h"
#include "platform/random/OsRandomSource.h"
#include "session/LoginHarness.h"
#include "session/LoginRegistration.h"
#include "support/PumpFrames.h"

namespace baize::session {

// One run of the client as its start builds it, headless, with the desktop stand-ins, a real
// HTTP client and a real game-state connection. `compose` registers the run's folders, the
// login's among them with the platform it is handed.
class DesktopClient {
public:
    using Compose = std::function<void(engine::TemplateRegistry&, core::RootBindingExtensions&,
                                       const LoginPlatform&)>;

    // The preferences outlive the run.
    DesktopClient(engine::MemoryPreferences& preferences, const std::string& webLogin,
                  const Compose& compose)
        : device(engine::DesktopDevice::NoSystemFacts{}),
          preferences(preferences),
          driver(engine, 0.05) {
        // Display and network are set before the root is created, so the client finds them from
        // its first step.
        device.SetCurrentDisplay({1280, 800});
        device.SetReachability(engine::NetworkReachability::ViaLocalArea);
        // Hands the callback to the engine as a delayed call with no delay, so it runs from the
        // engine's loop and not inside the caller. It captures `this`, which the deleted copy
        // operations keep from going stale.
        platform::MainThreadPost post = [this](std::function<void()> callback) {
            engine.Tweens().DelayedCall(0.0f, std::move(callback), true);
        };
        LoginPlatform login;
        login.facebook = std::make_shared<platform::DesktopFacebookSdk>(std::nullopt, post);
        login.google =
            std::make_shared<platform::DesktopGoogleSignIn>(std::nullopt, messenger, post);
        login.apple = std::make_shared<platform::DesktopAppleSignIn>();
        login.hostPage = std::make_shared<platform::RecordingHostPageBridge>();
        login.random = std::make_shared<platform::OsRandomSource>();
        login.settings = TestLoginSettings(webLogin);
        // Applied before compose and CreateRoot, so that both already run under the test's
        // settings.
        login.settings.Apply();

        core::RootBindingExtensions extensions;
        compose(engine.Templates(), extensions, login);
        engine::SceneObject& root = core::ClientBootstrap::CreateRoot(
            engine, core::RootPlatform{&device, &preferences, &http, &sounds},
            std::move(extensions));
        LoginRegistration::AddRootComponents(root, login);
    }
    // A run with preferences of its own.
    DesktopClient(const std::string& webLogin, const Compose& compose)
        : DesktopClient(ownPreferences_, webLogin, compose) {}
    DesktopClient(const DesktopClient&) = delete;
    DesktopClient& operator=(const DesktopClient&) = delete;
    virtual ~DesktopClient() {
        // The application's end, as the client's own.
        engine.Quit();
        // Runs after Quit and while the members still exist, so objects being destroyed can still
        // reach the engine, the HTTP client and the device.
        engine.GetScene().DestroyAll();
        // The override is static and would otherwise carry over into the next test.
        common::WebAddress::SetUrlOverride({});
    }

    template <class T>
    std::shared_ptr<T> Get() {
        return inject::Context::FirstContext()->GetInjector().Get<T>();
    }
    bool PumpUntil(const std::function<bool()>& done, double seconds) {
        return testing::PumpUntil(driver, done, seconds);
    }

private:
    // Used only by the constructor without a preferences argument. That one passes a reference to
    // it before it is constructed; the initialiser list merely binds the reference, and the member
    // exists by the time the constructor body uses it.
    engine::MemoryPreferences ownPreferences_;

public:
    engine::DesktopDevice device;
    // Refers to the caller's object or to ownPreferences_. Passing the same object to two runs in
    // turn lets the second see what the first stored.
    engine::MemoryPreferences& preferences;
    engine::HttpClient http;
    engine::SilentSoundPool sounds;
    engine::Engine engine;
    // Steps of 0.05 s, so 20 frames make one second of engine time.
    engine::HeadlessDriver driver;
    // HTTP is polled from the engine's loop, so the client must be pumped for replies to come in.
    // It is declared after `http` and `engine` because it uses both.
    engine::Connection httpPoller = engine.AddPoller([this] { http.Poll(); });
    platform::SceneMessenger messenger{engine.GetScene()};
};

}  // namespace baize::session
