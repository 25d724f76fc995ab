#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "table/notices/IAction.h"

namespace baize::engine {
class SceneObject;
class TweenManager;
}  // namespace baize::engine

namespace baize::table {

// Wraps a prompt: the panel slides in with a short text that flips over into the prompt.
class MakeAnswertController
    : public engine::Cloneable<MakeAnswertController, common::InjectedBehaviour>,
      public IAction {
public:
    static constexpr float kDelay = 0.3f;
    static constexpr float kFlipTime = 0.3f;
    static constexpr float kMoveTime = 0.3f;
    static constexpr float kAnswerY = 541.0f;

    MakeAnswertController() = default;
    MakeAnswertController(const MakeAnswertController& other)
        : Cloneable(other), SimpleText(other.SimpleText), Answer(other.Answer) {}

    engine::Ref<engine::SceneObject> SimpleText;
    engine::Ref<engine::SceneObject> Answer;
    std::shared_ptr<engine::TweenManager> Tweens;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    // Takes the prompt under itself at (0, 0).
    void SetAnswer(engine::SceneObject& prompt);
    void Action() override;

protected:
    void OnEnd() override;
};

}  // namespace baize::table
