#pragma once

#include <memory>

namespace baize::core {
class BilliardsAssetManager;
}
namespace baize::engine {
class Engine;
class SceneObject;
}  // namespace baize::engine
namespace baize::inject {
class Injector;
}
namespace baize::shop {
class ShopCueItemVO;
}

namespace baize::table {

// Builds the scene object that shows one cue of the catalogue, on the table and on every screen
// that shows a cue. Bound once in the root context.
class CueFactory {
public:
    static constexpr const char* kLevelableCueId = "CUE_106";
    static constexpr const char* kLevelableCue = "Prefabs/Table/Shared/Cues/FourSeasonsCue";
    static constexpr const char* kSimpleCue = "Prefabs/Table/Shared/Cues/SimpleCue";
    static constexpr const char* kCueSprites = "DynamicTextures/Cues/";

    std::shared_ptr<core::BilliardsAssetManager> AssetManager;
    std::shared_ptr<inject::Injector> Injector;

    void Inject(inject::Injector& injector);

    // A new, unparented cue object the caller owns; null when its template is missing (logged).
    // A simple cue's picture may arrive later.
    engine::SceneObject* CreateCue(const std::shared_ptr<const shop::ShopCueItemVO>& item);
};

}  // namespace baize::table
