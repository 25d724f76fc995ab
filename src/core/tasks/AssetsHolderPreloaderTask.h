#pragma once

#include <memory>

#include "core/loader/AbstractTemplatePreloaderTask.h"

namespace baize::engine {
class SoundPool;
}

namespace baize::core {

class AssetPreloadHolder;
class BilliardsAssetManager;
class ISoundSystem;
class MapRootSoundSignal;
struct ResourceFolder;

// Fills the asset facade with the holder's shop sprites, default avatar and sounds, loads the
// sounds' packaged files into the sound pool, starts the sound system and announces that the
// sounds are there.
class AssetsHolderPreloaderTask : public AbstractTemplatePreloaderTask {
public:
    static constexpr const char* kTemplate = "Prefabs/AssetManager/AssetsHolder";

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<BilliardsAssetManager> AssetManager;
    // Bound once the root sounds' command is mapped; none before.
    std::shared_ptr<core::MapRootSoundSignal> MapRootSoundSignal;
    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<engine::SoundPool> Sounds;
    // Bound by the folder that has it; none before.
    std::shared_ptr<ISoundSystem> SoundSystem;

    engine::Routine TaskRoutine() override;

private:
    void Fill(AssetPreloadHolder& holder);
};

}  // namespace baize::core
