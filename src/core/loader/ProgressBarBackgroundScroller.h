#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/NotCloned.h"

namespace baize::engine {
class MaterialProperties;
}

namespace baize::core {

// Scrolls the texture of the progress bar's background slowly while the loading screen shows.
class ProgressBarBackgroundScroller : public engine::Cloneable<ProgressBarBackgroundScroller> {
public:
    static constexpr const char* kMainTexture = "_MainTex";
    static constexpr float kScrollSeconds = 120.0f;
    static constexpr float kScrollOffset = 240.0f;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::NotCloned<engine::MaterialProperties*> material;
};

}  // namespace baize::core
