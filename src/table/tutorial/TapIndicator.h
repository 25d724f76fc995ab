#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class ObjectTemplate;
class SceneObject;
}  // namespace baize::engine

namespace baize::table {

// The tutorial's tap marker: the hand pulses and a wave spreads from the marker every interval.
class TapIndicator : public engine::Cloneable<TapIndicator> {
public:
    engine::Ref<engine::SceneObject> hand;
    const engine::ObjectTemplate* waveTemplate = nullptr;
    float waveInterval = 1.0f;

    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Pulse();
};

}  // namespace baize::table
