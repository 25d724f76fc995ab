#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Text;
}

namespace baize::platform {

class DesktopRewardedAd;

// Counts the placeholder ad down in real time and shows the seconds left; at 0 the ad was
// watched to the end.
class RewardedVideoPlaceholder : public engine::Cloneable<RewardedVideoPlaceholder> {
public:
    std::weak_ptr<DesktopRewardedAd> ad;
    engine::Ref<engine::Text> countdown;
    float remaining = 0.0f;

    void Close();
    void Click();

protected:
    void Start() override { ShowCount(); }
    void Update() override;

private:
    void ShowCount();
    bool done_ = false;
};

}  // namespace baize::platform
