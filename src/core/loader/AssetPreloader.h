#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "core/loader/AssetsPreloaderTaskManager.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class IDevice;
class Image;
class Text;
}  // namespace baize::engine

namespace baize::core {

class IVocabularyLoader;
class LoadingFinishedSignal;
class LoadingStartedSignal;

// The start-up loader on the loading screen: queues the loader tasks, shows their progress,
// announces the start and the end of loading, and removes the loading screen at the end.
class AssetPreloader : public engine::Cloneable<AssetPreloader, common::InjectedBehaviour> {
public:
    static constexpr const char* kLoadingKey = "IDS_LOADING";

    // Set by the loading screen's template.
    engine::Ref<engine::SceneObject> loaderObject;
    engine::Ref<engine::Image> loadingBar;
    engine::Ref<engine::Text> loadingText;

    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<core::LoadingStartedSignal> LoadingStartedSignal;
    std::shared_ptr<core::LoadingFinishedSignal> LoadingFinishedSignal;
    // Without a device the display is left as it is; loading runs all the same.
    std::shared_ptr<engine::IDevice> Device;
    std::shared_ptr<engine::TweenManager> Tweens;
    // Bound with the vocabulary service; without it the key itself is shown.
    std::shared_ptr<IVocabularyLoader> Vocabulary;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    // The manager created when the loader started; null before.
    AssetsPreloaderTaskManager* Manager() const { return assetsPreloaderManager->get(); }
    // The text shown for a progress fill between 0 and 1.
    static std::string ProgressText(const std::string& loadingText, float fill);

protected:
    void OnStart() override;
    void Update() override;

private:
    void AddTasks(AssetsPreloaderTaskManager& manager);
    void OnLoadingComplete();

    engine::NotCloned<std::shared_ptr<AssetsPreloaderTaskManager>> assetsPreloaderManager;
    engine::NotCloned<engine::ConnectionSet> connections_;
};

}  // namespace baize::core
