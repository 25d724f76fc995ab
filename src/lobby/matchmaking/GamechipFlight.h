#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"
#include "engine/template/ReferenceMap.h"

namespace baize::engine {
class ObjectTemplate;
}

namespace baize::lobby {

// The flight path of an avatar's gamechips: the transforms it passes through.
class PathAnimation : public engine::Cloneable<PathAnimation> {
public:
    std::vector<engine::Ref<engine::SceneObject>> Points;

    void RemapReferences(const engine::ReferenceMap& map) override {
        for (auto& p : Points) {
            map.Remap(p);
        }
    }
};

// Sends ten gamechips from an avatar along a path, each growing, shrinking and fading out.
class AnimationGCController : public engine::Cloneable<AnimationGCController> {
public:
    static constexpr int kChips = 10;
    static constexpr float kChipInterval = 0.2f;
    static constexpr float kFadeTime = 0.15f;
    static constexpr float kPathJitter = 3.0f;

    const engine::ObjectTemplate* AnimationGamechips = nullptr;
    engine::Ref<engine::SceneObject> StartPosition;

    void StartAnimation(const PathAnimation& path);
    // The chips flying now.
    int LiveChips() const;

    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(StartPosition); }

private:
    // An object's centre in this object's rectangle space (origin at its centre).
    engine::Vector2 InOwnSpace(const engine::SceneObject& object) const;
};

}  // namespace baize::lobby
