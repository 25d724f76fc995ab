/*
 * Runs the dimmed area behind the settings panel, reacting to the same two signals that drive the
 * panel. Whether its button is interactable doubles as the open or closed state, so there is no
 * separate flag. Clickability switches at once, while the image's alpha fades over kFadeTime. Both
 * fades are registered under the scene object, which lets a new one replace the one still running.
 */
#include "shell/settings/SettingsOutsideField.h"

#include "core/signals/WindowSignals.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "inject/Injector.h"

namespace baize::shell {

void SettingsOutsideField::Inject(inject::Injector& injector) {
    SettingsButtonClickedSignal = injector.Get<core::SettingsButtonClickedSignal>();
    CloseSettingsSignal = injector.Get<core::CloseSettingsSignal>();
}

void SettingsOutsideField::OnStart() {
    button_ = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    group_ = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
    image_ = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    *connections_ += SettingsButtonClickedSignal->AddListener([this] { Toggle(); });
    *connections_ += CloseSettingsSignal->AddListener([this] { Deactivate(); });
    if (auto* button = button_.Get()) {
        *connections_ += button->AddOnClick([this] { OnClick(); });
    }
    // Starts closed, like the panel, so the first Toggle opens both.
    SetClickable(false);
    if (auto* image = image_.Get()) {
        image->SetEnabled(false);
    }
}

void SettingsOutsideField::OnEnd() {
    connections_->Clear();
    // The fades carry the scene object as target, not the image, so this is the key that stops
    // them.
    GetEngine().Tweens().KillByTarget(&Object());
}

bool SettingsOutsideField::Clickable() const {
    const auto* button = button_.Get();
    return button && button->Interactable();
}

void SettingsOutsideField::SetClickable(bool clickable) {
    if (auto* button = button_.Get()) {
        button->SetInteractable(clickable);
    }
    if (auto* group = group_.Get()) {
        group->SetBlocksRaycasts(clickable);
    }
}

void SettingsOutsideField::Toggle() {
    // From closed, Clickable() is false, so clickable becomes true and the field fades in; the
    // next call does the reverse.
    const bool clickable = !Clickable();
    SetClickable(clickable);
    if (clickable) {
        AnimateIn();
    } else {
        AnimateOut();
    }
}

void SettingsOutsideField::Deactivate() {
    SetClickable(false);
    AnimateOut();
}

void SettingsOutsideField::OnClick() {
    // This field listens to the same signal, so Deactivate can run as well; AnimateOut kills the
    // running fade first, leaving just one.
    CloseSettingsSignal->Dispatch();
    SetClickable(false);
    AnimateOut();
}

void SettingsOutsideField::AnimateIn() {
    auto& tweens = GetEngine().Tweens();
    // Stops a fade out in progress, whose completion would otherwise disable the image while it
    // fades in.
    tweens.KillByTarget(&Object());
    engine::Image* image = image_.Get();
    if (!image) {
        return;
    }
    image->SetEnabled(true);
    tweens.To(*image, &engine::Image::Alpha, &engine::Image::SetAlpha, kDimAlpha, kFadeTime)
        .SetIgnoreTimeScale(true)
        .SetTarget(&Object(), Watch());
}

void SettingsOutsideField::AnimateOut() {
    auto& tweens = GetEngine().Tweens();
    tweens.KillByTarget(&Object());
    engine::Image* image = image_.Get();
    if (!image) {
        return;
    }
    // The callback holds a Ref, so an image that is gone when the fade ends is skipped.
    engine::Ref<engine::Image> ref(*image);
    tweens.To(*image, &engine::Image::Alpha, &engine::Image::SetAlpha, 0.0f, kFadeTime)
        .SetIgnoreTimeScale(true)
        .SetTarget(&Object(), Watch())
        .OnComplete([ref] {
            if (auto* i = ref.Get()) {
                i->SetEnabled(false);
            }
        });
}

}  // namespace baize::shell
