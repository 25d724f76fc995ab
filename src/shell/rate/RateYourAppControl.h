#pragma once

#include <memory>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"

namespace baize::core {
class CloseTopWindowSignal;
class SendFeedbackEmailSignal;
}  // namespace baize::core
namespace baize::engine {
class IDevice;
class TweenManager;
}  // namespace baize::engine

namespace baize::shell {

class RateAppStar;

// The rate window's controller: touching a star lights it and the ones below it; the first
// choice closes the window 0.3 s later and then opens the store page for 4 stars and more, the
// suggestions e-mail below that. Later choices do nothing.
class RateYourAppControl : public engine::Cloneable<RateYourAppControl, common::InjectedBehaviour> {
public:
    static constexpr int kStoreRating = 4;
    static constexpr float kCloseDelay = 0.3f;
    static constexpr float kFadeTime = 0.2f;

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::CloseTopWindowSignal> CloseTopWindowSignal;
    std::shared_ptr<core::SendFeedbackEmailSignal> SendFeedbackEmailSignal;
    std::shared_ptr<engine::IDevice> Device;
    std::shared_ptr<engine::TweenManager> Tweens;

    // By rating, lowest first.
    std::vector<engine::Ref<RateAppStar>> stars;

    bool Chosen() const { return chosen_; }

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void OnMouseOver(RateAppStar& touched);
    void OnMouseClicked(RateAppStar& chosen);

    engine::NotCloned<engine::ConnectionSet> subscriptions_;
    bool chosen_ = false;
};

}  // namespace baize::shell
