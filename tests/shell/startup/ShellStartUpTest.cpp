/*
 * Starts the shell from its root on a desktop device, with an unreachable host and silent sounds,
 * and checks what the root context then offers. Boot registers the shell's templates and bindings
 * and creates the root from them; afterwards the tests look everything up through the first
 * context's injector. A child context stands in for a screen and must resolve the very same
 * objects as the root. The first test also runs frames until loading finishes, then puts a dialog
 * on the window stack and clears it by signal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/root/ClientBootstrap.h"
#include "core/root/RootContext.h"
#include "core/root/UnreachableHost.h"
#include "core/signals/AppFlowSignals.h"
#include "core/signals/WindowSignals.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/device/DesktopDevice.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/prefs/MemoryPreferences.h"
#include "inject/Context.h"
#include "shell/ShellRegistration.h"
#include "shell/dialogs/DialogWindowElements.h"
#include "shell/dialogs/ModalWindowConstructor.h"
#include "shell/localization/IVocabularyService.h"
#include "shell/windows/WindowAnimationModel.h"
#include "shell/windows/WindowManagerModel.h"
#include "support/LogCapture.h"

namespace baize::shell {
namespace {

// A plain child context, as a screen's would be.
class ChildContext final : public inject::Context {
public:
    // Starts itself, so a test can resolve from its injector right after declaring it.
    ChildContext() : inject::Context(nullptr) { Start(); }
};

class ShellStartUpTest : public ::testing::Test {
protected:
    ShellStartUpTest() : device(engine::DesktopDevice::NoSystemFacts{}), driver(engine) {
        device.SetCurrentDisplay({1280, 800});
    }

    // Registration fills both the engine's templates and the extensions, so it has to come before
    // CreateRoot, which takes the extensions over by move.
    engine::SceneObject& Boot() {
        core::RootBindingExtensions extensions;
        ShellRegistration::Register(engine.Templates(), extensions);
        return core::ClientBootstrap::CreateRoot(
            engine, core::RootPlatform{&device, &preferences, &http, &sounds},
            std::move(extensions));
    }
    // Valid only after Boot, because it reads the context that creating the root sets up.
    inject::Injector& Injector() { return inject::Context::FirstContext()->GetInjector(); }

    // The platform outlives the engine, whose objects hold it to the end.
    engine::DesktopDevice device;
    engine::MemoryPreferences preferences;
    core::UnreachableHost http;
    engine::SilentSoundPool sounds;
    engine::Engine engine;
    engine::HeadlessDriver driver;
    // Declared last, so it is destroyed before the engine that calls it and the host its callback
    // polls.
    engine::Connection httpPoller = engine.AddPoller([this] { http.Poll(); });
};

TEST_F(ShellStartUpTest, TheLoaderCreatesTheDialogBuilderAndCommandsCanOpenDialogsWithIt) {
    // Capturing begins before Boot, so the log checks below cover creating the root as well as
    // loading.
    testing::LogCapture capture;
    auto& root = Boot();
    bool finished = false;
    // Connected before the first frame runs, so the signal cannot fire unheard.
    auto c = Injector().Get<core::LoadingFinishedSignal>()->AddListener([&] { finished = true; });
    // The bound turns a load that never finishes into a failed assertion instead of an endless
    // loop.
    for (int frame = 0; frame < 200 && !finished; ++frame) {
        driver.RunFrame();
    }
    ASSERT_TRUE(finished);
    EXPECT_FALSE(capture.Contains("template not found: Prefabs/Windows/ModalWindowConstructor"));
    EXPECT_TRUE(capture.Contains("template not found: Prefabs/Lobby/LobbyScene"))
        << "the templates of later features are still missing";

    auto constructor = Injector().TryGet<ModalWindowConstructor>();
    ASSERT_NE(constructor, nullptr);
    EXPECT_EQ(constructor->Object().Parent(), &root);
    ChildContext lobby;
    // Equal pointers show that the child falls back to the root's binding and makes no constructor
    // of its own.
    EXPECT_EQ(lobby.GetInjector().TryGet<ModalWindowConstructor>(), constructor);
    EXPECT_EQ(lobby.GetInjector().Get<WindowManagerModel>(), Injector().Get<WindowManagerModel>());

    constructor->CreateModalWindow(Window::MODAL,
                                   std::make_shared<TitleTextDialogWindowElement>("IDS_LOADING"),
                                   nullptr, nullptr);
    auto stack = Injector().Get<WindowManagerModel>();
    // The window is on the stack as soon as CreateModalWindow returns; no frame has run since.
    ASSERT_EQ(stack->Count(), 1);
    driver.RunFrames(3);
    EXPECT_EQ(stack->CurrentActiveWindow(), Window::MODAL);
    Injector().Get<core::CloseAllWindowsSignal>()->Dispatch();
    // The signal empties the stack within Dispatch, again without a frame.
    EXPECT_EQ(stack->Count(), 0);
}

TEST_F(ShellStartUpTest, TheShellBindsItsTextsAndWindowSignalsAtTheRoot) {
    Boot();
    auto& injector = Injector();
    // One object serves both interfaces. The cast to the loader base makes the two pointers
    // comparable.
    EXPECT_EQ(std::static_pointer_cast<core::IVocabularyLoader>(injector.Get<IVocabularyService>()),
              injector.Get<core::IVocabularyLoader>());
    ChildContext child;
    auto& inChild = child.GetInjector();
    // No frame has run here, so these bindings must exist once Boot returns. Sharing one instance
    // matters for signals: a listener at the root hears a dispatch from a child only if both hold
    // the same object.
    EXPECT_EQ(inChild.Get<core::ShowWindowSignal>(), injector.Get<core::ShowWindowSignal>());
    EXPECT_EQ(inChild.Get<core::CloseTopWindowSignal>(),
              injector.Get<core::CloseTopWindowSignal>());
    EXPECT_EQ(inChild.Get<core::CloseWindowSignal>(), injector.Get<core::CloseWindowSignal>());
    EXPECT_EQ(inChild.Get<core::CameraActivatorChangeValueSignal>(),
              injector.Get<core::CameraActivatorChangeValueSignal>());
    EXPECT_EQ(inChild.Get<core::AllWindowClosedSignal>(),
              injector.Get<core::AllWindowClosedSignal>());
    EXPECT_EQ(inChild.Get<WindowAnimationModel>(), injector.Get<WindowAnimationModel>());
}

}  // namespace
}  // namespace baize::shell
