/*
 * Sets up the shell's root bindings on a headless engine and lets a test drive the window stack by
 * signals. ShellRoot fills one injector in its constructor, first with the engine's parts and core
 * signals, then with what ShellRegistration adds, and loads the texts last; it needs only an
 * engine, so it also serves without the fixture. ShellFixture puts a frame driver next to it,
 * sends window requests through Show, CloseTop and CloseAll, and collects the camera and
 * all-closed signals that come back.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/models/LogicConnectionStatusModel.h"
#include "core/signals/AppFlowSignals.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/ShopSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/ChangeStateSignal.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "inject/Context.h"
#include "shell/ShellRegistration.h"
#include "shell/dialogs/DialogTemplates.h"
#include "shell/localization/IVocabularyService.h"
#include "shell/localization/MemoryAssets.h"
#include "shell/windows/WindowAnimationModel.h"
#include "shell/windows/WindowManagerModel.h"

namespace baize::shell {

// A root context over an engine that binds what the shell registers at the root (its models,
// services, signals and command maps), the dialog templates and in-memory texts.
class ShellRoot {
public:
    explicit ShellRoot(engine::Engine& engine) {
        context.Start();
        auto& injector = context.GetInjector();
        using inject::Scope;
        // The engine, its tweens and its templates come from the caller, so that engine has to
        // outlive this root.
        injector.BindValue<engine::Engine>(engine, Scope::CrossContext);
        injector.BindValue<engine::TweenManager>(engine.Tweens(), Scope::CrossContext);
        injector.BindValue<engine::TemplateRegistry>(engine.Templates(), Scope::CrossContext);
        injector.BindValue<core::IAssetsRepository>(
            std::static_pointer_cast<core::IAssetsRepository>(assets), Scope::CrossContext);
        injector.BindSingleton<core::LogicConnectionStatusModel>(Scope::CrossContext);
        injector.BindSingleton<core::CloseAllWindowsSignal>(Scope::CrossContext);
        injector.BindSingleton<core::ShopActivatedSignal>(Scope::CrossContext);
        injector.BindSingleton<core::UpdateTopBarStateSignal>(Scope::CrossContext);
        injector.BindSingleton<core::UpdateAvatarStateSignal>(Scope::CrossContext);
        injector.BindSingleton<core::UpdateBackButtonStateSignal>(Scope::CrossContext);
        injector.BindSingleton<core::UpdateLevelStateSignal>(Scope::CrossContext);
        injector.BindSingleton<core::UpdateShopCountersStateSignal>(Scope::CrossContext);
        // Shared, as the root's catalogue binds them, so that child contexts see them too.
        BindShared<core::ChangeStateSignal, core::SettingsButtonClickedSignal,
                   core::CloseSettingsSignal, core::HideSettingsSignal,
                   core::OpenSettingsWindowSignal, core::OpenFeedbackWindowSignal,
                   core::SendFeedbackEmailSignal, core::FeedbackWindowOpenedSignal,
                   core::FeedbackWindowClosedSignal, core::OpenRateAppWindowSignal,
                   core::BackButtonPressedSignal, core::AndroidBackButtonClickedSignal,
                   core::LobbyBackButtonActionSignal, core::ShopBackButtonActionSignal,
                   core::SetBackButtonStateSignal, core::ShowConcedeWindowSignal,
                   core::PlayButtonClickSoundSignal, core::ShowShopSignal,
                   core::ShopSelectedFromTopbarSignal, core::OpenPlayerProfileSignal,
                   core::LogoutRequestedSignal, core::DeleteAccountRequestedSignal,
                   core::FirstTimeLobbySeenSignal, core::ChooseAimShootSignal>(injector);
        ShellRegistration::BindModels(injector);
        ShellRegistration::BindServices(injector);
        ShellRegistration::BindSignals(injector);
        ShellRegistration::MapCommands(context.GetCommandBinder());
        ShellRegistration::BindLogicCommands(context.GetCommandBinder());
        DialogTemplates::Register(engine.Templates());
        // The texts are stored before Initialize asks for the en_US vocabulary; a fixture that
        // adds its own later has to initialise again.
        assets->AddText("Languages/vocabulary_en_us",
                        "IDS_OK=OK\nIDS_CANCEL=Cancel\nIDS_TITLE=Leave the table?\n"
                        "IDS_QUESTION=Your stake stays on the table if you leave now.");
        Get<IVocabularyService>()->Initialize("en_US");
    }

    template <class T>
    std::shared_ptr<T> Get() {
        return context.GetInjector().Get<T>();
    }

    // The fold expression makes one CrossContext singleton for each listed type, in list order, so
    // a new shared signal needs only its name in the call above.
    template <class... S>
    static void BindShared(inject::Injector& injector) {
        (injector.BindSingleton<S>(inject::Scope::CrossContext), ...);
    }

    inject::Context context;
    // Made by its initialiser before the constructor body runs, so the pointer is already valid
    // when it is bound there.
    std::shared_ptr<testing::MemoryAssets> assets = std::make_shared<testing::MemoryAssets>();
};

// An engine with the shell's root bindings. Frames last 0.05 s of real time.
class ShellFixture : public ::testing::Test {
protected:
    // At this length Wait(0.5) spans about 10 frames, and times closer together than one frame
    // can't be told apart.
    static constexpr double kFrame = 0.05;

    // Members are initialised in the order they are declared: engine, driver, root and then
    // context, a reference into root. Moving engine below the others would hand them an object
    // that is not yet built.
    ShellFixture() : driver(engine, kFrame), root(engine), context(root.context) {
        // Subscribed once root has bound the signals and before the test body runs, so no value
        // that a test causes is missed.
        cameraRecord = Get<core::CameraActivatorChangeValueSignal>()->AddListener(
            [this](bool value) { cameraValues.push_back(value); });
        closedRecord = Get<core::AllWindowClosedSignal>()->AddListener([this] { ++allClosed; });
    }

    template <class T>
    std::shared_ptr<T> Get() {
        return root.Get<T>();
    }
    WindowManagerModel& Stack() { return *Get<WindowManagerModel>(); }
    bool AnimationPlays() { return Get<WindowAnimationModel>()->IsAnimationPlay.Value(); }

    // Goes through the signal rather than Stack(), so whatever is attached to that signal runs as
    // well.
    void Show(const WindowEntry& entry) { Get<core::ShowWindowSignal>()->Dispatch(entry); }
    void CloseTop() { Get<core::CloseTopWindowSignal>()->Dispatch(); }
    void CloseAll() { Get<core::CloseAllWindowsSignal>()->Dispatch(); }
    // Runs frames for this much real time.
    void Wait(double seconds) { driver.RunFor(seconds); }

    engine::Engine engine;
    engine::HeadlessDriver driver;
    ShellRoot root;
    inject::Context& context;
    std::vector<bool> cameraValues;
    int allClosed = 0;

private:
    // Declared after cameraValues and allClosed, so they are destroyed before the values their
    // listeners write.
    engine::Connection cameraRecord;
    engine::Connection closedRecord;
};

}  // namespace baize::shell
