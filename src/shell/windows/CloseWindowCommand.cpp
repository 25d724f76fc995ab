/*
 * Closes the window entry set as payload, then reports on what is left on the stack. Execute
 * passes the entry to Close, which finishes it at once or when a closing tween completes. The
 * camera and all-closed signals go out in the same call, without waiting for those tweens. Finish
 * does the final destroying or hiding.
 */
#include "shell/windows/CloseWindowCommand.h"

#include <vector>

#include "core/signals/WindowSignals.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "shell/windows/WindowAnimationModel.h"
#include "shell/windows/WindowInterfaces.h"
#include "shell/windows/WindowManagerModel.h"

namespace baize::shell {

void CloseWindowCommand::Inject(inject::Injector& injector) {
    Tweens = injector.Get<engine::TweenManager>();
    WindowManager = injector.Get<WindowManagerModel>();
    WindowAnimation = injector.Get<WindowAnimationModel>();
    CameraActivatorChangeValue = injector.Get<core::CameraActivatorChangeValueSignal>();
    AllWindowClosed = injector.Get<core::AllWindowClosedSignal>();
}

void CloseWindowCommand::Execute() {
    if (removedWindowVO) {
        Tweens->KillByTarget(removedWindowVO.get(), false);
        Close(removedWindowVO);
    }
    // The two stack checks run even when the payload is null.
    if (!WindowManager->HaveFullScreenWindow()) {
        CameraActivatorChangeValue->Dispatch(false);
    }
    if (WindowManager->Count() == 0) {
        AllWindowClosed->Dispatch();
    }
}

void CloseWindowCommand::Close(const std::shared_ptr<WindowContentVO>& entry) {
    engine::SceneObject* object = entry->SceneObject();
    if (object == nullptr || object->IsBeingDestroyed()) {
        return;
    }
    // The callbacks hold the model weakly, so a playing tween does not keep it alive, and they
    // capture nothing of the command itself.
    std::weak_ptr<WindowAnimationModel> animation = WindowAnimation;
    auto set = [animation](bool playing) {
        if (auto model = animation.lock()) {
            model->IsAnimationPlay.SetValue(playing);
        }
    };
    std::vector<engine::Tween> tweens;
    for (IWindowAnimationOut* out : object->GetComponents<IWindowAnimationOut>()) {
        engine::Tween tween = out->AnimationOut();
        // An animation that returns an inactive tween is not waited for.
        if (tween.IsActive()) {
            tweens.push_back(tween);
        }
    }
    if (tweens.empty()) {
        Finish(*entry);
        set(false);
        return;
    }
    // OnKill also runs after completion; only a completed tween finishes the window.
    for (engine::Tween& tween : tweens) {
        // With several tweens the first to complete finishes the window; a later Finish returns
        // early on a destroyed object or sets a hidden one inactive again. The captured entry
        // stays alive as long as the callback does.
        tween.OnStart([set] { set(true); })
            .OnComplete([entry, set] {
                Finish(*entry);
                set(false);
            })
            .OnKill([set] { set(false); });
    }
}

void CloseWindowCommand::Finish(const WindowContentVO& entry) {
    engine::SceneObject* object = entry.SceneObject();
    if (object == nullptr || object->IsBeingDestroyed()) {
        return;
    }
    if (entry.Destroyable()) {
        object->GetScene().Destroy(*object);
    } else {
        object->SetActive(false);
    }
}

}  // namespace baize::shell
