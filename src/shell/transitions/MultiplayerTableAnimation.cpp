/*
 * Closes the windows, starts the base slide and times the caller's completion separately from it.
 */
#include "shell/transitions/MultiplayerTableAnimation.h"

#include <utility>

#include "core/signals/WindowSignals.h"
#include "inject/Injector.h"

namespace baize::shell {

void MultiplayerTableAnimation::Inject(inject::Injector& injector) {
    AnimationBetweenScene::Inject(injector);
    CloseAllWindowsSignal = injector.Get<core::CloseAllWindowsSignal>();
}

void MultiplayerTableAnimation::AnimationOut(float AnimationTime,
                                             std::function<void()> OnComplete) {
    if (CloseAllWindowsSignal) {
        CloseAllWindowsSignal->Dispatch();
    }
    // Without a slide time the cameras go off within this call, not a tick later.
    if (AnimationTime <= 0.0f) {
        DisableCameras();
    }
    // The base gets no completion, so OnComplete runs only through After: with a time of 0.2 the
    // parts stop first and OnComplete follows at 0.5 s.
    AnimationBetweenScene::AnimationOut(AnimationTime, nullptr);
    After(kOutCompletion, std::move(OnComplete));
}

}  // namespace baize::shell
