/*
 * Renders the guest conversion window offscreen and compares the frame with a stored image. The
 * application supplies the engine, sounds and renderer, scripted platform services replace the
 * real sign-ins, and the window is opened by dispatching its signal into the root context. The
 * picture has to be compared before the scene is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/root/ClientBootstrap.h"
#include "core/root/RootBindingExtensions.h"
#include "core/signals/ConnectionSignals.h"
#include "engine/app/Application.h"
#include "engine/device/DesktopDevice.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/world/Camera.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "session/LoginHarness.h"
#include "session/RequestServicesRegistration.h"
#include "shell/ShellRegistration.h"
#include "support/GoldenImage.h"

namespace baize::session {
namespace {

TEST(ConvertGuestScreenshotTest, TheConversionWindowMatchesTheGoldenImage) {
    engine::ApplicationOptions options;
    options.display = engine::ApplicationOptions::Display::Offscreen;
    // The same size is given to the device's display below, so layout and rendered image agree.
    options.width = 960;
    options.height = 540;
    options.http = false;
    engine::Application app(options);
    engine::Engine& engine = app.GetEngine();
    engine::DesktopDevice device(engine::DesktopDevice::NoSystemFacts{});
    device.SetCurrentDisplay({960, 540});
    engine::MemoryPreferences preferences;
    ScriptedHttp http;
    // Captures http by reference, so http must be declared before it and outlive it.
    engine::Connection poller = engine.AddPoller([&] { http.Poll(); });
    platform::SceneMessenger messenger(engine.GetScene());

    LoginSettings settings = TestLoginSettings();
    settings.Apply();
    LoginPlatform platform;
    platform.facebook = std::make_shared<platform::ScriptedFacebookSdk>();
    platform.google = std::make_shared<platform::ScriptedGoogleSignIn>(messenger);
    platform.apple = std::make_shared<platform::ScriptedAppleSignIn>();
    platform.hostPage = std::make_shared<platform::RecordingHostPageBridge>();
    platform.random = std::make_shared<FixedRandom>();
    platform.settings = settings;
    core::RootBindingExtensions extensions;
    shell::ShellRegistration::Register(engine.Templates(), extensions);
    LoginRegistration::Register(engine.Templates(), extensions, platform);
    AddRequestServices(engine.Templates(), extensions);
    engine::SceneObject& root = core::ClientBootstrap::CreateRoot(
        engine, core::RootPlatform{&device, &preferences, &http, &app.Sounds()},
        std::move(extensions));
    // Needs the root object, so it can only follow CreateRoot.
    LoginRegistration::AddRootComponents(root, platform);

    // The lobby below the window: a plain table-green backdrop.
    auto& backdrop = engine.GetScene().CreateObject("Backdrop").AddComponent<engine::Camera>();
    backdrop.SetBackgroundColor(engine::Color::FromRgba8(32, 110, 64));
    inject::Context::FirstContext()
        ->GetInjector()
        .Get<core::ShowConvertGuestWindowSignal>()
        ->Dispatch();
    // Twenty frames of a sixtieth of a second make a third of a second of engine time.
    for (int frame = 0; frame < 20; ++frame) {  // past the layout tick and the texts' loading
        app.RunFrame(1.0 / 60.0);
    }

    const auto golden = testing::CompareWithGolden(
        *app.Offscreen(), "tests/session/conversion/golden/convert_guest_window.png");
    engine.GetScene().DestroyAll();
    // The override is static and would carry over into later tests, so it is emptied before the
    // skip or a failed check can leave the function.
    common::WebAddress::SetUrlOverride({});
    // A freshly written image has nothing to be compared with, so the run counts as skipped, not
    // passed.
    if (golden.updated) {
        GTEST_SKIP() << "golden image written";
    }
    ASSERT_TRUE(golden.error.empty()) << golden.error;
    // Up to 24 of the 518,400 pixels (960 by 540) may differ.
    EXPECT_LE(golden.badPixels, 24) << "pixels off the golden image";
}

}  // namespace
}  // namespace baize::session
