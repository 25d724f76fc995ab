/*
 * Loads the asset holder template, instantiates it and passes the assets carried by the copy into
 * the asset manager's dictionaries. TaskRoutine keeps a fixed order: fill, sound system start,
 * signal, OnTaskDone, so the signal goes out after the fill step. Inject must run first, because
 * the members it sets are used from then on without another lookup.
 */
#include "core/tasks/AssetsHolderPreloaderTask.h"

#include "core/assets/BilliardsAssetManager.h"
#include "core/assets/ResourcesRepository.h"
#include "core/services/ISoundSystem.h"
#include "core/signals/AppFlowSignals.h"
#include "core/tasks/AssetPreloadHolder.h"
#include "engine/audio/SoundPool.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/routine/Waits.h"
#include "inject/Injector.h"

namespace baize::core {

void AssetsHolderPreloaderTask::Inject(inject::Injector& injector) {
    AbstractTemplatePreloaderTask::Inject(injector);
    AssetManager = injector.Get<BilliardsAssetManager>();
    // Members taken with TryGet may stay null, so TaskRoutine and Fill test them before use.
    MapRootSoundSignal = injector.TryGet<core::MapRootSoundSignal>();
    Injector = injector.Get<inject::Injector>();
    Sounds = injector.TryGet<engine::SoundPool>();
    SoundSystem = injector.TryGet<ISoundSystem>();
}

engine::Routine AssetsHolderPreloaderTask::TaskRoutine() {
    co_await LoadTemplate(kTemplate);
    if (CompleteIfMissing()) {
        co_return;
    }
    Guarded([this] {
        auto& copy = Engine->GetScene().Instantiate(*Asset());
        // Without the component only the fill is skipped; the sound system, the signal and
        // OnTaskDone still follow.
        if (auto* holder = copy.GetComponent<AssetPreloadHolder>()) {
            Fill(*holder);
        } else {
            engine::Log::Error("Loader task: no asset holder in ", kTemplate);
        }
    });
    if (SoundSystem) {
        Guarded([this] { SoundSystem->Init(); });
    }
    if (MapRootSoundSignal) {
        MapRootSoundSignal->Dispatch();
    }
    OnTaskDone();
    co_await engine::NextFrame{};
}

void AssetsHolderPreloaderTask::Fill(AssetPreloadHolder& holder) {
    for (const auto& sprite : holder.ShopGenericItem) {
        if (sprite) {
            // A later sprite with the same name replaces the earlier one.
            AssetManager->shopSpriteDictionary[sprite->name] = sprite;
        }
    }
    AssetManager->DefalutAvatar = holder.DefaultAvatar;
    auto folder = Injector->TryGet<ResourceFolder>();
    const auto root = folder ? folder->path : ResourceFolder::Default();
    for (const auto& clip : holder.Sounds) {
        if (!clip) {
            engine::Log::Warning("AssetsHolderPreloaderTask: audio item == null");
            continue;
        }
        AssetManager->audioClipsDictionary[clip->name] = clip;
        if (Sounds) {
            // The clip name doubles as the file name: a clip named "click" is loaded from
            // Sounds/click.mp3 under the root, and the result is stored under "click".
            const auto file = root / "Sounds" / (clip->name + ".mp3");
            AssetManager->androidAudioClipsDictionary[clip->name] = Sounds->Load(file.string());
        }
    }
}

}  // namespace baize::core
