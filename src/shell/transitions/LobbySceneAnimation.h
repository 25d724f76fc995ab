#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "shell/transitions/AnimationBetweenScene.h"
#include "shell/transitions/ReplaceContentWithScreenShotNew.h"

namespace baize::core {
class BlockInputModel;
}

namespace baize::shell {

// The lobby's slide: its one-press buttons are blocked while it slides out (showing a still
// picture of itself) and released when a slide ends.
class LobbySceneAnimation : public engine::Cloneable<LobbySceneAnimation, AnimationBetweenScene> {
public:
    std::shared_ptr<core::BlockInputModel> BlockInputModel;
    engine::Ref<ReplaceContentWithScreenShotNew> replaceContent;

    void Inject(inject::Injector& injector) override;
    void AnimationIn(float AnimationTime, std::function<void()> OnComplete) override;
    void AnimationOut(float AnimationTime, std::function<void()> OnComplete) override;

protected:
    void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace baize::shell
