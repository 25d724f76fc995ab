/*
 * Fades the image out when the hide signal fires. Inject supplies the signal and the tween
 * manager, OnStart subscribes and finds the image, and OnEnd kills the fade and drops the
 * subscription.
 */
#include "core/loader/PreloaderBackgroundImage.h"

#include "core/signals/AppFlowSignals.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "inject/Injector.h"

namespace baize::core {

void PreloaderBackgroundImage::Inject(inject::Injector& injector) {
    HidePreloader = injector.Get<HidePreloaderImageSignal>();
    Tweens = injector.Get<engine::TweenManager>();
}

void PreloaderBackgroundImage::OnStart() {
    if (HidePreloader) {
        Connections().Add(HidePreloader->AddListener([this] { Hide(); }));
    }
    image = GetComponent<engine::Image>();
}

void PreloaderBackgroundImage::Hide() {
    engine::Image* target = image.Get();
    if (!target || !Tweens) {
        return;
    }
    // Runs from the current colour to white with zero alpha, so a dark tint also brightens while
    // it fades. The getter and setter hold a raw pointer, hence the watch on the image.
    Tweens
        ->To<engine::Color>([target] { return target->GetColor(); },
                            [target](engine::Color c) { target->SetColor(c); },
                            engine::Color{1.0f, 1.0f, 1.0f, 0.0f}, kFadeSeconds)
        .SetOwner(Watch())
        .SetTarget(target, target->Watch());
}

void PreloaderBackgroundImage::OnEnd() {
    if (Tweens) {
        Tweens->KillByOwner(Watch());
    }
    Connections().Clear();
}

}  // namespace baize::core
