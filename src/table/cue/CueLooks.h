#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class SpriteRenderer;
}
namespace baize::shop {
class ShopCueItemVO;
}

namespace baize::table {

class CueFactory;

// Swaps the cue graphics held in a container.
class CueChanger : public engine::Cloneable<CueChanger, common::InjectedBehaviour> {
public:
    CueChanger() = default;
    CueChanger(const CueChanger& other)
        : Cloneable(other), GraphicsContainer(other.GraphicsContainer) {}

    std::shared_ptr<table::CueFactory> CueFactory;
    engine::Ref<engine::SceneObject> GraphicsContainer;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    // Only the new cue's graphics remain in the container, placed as the template placed them.
    void SetCue(const std::shared_ptr<const shop::ShopCueItemVO>& item);
};

// One graphic piece per level step; entries may be empty.
class LevelableCue : public engine::Cloneable<LevelableCue> {
public:
    std::vector<engine::Ref<engine::SceneObject>> toActivateForLevel;

    void RemapReferences(const engine::ReferenceMap& map) override;
    // Shows the pieces 0 to level (all of them for a level beyond the last), hides the rest.
    void SetLevel(int level);
};

// The cue's picture.
class SpriteChangeableCue : public engine::Cloneable<SpriteChangeableCue> {
public:
    engine::Ref<engine::SpriteRenderer> Sprite;

    void RemapReferences(const engine::ReferenceMap& map) override;
    void SetSprite(const std::string& sprite);
};

}  // namespace baize::table
