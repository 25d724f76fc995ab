#pragma once

#include <memory>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "core/types/GameTypes.h"
#include "engine/scene/Ref.h"

namespace baize::core {
class ConfigModel;
}
namespace baize::engine {
class Slider;
}

namespace baize::shell {

// The experience bar of one game: how far the player is from the last level's total to the
// next one's.
class SliderController : public engine::Cloneable<SliderController, common::InjectedBehaviour> {
public:
    static constexpr float kAnimationSeconds = 0.6f;

    engine::Ref<engine::Slider> Slider;
    std::shared_ptr<core::ConfigModel> ConfigModel;

    void Inject(inject::Injector& injector) override;
    bool RequiresContext() const override { return false; }

    // An empty bar at or past the end of the experience table, and (with a warning) for a
    // negative level, a game without a table or two equal totals. Kept within 0..1.
    void UpdateSlider(core::GameTypes gameType, int xp, int level);
    // Runs the bar up from 0 to where it stands, after delay seconds.
    void AnimateValue(float delay);

    static float BarValue(const std::vector<int>& required, int xp, int level);

protected:
    void OnCreate() override;
    void OnEnd() override;
};

}  // namespace baize::shell
