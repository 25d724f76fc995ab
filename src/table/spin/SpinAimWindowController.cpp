/*
 * Runs a spin window from opening to destruction. OnStart schedules the start of the poolable
 * components beneath it, connects the close button, plays the opening animation and raises
 * IsOverlayWindowOpened. The button handler plays the closing animation and destroys the root
 * after a delay of the same length. The overlay flag is lowered in OnEnd rather than by the button
 * handler, so pressing the button does not clear it at once.
 */
#include "table/spin/SpinAimWindowController.h"

#include "common/pool/IPoolableBehaviour.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "inject/Injector.h"
#include "table/models/InputEnabledModel.h"

namespace baize::table {

namespace {

// Gives null both for a missing modal and for one without an image, so callers need a single
// check.
engine::Image* ModalImage(engine::SceneObject* modal) {
    return modal ? modal->GetComponentInChildren<engine::Image>(true) : nullptr;
}

void FadeImage(engine::TweenManager& tweens, engine::Image& image, float alpha, float seconds) {
    tweens.To<float>(
        image, [](engine::Image& i) { return i.Alpha(); },
        [](engine::Image& i, float a) { i.SetAlpha(a); }, alpha, seconds);
}

// The getter supplies the alpha the fade starts from, so a caller that wants a fixed start must
// set it beforehand, as ShowWindow does.
void FadeGroup(engine::TweenManager& tweens, engine::CanvasGroup& group, float alpha,
               float seconds) {
    tweens.To<float>(group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, alpha,
                     seconds);
}

}  // namespace

void SpinAimWindowController::Inject(inject::Injector& injector) {
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
}

// The copy constructor takes these four references over unchanged; remapping points a clone at the
// objects of its own copy.
void SpinAimWindowController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(closeButton);
    map.Remap(toDestroy);
    map.Remap(window);
    map.Remap(modal);
}

void SpinAimWindowController::OnStart() {
    // The window is not pooled: its markers start following the cue the frame after it
    // opens, as a pooled panel's do, once every one of them has its dependencies.
    GetEngine()
        .Tweens()
        .DelayedCall(
            0.0f,
            [this] {
                for (auto* poolable :
                     Object().GetComponentsInChildren<common::IPoolableBehaviour>(true)) {
                    poolable->StartAfterPool();
                }
            },
            true)
        .SetOwner(Watch());
    if (engine::Button* button = closeButton.Get()) {
        close_ = button->AddOnClick([this] { onCloseButtonPressed(); });
    }
    ShowWindow();
    if (InputEnabledModel) {
        InputEnabledModel->IsOverlayWindowOpened.SetValue(true);
    }
}

void SpinAimWindowController::OnEnd() {
    // The click handler captures this, so the connection must not outlast the component's active
    // life.
    close_.Disconnect();
    if (InputEnabledModel) {
        InputEnabledModel->IsOverlayWindowOpened.SetValue(false);
    }
}

void SpinAimWindowController::ShowWindow() {
    engine::TweenManager& tweens = GetEngine().Tweens();
    if (engine::SceneObject* w = window.Get()) {
        if (auto* group = w->GetComponent<engine::CanvasGroup>()) {
            // The starting values come before the tweens: alpha then rises from 0 to 1 while the
            // scale shrinks from 1.3 to 1.
            group->SetAlpha(0.0f);
            FadeGroup(tweens, *group, 1.0f, kSeconds);
        }
        w->SetLocalScale({kPoppedScale, kPoppedScale, kPoppedScale});
        tweens.ScaleTo(*w, 1.0f, kSeconds);
    }
    if (engine::Image* image = ModalImage(modal.Get())) {
        // Black and fully transparent at first; only the alpha is animated, up to 0.5, so the
        // table is dimmed rather than hidden.
        image->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
        FadeImage(tweens, *image, kModalAlpha, kSeconds);
    }
}

void SpinAimWindowController::onCloseButtonPressed() {
    engine::TweenManager& tweens = GetEngine().Tweens();
    if (engine::SceneObject* w = window.Get()) {
        if (auto* group = w->GetComponent<engine::CanvasGroup>()) {
            FadeGroup(tweens, *group, 0.0f, kSeconds);
        }
        tweens.ScaleTo(*w, kPoppedScale, kSeconds);
    }
    if (engine::Image* image = ModalImage(modal.Get())) {
        FadeImage(tweens, *image, 0.0f, kSeconds);
    }
    // The callback holds a reference and looks it up when the delay ends, so a root that has gone
    // by then is skipped, for instance after a second press has queued another call. The delay
    // equals the fade time, which lets the animation play before the object goes.
    engine::Ref<engine::SceneObject> root = toDestroy;
    tweens
        .DelayedCall(
            kSeconds,
            [root] {
                if (engine::SceneObject* r = root.Get()) {
                    r->GetScene().Destroy(*r);
                }
            },
            true)
        .SetOwner(Watch());
}

}  // namespace baize::table
