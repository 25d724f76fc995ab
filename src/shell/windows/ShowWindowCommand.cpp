/*
 * Pushes the payload onto the window stack, ties its opening tweens to the shared animation flag
 * and updates the camera signal. SetPayload and Inject must come before Execute; without a payload
 * nothing happens.
 */
#include "shell/windows/ShowWindowCommand.h"

#include "core/signals/WindowSignals.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "shell/windows/WindowAnimationModel.h"
#include "shell/windows/WindowInterfaces.h"
#include "shell/windows/WindowManagerModel.h"

namespace baize::shell {

void ShowWindowCommand::Inject(inject::Injector& injector) {
    WindowManager = injector.Get<WindowManagerModel>();
    WindowAnimation = injector.Get<WindowAnimationModel>();
    CameraActivatorChangeValue = injector.Get<core::CameraActivatorChangeValueSignal>();
    Tweens = injector.Get<engine::TweenManager>();
}

void ShowWindowCommand::Execute() {
    if (!windowContent) {
        return;
    }
    WindowManager->ShowWindow(windowContent, kHideDelay);

    // Read after the push, because activation may have destroyed the window; its object is then
    // null.
    if (engine::SceneObject* object = windowContent->SceneObject()) {
        std::weak_ptr<WindowAnimationModel> animation = WindowAnimation;
        auto set = [animation](bool playing) {
            if (auto model = animation.lock()) {
                model->IsAnimationPlay.SetValue(playing);
            }
        };
        for (IWindowAnimationIn* in : object->GetComponents<IWindowAnimationIn>()) {
            in->AnimationIn().OnStart([set] { set(true); }).OnKill([set] { set(false); });
        }
    }

    if (windowContent->IsFullScreen()) {
        // The call captures the signal and the entry instead of the command, and holding the entry
        // keeps its address unique as a tag.
        auto signal = CameraActivatorChangeValue;
        Tweens->DelayedCall(kHideDelay, [signal, entry = windowContent] { signal->Dispatch(true); })
            .SetTarget(windowContent.get());
    } else if (!WindowManager->HaveFullScreenWindow()) {
        CameraActivatorChangeValue->Dispatch(false);
    }
}

}  // namespace baize::shell
