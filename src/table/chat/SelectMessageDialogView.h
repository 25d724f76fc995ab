/*
 * Declares a pooled panel whose two resting positions are measured at run time. The chat dialog's
 * controller calls Show and Hide and polls IsShown for its click handling. Both calls need the
 * tween manager and return without effect when it has not been injected.
 */
#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class ScrollRect;
class TweenManager;
}  // namespace baize::engine

namespace baize::table {

// The canned-message panel: slides in from the left of where it was laid out.
class SelectMessageDialogView
    : public engine::Cloneable<SelectMessageDialogView, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    SelectMessageDialogView() = default;
    SelectMessageDialogView(const SelectMessageDialogView& other)
        : Cloneable(other), scrollView(other.scrollView) {}

    engine::Ref<engine::ScrollRect> scrollView;
    std::shared_ptr<engine::TweenManager> Tweens;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override;
    void OnReturnToPool() override;

    void Show(float time);
    void Hide(float time);
    bool IsShown() const { return shown_; }
    bool Ready() const { return ready_; }

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void Prepare();

    // Starts true so that Show is ignored until Prepare has measured the layout and hidden the
    // panel. Later it flips when a slide begins, not when it ends.
    bool shown_ = true;
    bool ready_ = false;
    float openX_ = 0.0f;
    float closedX_ = 0.0f;
};

}  // namespace baize::table
