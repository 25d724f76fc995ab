/*
 * Declares a ball button whose graphics fade and bump while its ball is offered. Show and Hide
 * drive the animation through tweens on three referenced graphics, and OnClick sends the ball's
 * index to the nomination signal.
 */
#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"

namespace baize::engine {
class Graphic;
class Image;
class Text;
class TweenManager;
}  // namespace baize::engine

namespace baize::table {

class AfterBallNominationSignal;
class TableModel;

// A ball button of the nomination row: fades in and bumps while offered, a tap nominates.
class NominatedBallController
    : public engine::Cloneable<NominatedBallController, common::InjectedBehaviour> {
public:
    static constexpr float fadeAnimationDuration = 0.5f;
    // Seconds for a full bump, up and back; StartBumping gives half to each direction.
    static constexpr float bumpAnimationDuration = 0.75f;
    static constexpr engine::Vector3 maxBumpScale{1.2f, 1.2f, 1.0f};

    NominatedBallController() = default;
    // Copies the ball number and the graphic references only. The injected services stay null
    // until Inject runs on the copy, and shown_ starts as false whatever the source was showing.
    NominatedBallController(const NominatedBallController& other)
        : Cloneable(other),
          ballId(other.ballId),
          shadow(other.shadow),
          ballImage(other.ballImage),
          number(other.number) {}

    // Counted from 1; the index sent on a tap is ballId - 1.
    int ballId = 1;
    engine::Ref<engine::Image> shadow;
    engine::Ref<engine::Image> ballImage;
    engine::Ref<engine::Text> number;

    std::shared_ptr<AfterBallNominationSignal> AfterBallNomination;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<engine::TweenManager> Tweens;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    void Show();
    void Hide();
    void OnClick();
    void Activate() { SetElementsActive(true); }
    // Acts on the objects of the graphics, not directly on the button's own object.
    void Deactivate() { SetElementsActive(false); }
    void StartBumping();
    void SetElementsActive(bool active);
    // Offered: shown and not fading out.
    bool IsShown() const { return shown_; }

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    bool FreeBall() const;
    void Fade(engine::Graphic* graphic, float to);
    void Kill(engine::Graphic* graphic);
    // Changes at the start of Show and Hide, ahead of the animation. The deferred deactivation
    // reads it to find out whether it still applies.
    bool shown_ = false;
};

}  // namespace baize::table
