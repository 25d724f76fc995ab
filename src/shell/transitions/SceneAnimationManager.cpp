/*
 * Listens for announced screens and runs the change from the current one to the new one.
 * OnChangeScene stores the first screen directly; for a later one it queues a call that starts the
 * new screen's AnimationIn and then the old one's AnimationOut, whose completion destroys the old
 * screen and moves currentScene on. The listener and the queued call both use this component, so
 * OnEnd clears the one and kills the other.
 */
#include "shell/transitions/SceneAnimationManager.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "shell/transitions/ChangeSceneSignal.h"
#include "shell/transitions/IAnimationBetweenScene.h"
#include "shell/windows/WindowAnimationModel.h"

namespace baize::shell {

void SceneAnimationManager::Inject(inject::Injector& injector) {
    ChangeContent = injector.Get<ChangeSceneSignal>();
}

void SceneAnimationManager::OnStart() {
    currentScene.Reset();
    if (ChangeContent) {
        Connections() += ChangeContent->AddListener(
            [this](const engine::Ref<engine::SceneObject>& newScene, bool showImmediately) {
                OnChangeScene(newScene, showImmediately);
            });
    }
}

void SceneAnimationManager::OnEnd() {
    Connections().Clear();
    GetEngine().Tweens().KillByOwner(*this);
}

void SceneAnimationManager::OnChangeScene(const engine::Ref<engine::SceneObject>& newScene,
                                          bool showImmediately) {
    if (!currentScene) {
        currentScene = newScene;
        return;
    }
    const float time = showImmediately ? 0.0f : WindowAnimationModel::AnimationSpeed::Fast;
    GetEngine()
        .Tweens()
        .DelayedCall(
            0.0f,
            [this, newScene, time] {
                if (engine::SceneObject* scene = newScene.Get()) {
                    if (auto* in = scene->GetComponent<IAnimationBetweenScene>()) {
                        in->AnimationIn(time, nullptr);
                    } else {
                        engine::Log::Warning("Screen ", scene->Name(), " has no scene animation");
                    }
                }
                // currentScene is read here and not when the signal came, so the outgoing screen
                // is the one current at this tick. The copy in old keeps finish aimed at it even
                // if currentScene changes during the slide.
                engine::Ref<engine::SceneObject> old = currentScene;
                auto finish = [this, old, newScene] {
                    if (engine::SceneObject* scene = old.Get()) {
                        scene->GetScene().Destroy(*scene);
                    }
                    currentScene = newScene;
                };
                engine::SceneObject* scene = old.Get();
                // When the old screen is gone or has no animation, finish runs at once, so
                // currentScene still moves on.
                auto* out = scene ? scene->GetComponent<IAnimationBetweenScene>() : nullptr;
                if (out) {
                    out->AnimationOut(time, finish);
                } else {
                    finish();
                }
            })
        .SetOwner(Watch());
}

}  // namespace baize::shell
