#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::shell {

class ChangeSceneSignal;

// Pairs the screen on display with each new one: one tween tick after a new screen is
// announced, the new one slides in while the current one slides out; when the out-slide
// completes, the old screen is destroyed and the new one is current. The first screen announced
// only becomes current. Lives on the long-lived global services object.
class SceneAnimationManager
    : public engine::Cloneable<SceneAnimationManager, common::InjectedBehaviour> {
public:
    SceneAnimationManager() = default;
    SceneAnimationManager(const SceneAnimationManager& other) : Cloneable(other) {}

    std::shared_ptr<ChangeSceneSignal> ChangeContent;

    void Inject(inject::Injector& injector) override;

    // The screen on display; empty before the first one and once it is destroyed.
    engine::SceneObject* CurrentScene() const { return currentScene.Get(); }

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void OnChangeScene(const engine::Ref<engine::SceneObject>& newScene, bool showImmediately);

    engine::Ref<engine::SceneObject> currentScene;
};

}  // namespace baize::shell
