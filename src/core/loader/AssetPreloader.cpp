/*
 * Drives start-up loading: it builds a task manager, fills it with tasks in numbered sequences and
 * mirrors the manager's progress in a bar and a text each update. OnStart prepares the manager and
 * display, then schedules the manager's start through the tween manager. When the last sequence is
 * done, the manager's completion event leads to the finished signal and the removal of the loader
 * object.
 */
#include "core/loader/AssetPreloader.h"

#include <string>

#include "core/assets/AssetsBundlesPreloaderTask.h"
#include "core/assets/IVocabularyLoader.h"
#include "core/loader/DisplaySettings.h"
#include "core/signals/AppFlowSignals.h"
#include "core/tasks/AssetsHolderPreloaderTask.h"
#include "core/tasks/CreateFriendsRankingsPreloaderTask.h"
#include "core/tasks/CreateGlobalServicesPreloaderTask.h"
#include "core/tasks/CreateLobbyPreloaderTask.h"
#include "core/tasks/CreateModalWindowPreloaderTask.h"
#include "core/tasks/CreatePlayerProfilePreloaderTask.h"
#include "core/tasks/CreateRankingsPreloaderTask.h"
#include "core/tasks/CreateSettingsPreloaderTask.h"
#include "core/tasks/CreateShopPreloaderTask.h"
#include "core/tasks/CreateTopBarPreloaderTask.h"
#include "core/tasks/HideBackgroundImagePreloaderTask.h"
#include "engine/device/IDevice.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/template/ReferenceMap.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "inject/Injector.h"

namespace baize::core {

void AssetPreloader::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
    LoadingStartedSignal = injector.Get<core::LoadingStartedSignal>();
    LoadingFinishedSignal = injector.Get<core::LoadingFinishedSignal>();
    Device = injector.TryGet<engine::IDevice>();
    Tweens = injector.Get<engine::TweenManager>();
    Vocabulary = injector.TryGet<IVocabularyLoader>();
}

void AssetPreloader::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(loaderObject);
    map.Remap(loadingBar);
    map.Remap(loadingText);
}

void AssetPreloader::OnStart() {
    auto manager = std::make_shared<AssetsPreloaderTaskManager>();
    // The manager needs its injector and tween manager before Start, which schedules the first
    // sequence through them.
    Injector->Inject(*manager);
    *assetsPreloaderManager = manager;

    if (Device) {
        Device->SetKeepScreenAwake(true);
        Device->SetBackgroundLoadingPriority(engine::LoadingPriority::High);
        DisplaySettings::ChooseQuality(*Device);
    } else {
        engine::Log::Warning("Loader: no device bound; display settings left as they are");
    }

    AddTasks(*manager);
    // Subscribed before the start is scheduled, so the completion event cannot be missed.
    connections_->Add(manager->OnComplete.Subscribe(
        [this](AssetsPreloaderTaskManager&) { OnLoadingComplete(); }));
    LoadingStartedSignal->Dispatch();
    // The delayed call holds the manager weakly, so a pending start does not keep it alive and
    // does nothing once it is gone.
    std::weak_ptr<AssetsPreloaderTaskManager> weak = manager;
    Tweens
        ->DelayedCall(
            0.0f,
            [weak] {
                if (auto m = weak.lock()) {
                    m->Start();
                }
            },
            true)
        .SetOwner(Watch());

    if (Device) {
        DisplaySettings::ChooseResolution(*Device);
    }
}

// Tasks with the same number are started together, and the next number waits until all of them are
// done. Gaps are harmless: after sequence 1 the manager asks for 2 and its lower_bound search
// lands on 4.
void AssetPreloader::AddTasks(AssetsPreloaderTaskManager& manager) {
    manager.AddTask<CreateModalWindowPreloaderTask>(0);
    manager.AddTask<AssetsBundlesPreloaderTask>(0);
    manager.AddTask<AssetsBundlesNonBlockingPreloader>(1);
    manager.AddTask<CreateGlobalServicesPreloaderTask>(1);
    manager.AddTask<AssetsHolderPreloaderTask>(4);
    manager.AddTask<CreatePlayerProfilePreloaderTask>(5);
    manager.AddTask<CreateShopPreloaderTask>(5);
    manager.AddTask<CreateRankingsPreloaderTask>(5);
    manager.AddTask<CreateSettingsPreloaderTask>(6);
    manager.AddTask<CreateTopBarPreloaderTask>(6);
    manager.AddTask<CreateFriendsRankingsPreloaderTask>(7);
    manager.AddTask<HideBackgroundImagePreloaderTask>(8);
    manager.AddTask<CreateLobbyPreloaderTask>(8);
}

void AssetPreloader::OnLoadingComplete() {
    LoadingFinishedSignal->Dispatch();
    // Destroyed after the signal, so its listeners run before the loading screen is removed.
    if (auto* root = loaderObject.Get()) {
        GetScene().Destroy(*root);
    }
}

// The cast drops the fraction, so a fill of 0.999 shows as 99% and only a full 1.0 reaches 100%.
std::string AssetPreloader::ProgressText(const std::string& loadingText, float fill) {
    return loadingText + " " + std::to_string(static_cast<int>(fill * 100.0f)) + "%";
}

void AssetPreloader::Update() {
    // No manager exists until OnStart has run, so there is no progress to show before that.
    auto* manager = Manager();
    if (!manager) {
        return;
    }
    float fill = manager->Progress();
    if (auto* bar = loadingBar.Get()) {
        bar->SetFillAmount(fill);
        // Read back from the bar so that the text shows the value the bar holds; without a bar the
        // manager's own average is used.
        fill = bar->FillAmount();
    }
    if (auto* text = loadingText.Get()) {
        text->SetText(
            ProgressText(Vocabulary ? Vocabulary->GetIDS(kLoadingKey) : kLoadingKey, fill));
    }
}

}  // namespace baize::core
